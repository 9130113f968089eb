#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

using namespace render;

void RegisterRenderTypes() {
  TypeRegistry::Register<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::sharedMesh);
  {
    auto b = TypeRegistry::Register<MeshRenderer>("MeshRenderer");
    Renderer::DeclareFields(b);
  }
  {
    auto b = TypeRegistry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    Renderer::DeclareFields(b);
    b.Field("mesh", &SkinnedMeshRenderer::sharedMesh)
        .Field("bones", &SkinnedMeshRenderer::bones)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone);
  }
  TypeRegistry::Register<Camera>("Camera")
      .Field("cullingMask", &Camera::cullingMask)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("rect", &Camera::rect)
      .Field("targetTexture", &Camera::targetTexture);
  {
    auto b = TypeRegistry::Register<LineRenderer>("LineRenderer");
    Renderer::DeclareFields(b);
    LineRenderer::DeclareLineFields(b);
    b.Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop);
  }
  TypeRegistry::Register<ParticleSystem>("ParticleSystem")
      .Field("main", &ParticleSystem::main)
      .Field("emissionRate", &ParticleSystem::emissionRate);
  {
    auto b = TypeRegistry::Register<ParticleSystemRenderer>("ParticleSystemRenderer");
    Renderer::DeclareFields(b);
    b.Field("renderMode", &ParticleSystemRenderer::renderMode);
  }
  TypeRegistry::Register<TextMesh>("TextMesh")
      .Field("text", &TextMesh::text)
      .Field("font", &TextMesh::font)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("fontStyle", &TextMesh::fontStyle)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("lineSpacing", &TextMesh::lineSpacing)
      .Field("anchor", &TextMesh::anchor)
      .Field("alignment", &TextMesh::alignment)
      .Field("color", &TextMesh::color)
      .Field("richText", &TextMesh::richText);
}

}  // namespace engine
