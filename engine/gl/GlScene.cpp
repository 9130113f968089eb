/*
 * Turns the world's component list into the frame's typed draw lists. Gather clears the old lists,
 * lets Refresh rebuild the candidates if the world or its component version changed, then files
 * the visible ones by kind, with AddMesh resolving a renderer's uploaded mesh, material and world
 * matrix. Kinds stay cached by type for the scene's life, candidates until the next change and
 * parent matrices for one frame. The lists hold raw pointers, so they must not be used after a
 * listed component is freed.
 */
#include "engine/gl/GlScene.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gl/GlMaterialCache.h"
#include "engine/gl/GlMeshCache.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"

namespace engine::gl {

namespace {
bool Visible(const Component* c) { return c->isActiveAndEnabled() && !c->gameObject()->isDestroyed(); }
}  // namespace

GlScene::Kind GlScene::KindOf(const Component* c) {
  // Most of a level's components draw nothing: telling them apart by their
  // type's entry, worked out by casting the first one seen, skips a chain of
  // casts for every component every frame.
  const ComponentType* type = c->type();
  // kKindSlots stands for "no free slot found". The hash drops the address's low four bits and
  // masks with 511, which wraps correctly only because the slot count is a power of two: address
  // 0x7230 gives 0x723, then slot 0x123.
  size_t slot = kKindSlots;
  if (type) {
    size_t h = (reinterpret_cast<uintptr_t>(type) >> 4) & (kKindSlots - 1);
    for (size_t probe = 0; probe < 8; ++probe) {
      KindSlot& ks = kinds_[(h + probe) & (kKindSlots - 1)];
      if (ks.type == type) return ks.kind;
      if (!ks.type) {
        // Entries are never removed, so the first empty slot proves the type is not stored further
        // along, and the new entry goes here.
        slot = (h + probe) & (kKindSlots - 1);
        break;
      }
    }
    if (slot == kKindSlots)
      if (auto it = overflow_.find(type); it != overflow_.end()) return it->second;
  }
  Kind k = Kind::Other;
  if (dynamic_cast<const render::MeshRenderer*>(c))
    k = Kind::Mesh;
  else if (dynamic_cast<const render::MeshFilter*>(c))
    k = Kind::MeshFilter;
  else if (dynamic_cast<const render::TextMesh*>(c))
    k = Kind::Text;
  else if (dynamic_cast<const render::LineRenderer*>(c))
    k = Kind::Line;
  else if (dynamic_cast<const render::ParticleSystem*>(c))
    k = Kind::Particles;
  else if (dynamic_cast<const ui::Canvas*>(c))
    k = Kind::Canvas;
  // One made outside the registry has no type entry to share: it is cast every time.
  if (!type) return k;
  if (slot < kKindSlots)
    kinds_[slot] = {type, k};
  else
    overflow_.emplace(type, k);
  return k;
}

void GlScene::Refresh(World& world) {
  if (candidatesWorld_ == &world && candidatesVersion_ == world.componentsVersion()) return;
  candidatesWorld_ = &world;
  candidatesVersion_ = world.componentsVersion();
  candidates_.clear();
  for (Component* c : world.allComponents()) {
    if (!c) continue;
    Kind k = KindOf(c);
    // Filters have a kind of their own only for the search below; they never become candidates.
    if (k == Kind::Other || k == Kind::MeshFilter) continue;
    Candidate& cd = candidates_.emplace_back();
    cd.component = c;
    cd.kind = k;
    if (k != Kind::Mesh) continue;
    for (const auto& other : c->gameObject()->components()) {
      Kind ok = KindOf(other.get());
      // A 3-D text's own renderer only carries the font's material: the text is drawn instead.
      if (ok == Kind::Text) cd.text = true;
      if (ok == Kind::MeshFilter && !cd.filter) cd.filter = static_cast<const render::MeshFilter*>(other.get());
    }
  }
}

Matrix4x4 GlScene::WorldMatrix(const Transform* t) {
  Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
  const Transform* p = t->parent();
  if (!p) return local;
  // Only parents are stored, not t itself. The recursion climbs a chain to its root once; siblings
  // then find their parent's matrix already multiplied out.
  auto it = parentMatrices_.find(p);
  if (it == parentMatrices_.end()) it = parentMatrices_.emplace(p, WorldMatrix(p)).first;
  return it->second * local;
}

void GlScene::AddMesh(const Candidate& cd, GlMeshCache& meshCache, GlMaterialCache& materials,
                      GlTextureCache& textures) {
  const render::MeshFilter* mf = cd.filter;
  // The early returns come before emplace_back, so a skipped renderer leaves no half-filled item.
  if (cd.text || !mf) return;
  const Component* c = cd.component;
  const GlMesh* gm = meshCache.Get(mf->sharedMesh);
  if (!gm) return;
  const auto* mr = static_cast<const render::MeshRenderer*>(c);
  MeshItem& item = meshes.emplace_back();
  item.mesh = gm;
  const auto& mats = mr->sharedMaterials();
  const GlMaterialCache::Entry& e = materials.Get(mats.empty() ? nullptr : mats[0].get(), textures);
  item.state = e.state;
  item.values = e.values;
  item.model = WorldMatrix(mr->transform());
  // A sphere round the mesh's bounds, for culling and sorting.
  const render::Bounds& b = mf->sharedMesh->bounds();
  item.centre = item.model.MultiplyPoint3x4(b.center);
  // The matrix's first three columns are the object's axes in the world. The longest scales the
  // radius, so an unevenly stretched mesh is still covered: scales 1, 3 and 2 with extents of 0.5
  // each give 0.866 * 3, about 2.6.
  float scale = 0;
  for (int k = 0; k < 3; ++k)
    scale = std::max(scale, Vector3(item.model.m[4 * k], item.model.m[4 * k + 1], item.model.m[4 * k + 2]).magnitude());
  item.radius = b.extents.magnitude() * scale;
  item.layer = mr->gameObject()->layer();
}

void GlScene::Gather(World& world, GlMeshCache& meshCache, GlMaterialCache& materials, GlTextureCache& textures) {
  meshes.clear();
  lines.clear();
  particles.clear();
  texts.clear();
  canvases.clear();
  // Transforms may have moved since the last frame, so its matrices cannot be reused.
  parentMatrices_.clear();
  materials.BeginFrame();
  Refresh(world);
  for (const Candidate& cd : candidates_) {
    Component* c = cd.component;
    // Tested every frame and not in Refresh, so the candidate list can hold disabled components
    // and need not be rebuilt when one is switched on.
    if (!Visible(c)) continue;
    switch (cd.kind) {
      case Kind::Mesh:
        AddMesh(cd, meshCache, materials, textures);
        break;
      case Kind::Line:
        lines.push_back(static_cast<render::LineRenderer*>(c));
        break;
      case Kind::Particles:
        particles.push_back(static_cast<render::ParticleSystem*>(c));
        break;
      case Kind::Text:
        texts.push_back(static_cast<render::TextMesh*>(c));
        break;
      case Kind::Canvas:
        if (auto* cv = static_cast<ui::Canvas*>(c); cv->isRootCanvas()) canvases.push_back(cv);
        break;
      default:
        break;
    }
  }
  // Stable, so canvases of equal sortingOrder keep the world's order and do not swap between
  // frames.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const ui::Canvas* a, const ui::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

}  // namespace engine::gl
