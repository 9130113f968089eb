#pragma once
// Implemented: the frame's drawable things, gathered once per frame from the
// world: mesh renderers (with their uploaded mesh, the state and values of
// their first material and their world matrix), line renderers, particle
// systems, 3-D texts and root canvases, each on an active object and enabled.
// What kind of drawable a component is, is worked out once per component
// type, the drawable components are picked out of the world's list only when
// that list changes (World::componentsVersion), and materials are read through
// a cache, so gathering a level of thousands of renderers stays a small part
// of the frame.
// Missing: sub-meshes (every renderer draws its first material over the whole
// mesh), skinned meshes (drawn in their rest pose).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/gl/GlDrawState.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {
class Component;
class Transform;
class World;
struct ComponentType;
namespace render {
class LineRenderer;
class MeshFilter;
class ParticleSystem;
class TextMesh;
}  // namespace render
namespace ui {
class Canvas;
}
}  // namespace engine

namespace engine::gl {

struct GlMesh;
class GlMeshCache;
class GlMaterialCache;

struct MeshItem {
  const GlMesh* mesh = nullptr;
  GlDrawState state;
  GlMaterialValues values;
  Matrix4x4 model;
  Vector3 centre;       // of the mesh's bounds, in the world
  float radius = 0.0f;  // of a sphere round the bounds, in the world
  int layer = 0;
};

struct GlScene {
  std::vector<MeshItem> meshes;
  std::vector<render::LineRenderer*> lines;
  std::vector<render::ParticleSystem*> particles;
  std::vector<render::TextMesh*> texts;
  std::vector<ui::Canvas*> canvases;  // root canvases, by sorting order

  /// Refills the lists from the world's components (uploading meshes and textures as needed).
  void Gather(World& world, GlMeshCache& meshes, GlMaterialCache& materials, GlTextureCache& textures);

 private:
  enum class Kind : unsigned char { Other, Mesh, MeshFilter, Text, Line, Particles, Canvas };
  Kind KindOf(const Component* c);
  // A component that may draw, in the world's order, with what its object
  // holds for a mesh renderer: the first mesh filter, and whether a 3-D text
  // draws instead.
  struct Candidate {
    Component* component = nullptr;
    Kind kind = Kind::Other;
    const render::MeshFilter* filter = nullptr;
    bool text = false;
  };
  void Refresh(World& world);
  // The world matrix of t, as Transform::localToWorldMatrix works it out, with
  // the parents' matrices kept for the rest of the frame: the blocks of a
  // tower share their chain of parents.
  Matrix4x4 WorldMatrix(const Transform* t);
  std::unordered_map<const Transform*, Matrix4x4> parentMatrices_;
  void AddMesh(const Candidate& c, GlMeshCache& meshes, GlMaterialCache& materials, GlTextureCache& textures);

  // Most of a level's components draw nothing; the others are picked out
  // again only when the world makes or frees a component.
  std::vector<Candidate> candidates_;
  const World* candidatesWorld_ = nullptr;
  uint64_t candidatesVersion_ = 0;

  // Kinds by type, open addressing on the type's address: a level's ten
  // thousand components are looked up every frame, and most draw nothing.
  static constexpr size_t kKindSlots = 512;
  struct KindSlot {
    const ComponentType* type = nullptr;
    Kind kind = Kind::Other;
  };
  KindSlot kinds_[kKindSlots];
  std::unordered_map<const ComponentType*, Kind> overflow_;  // once the table is full
};

}  // namespace engine::gl
