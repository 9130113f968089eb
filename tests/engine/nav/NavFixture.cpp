/*
 * Prepares a world with the physics and navigation types registered, and lays out the static boxes
 * and volumes the navigation tests bake from. Volume keeps its object inactive while the box size
 * and the author callback fill in the settings, and activates it last, so the bake sees finished
 * values. Colliders have to stand before Volume is called, since later ones are not in the mesh
 * until someone bakes again.
 */
#include "tests/engine/nav/NavFixture.h"

#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/BoxCollider.h"

namespace engine {
void RegisterPhysicsTypes();
}

namespace engine::nav::test {

void NavFixture::SetUp() {
  WorldFixture::SetUp();
  RegisterPhysicsTypes();
  RegisterNavTypes();
}

GameObject* NavFixture::Box(const std::string& name, Vector3 centre, Vector3 size, const std::string& layer) {
  GameObject* go = GameObject::Create(name);
  go->SetLayer(LayerMask::NameToLayer(layer));
  go->transform()->SetPosition(centre);
  go->AddComponent<BoxCollider>()->SetSize(size);
  return go;
}

GameObject* NavFixture::Floor() { return Box("Floor", {0, -0.1f, 0}, {20, 0.2f, 20}, "Floor"); }

NavMeshVolume* NavFixture::Volume(Vector3 centre, Vector3 size, const std::function<void(NavMeshVolume&)>& author) {
  GameObject* go = GameObject::Create("Volume");
  go->SetActive(false);
  go->transform()->SetPosition(centre);
  auto* v = go->AddComponent<NavMeshVolume>();
  v->size = size;
  if (author) author(*v);
  go->SetActive(true);
  return v;
}

float Length(const std::vector<Vector3>& pts) {
  float d = 0;
  // Starting at 1 gives length 0 for an empty list or a single point.
  for (size_t i = 1; i < pts.size(); ++i) d += Vector3::Distance(pts[i - 1], pts[i]);
  return d;
}

}  // namespace engine::nav::test
