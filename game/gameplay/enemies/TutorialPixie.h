#pragma once
// A pixie among the shooting gallery's targets, on the pixie's model (its
// parent object is the pixie). The first ball consumes itself on it: the model
// plays "WasShot", the drops are made along its forward and enlisted with its
// gallery, the pixie leaves the gallery's list, its collider goes off (later
// balls pass through), and it fades out over 0.75 s; once its material's alpha
// is 0.05 or less the parent object is destroyed. The gallery is reached
// through the IGalleryTarget (its observer) on the model's own object.
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class TutorialPixie : public engine::Component {
 public:
  /// The drops stand this far apart along the pixie's forward (per index, m).
  static constexpr float kDropSpacing = 0.25f;
  /// Hearts are tossed this many degrees further round per index.
  static constexpr float kTossStep = 20.0f;
  /// The fade out lasts this long (s).
  static constexpr float kFadeSeconds = 0.75f;
  /// The parent goes once the material's alpha is at most this.
  static constexpr float kGoneAlpha = 0.05f;

  // Fields, in declaration order.
  /// Pickups dropped when shot; authored.
  std::vector<engine::TemplateRef> DropTemplate;
  /// Authored, or when unset the first animator on the object or its parents (found when created).
  engine::Handle<engine::anim::Animator> m_animator;
  /// Played when shot; authored.
  engine::Handle<engine::render::ParticleSystem> OnDeathParticle;
  /// The fade's material: the own copy of the first renderer's material among the
  /// object and its children (found when created).
  std::shared_ptr<engine::render::Material> m_Material;

  /// Creates the drops at the pixie (see DropTemplate); hearts are tossed along
  /// direction turned about the vertical. Safe at any time; nothing without templates.
  void DropItems(engine::Vector3 direction);

  /// Finds m_animator (when unset) and m_Material; warns without a material.
  void OnCreate() override;
  /// A ball: consumed, drops, off the gallery's list, collider off, WaitForDeath.
  void OnCollisionEnter(const engine::Collision& c) override;

  static void Reflect(engine::TypeBuilder<TutorialPixie>& t);

 private:
  engine::Routine WaitForDeath();
  engine::Routine FadeTo(std::shared_ptr<engine::render::Material> m, float alpha, float duration);
  engine::GameObject* Pixie() const;
};

}  // namespace game
