#pragma once
// Registers the rendering components and their scene-file fields:
//   MeshFilter          mesh ({"mesh": path} or {"primitive": "Cube"})
//   MeshRenderer        materials, sortingLayerName, sortingOrder
//   SkinnedMeshRenderer the renderer's fields, mesh, bones, rootBone
//   Camera              cullingMask, clearFlags, backgroundColor, depth, fieldOfView,
//                       nearClipPlane, farClipPlane, orthographic, orthographicSize,
//                       rect, targetTexture ({"renderTexture": path})
//   LineRenderer        the renderer's fields, positions, startWidth, endWidth,
//                       startColor, endColor, useWorldSpace, loop
//   ParticleSystem      main (see ParticleMainModule), emissionRate
//   ParticleSystemRenderer the renderer's fields, renderMode
//   TextMesh            text, font, fontSize, fontStyle, characterSize, lineSpacing,
//                       anchor, alignment, color, richText
// Call once before loading scenes; calling again is harmless.
namespace engine {

void RegisterRenderTypes();

}  // namespace engine
