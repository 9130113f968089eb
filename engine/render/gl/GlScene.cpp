/*
 * Flattens a world's enabled, live components into per-kind lists, rebuilt from scratch on each
 * gather. Mesh renderers become self-contained items with material state, matrix and bounding
 * sphere already resolved, while lines, particles, texts and canvases are kept as plain pointers
 * to the components. Those pointers do not own anything, so the lists must be gathered again once
 * components have been destroyed.
 */
#include "engine/render/gl/GlScene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/ui/Canvas.h"

namespace engine::render::gl {

namespace {
bool Visible(const Component* c) {
  return c->isActiveAndEnabled() && !c->gameObject()->isDestroyed();
}
}  // namespace

void GlScene::Gather(World& world, GlMeshCache& meshCache, GlTextureCache& textures) {
  meshes.clear();
  lines.clear();
  particles.clear();
  texts.clear();
  canvases.clear();
  for (Component* c : world.allComponents()) {
    if (!c || !Visible(c)) continue;
    if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
      // A 3-D text's own renderer only carries the font's material: the text is drawn instead.
      if (mr->GetComponent<TextMesh>()) continue;
      auto* mf = mr->GetComponent<MeshFilter>();
      if (!mf) continue;
      // A renderer whose mesh yields no GL mesh is left out, so every gathered item has a non-null
      // mesh.
      const GlMesh* gm = meshCache.Get(mf->sharedMesh);
      if (!gm) continue;
      MeshItem item;
      item.mesh = gm;
      ReadMaterial(mr->sharedMaterial().get(), textures, item.state, item.values);
      item.model = mr->transform()->localToWorldMatrix();
      // A sphere round the mesh's bounds, for culling and sorting.
      const Bounds& b = mf->sharedMesh->bounds();
      item.centre = item.model.MultiplyPoint3x4(b.center);
      // The longest of the matrix's three axis columns scales the radius, so uneven scaling does
      // not shrink the sphere: extents (3, 4, 0) under scale (1, 2, 3) give 5 * 3 = 15.
      float scale = 0;
      for (int k = 0; k < 3; ++k)
        scale = std::max(scale, Vector3(item.model.m[4 * k], item.model.m[4 * k + 1], item.model.m[4 * k + 2]).magnitude());
      item.radius = b.extents.magnitude() * scale;
      item.layer = mr->gameObject()->layer();
      meshes.push_back(item);
    } else if (auto* lr = dynamic_cast<LineRenderer*>(c)) {
      lines.push_back(lr);
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
      particles.push_back(ps);
    } else if (auto* tm = dynamic_cast<TextMesh*>(c)) {
      texts.push_back(tm);
    } else if (auto* cv = dynamic_cast<ui::Canvas*>(c)) {
      // Nested canvases are not listed; only the root of each tree is.
      if (cv->isRootCanvas()) canvases.push_back(cv);
    }
  }
  // Lower sorting orders come first; the stable sort keeps equal ones in the world's component
  // order.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const ui::Canvas* a, const ui::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

}  // namespace engine::render::gl
