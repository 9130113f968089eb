#include "game/gameplay/enemies/TutorialPixie.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/enemies/IGalleryTarget.h"
#include "game/gameplay/pickups/Pickup.h"

namespace game {

using engine::Vector3;

void TutorialPixie::Reflect(engine::TypeBuilder<TutorialPixie>& t) {
  t.Field("DropTemplate", &TutorialPixie::DropTemplate)
      .Field("m_animator", &TutorialPixie::m_animator)
      .Field("OnDeathParticle", &TutorialPixie::OnDeathParticle);
}

void TutorialPixie::OnCreate() {
  if (!m_animator) m_animator = GetComponentInParent<engine::anim::Animator>(true);
  // The renderer's own copy: the pixie material is shared with every other
  // pixie of the level, and fading it would fade them all.
  for (auto* r : GetComponentsInChildren<engine::render::Renderer>(true))
    if (r->sharedMaterial()) {
      m_Material = r->material();
      break;
    }
  if (!m_Material)
    engine::Log::Warning("TutorialPixie on \"" + gameObject()->name() +
                         "\": no renderer with a material on it or its children; shot, it is removed at once");
}

engine::GameObject* TutorialPixie::Pixie() const {
  engine::Transform* parent = transform()->parent();
  return parent ? parent->gameObject() : gameObject();
}

void TutorialPixie::OnCollisionEnter(const engine::Collision& c) {
  if (!c.gameObject || !c.gameObject->CompareTag("Ball")) return;
  engine::Destroy(c.gameObject);
  if (engine::anim::Animator* a = m_animator.get()) a->SetBool("WasShot", true);
  DropItems(transform()->forward());
  if (auto* own = GetComponent<IGalleryTarget>())
    own->RemoveSelfFromList();
  else
    engine::Log::Warning("TutorialPixie on \"" + gameObject()->name() +
                         "\": no TutorialObj_Observer on its object; the gallery is not told it was shot");
  // Later balls pass through: nothing is dropped twice.
  if (auto* col = GetComponent<engine::Collider>()) col->SetEnabled(false);
  StartRoutine(WaitForDeath());
}

void TutorialPixie::DropItems(Vector3 direction) {
  const int n = static_cast<int>(DropTemplate.size());
  if (n == 0) return;
  const float s = n > 1 ? 1.0f : 0.0f;
  const Vector3 at = transform()->position();
  const Vector3 forward = transform()->forward();
  const Vector3 toss = direction.normalized();
  // The gallery waits for the drops too: each joins the pixie's gallery.
  auto* own = GetComponent<IGalleryTarget>();
  for (int i = 0; i < n; ++i) {
    const Vector3 p = at + forward * (kDropSpacing * (2.0f * static_cast<float>(i) - s + 0.1f));
    engine::GameObject* drop =
        engine::Instantiate(DropTemplate[static_cast<size_t>(i)], p, engine::Quaternion::identity());
    if (!drop) continue;
    if (auto* pickup = drop->GetComponent<Pickup>(); pickup && pickup->IsHeart) {
      const float angle = n > 1 ? kTossStep * static_cast<float>(i) - 10.0f : 0.0f;
      pickup->AddVelocity(engine::Quaternion::AngleAxis(angle, Vector3::up()) * toss);
    }
    if (own) own->EnlistDrop(drop);
  }
}

engine::Routine TutorialPixie::WaitForDeath() {
  if (engine::render::ParticleSystem* p = OnDeathParticle.get()) p->Play();
  if (!m_Material) {
    // No alpha would ever fall: waiting on it would keep the pixie for good.
    engine::Destroy(Pixie());
    co_return;
  }
  StartRoutine(FadeTo(m_Material, 0.0f, kFadeSeconds));
  // A plain loop, not WaitWhile with a lambda holding the material: this compiler
  // destroyed that temporary of the co_await twice, releasing the material once too often.
  while (m_Material->color().a > kGoneAlpha) co_await engine::NextFrame();
  engine::Destroy(Pixie());
}

engine::Routine TutorialPixie::FadeTo(std::shared_ptr<engine::render::Material> m, float alpha, float duration) {
  engine::Color c = m->color();
  const float from = c.a;
  float t = 0.0f;
  while (!engine::Time::Reached(t, duration)) {
    t += engine::Time::DeltaTime();
    c.a = engine::Mathf::Lerp(from, alpha, duration > 0.0f ? t / duration : 1.0f);
    m->SetColor(c);
    co_await engine::NextFrame();
  }
}

}  // namespace game
