/*
 * Collects the enemies present in the world into a JSON list that the caller owns, appending one
 * object per enemy and changing nothing in the game. Every entry starts from Entry, which gives
 * the shared keys, and each kind then adds its own flags or alpha. The state words come from
 * component flags, animator parameters or the animator's state name, depending on the kind. Giants
 * have an entry point of their own, so a caller that wants everything calls both public functions.
 */
#include "game/gameplay/enemies/EnemiesReport.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "game/gameplay/enemies/AmbushPixieAI.h"
#include "game/gameplay/enemies/AmbushZombie_AI.h"
#include "game/gameplay/enemies/FlyingPixie.h"
#include "game/gameplay/enemies/GiantZombie_AI.h"
#include "game/gameplay/enemies/PlayerCollisionDamage.h"
#include "game/gameplay/enemies/TutorialPixie.h"

namespace game {

namespace {

nlohmann::json Entry(const char* kind, const engine::Component* c, const std::string& state, engine::Vector3 p) {
  // The outer braces become a JSON object because each element is a pair that starts with a
  // string; the three numbers of the position become an array in x, y, z order.
  return {{"kind", kind}, {"name", c->gameObject()->name()}, {"state", state}, {"position", {p.x, p.y, p.z}}};
}

void AddAlpha(nlohmann::json& e, const std::shared_ptr<engine::render::Material>& m) {
  // Without a material the key is left out rather than set to 0, so a reader must treat alpha as
  // optional.
  if (m) e["alpha"] = m->color().a;
}

void AddPixies(nlohmann::json& list) {
  for (AmbushPixieAI* p : engine::FindObjectsOfType<AmbushPixieAI>()) {
    if (p->isDestroyed()) continue;
    // A gallery human's pixie is normally listed as "shrunken", since its Spawn leaves spawned
    // false.
    nlohmann::json e = Entry(p->tutorialPixie ? "galleryHumanPixie" : "ambushPixie", p, ToString(p->Stage()),
                             p->transform()->position());
    if (auto* relay = p->GetComponentInChildren<PlayerCollisionDamage>()) AddAlpha(e, relay->m_Material);
    list.push_back(e);
  }
  for (FlyingPixie* f : engine::FindObjectsOfType<FlyingPixie>()) {
    auto* relay = f->GetComponentInChildren<PlayerCollisionDamage>(true);
    engine::anim::Animator* model = f->m_modelAnimator.get();
    const bool out = model && model->GetBool("WasShot");
    // The position comes from the animated model when there is one, and otherwise from the
    // component's own object. A pixie without a model is listed as circling.
    const engine::Transform* at = model ? model->transform() : f->transform();
    nlohmann::json e = Entry("circlingPixie", f, out ? "knockedOut" : "circling", at->position());
    e["name"] = f->transform()->root()->gameObject()->name();  // the anchor names the pixie
    if (relay) AddAlpha(e, relay->m_Material);
    list.push_back(e);
  }
  for (TutorialPixie* t : engine::FindObjectsOfType<TutorialPixie>()) {
    if (t->isDestroyed() || t->GetComponent<AmbushPixieAI>()) continue;  // a gallery human's: listed above
    const bool shot = t->m_animator && t->m_animator->GetBool("WasShot");
    nlohmann::json e = Entry("galleryPixie", t, shot ? "dying" : "waiting", t->transform()->position());
    AddAlpha(e, t->m_Material);
    list.push_back(e);
  }
}

void AddZombies(nlohmann::json& list) {
  for (AmbushZombie_AI* z : engine::FindObjectsOfType<AmbushZombie_AI>()) {
    if (z->isDestroyed()) continue;
    const engine::anim::Animator* a = z->m_animator.get();
    nlohmann::json e =
        Entry("ambushZombie", z, a ? a->GetCurrentStateInfo(0).name : std::string(), z->transform()->position());
    e["alive"] = z->isAlive;
    e["jumping"] = z->jumping;
    e["canHit"] = z->canHit;
    list.push_back(e);
  }
}

}  // namespace

// Hidden giants too: the zone switches them off while the player is away.
void AddGiantsToReport(nlohmann::json& list) {
  for (GiantZombie_AI* g : engine::FindObjectsOfType<GiantZombie_AI>(true)) {
    if (g->isDestroyed()) continue;
    const bool shown = g->gameObject()->activeInHierarchy();
    // The order sets the priority: a dead giant that is also switched off reads "dead", and its
    // active key still shows that it is hidden.
    const char* state = !g->alive ? "dead" : !shown ? "hidden" : g->swiping ? "swiping" : "wandering";
    nlohmann::json e = Entry("giantZombie", g, state, g->transform()->position());
    e["active"] = shown;
    e["alive"] = g->alive;
    e["swiping"] = g->swiping;
    list.push_back(e);
  }
}

void AddEnemiesToReport(nlohmann::json& list) {
  // Zombies come before pixies in the list.
  AddZombies(list);
  AddPixies(list);
}

}  // namespace game
