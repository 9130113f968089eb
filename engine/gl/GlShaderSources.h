#pragma once
// Implemented: the GLSL 330 sources of the back end's programs — the
// instanced lit/unlit mesh program (the "Standard" shader and the unlit
// ones; lit per vertex, with texture-fetch and alpha-test variants), the
// coloured textured vertex program (lines, particles, text, interface quads)
// and the sky gradient (per grid corner). Missing: normal, metallic, detail
// and occlusion maps, specular highlights, per-pixel lighting, shadows.
namespace engine::gl::sources {

extern const char* const kMeshVertex;
/// Without its "#version" line: the back end puts it and its variant's defines in front.
extern const char* const kMeshFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace engine::gl::sources
