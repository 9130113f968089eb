/*
 * Fills the core's part of the report from live objects. AddCoreToReport is the entry point: it
 * makes sure "input" is an object, lets AddPointerToReport extend it, then adds the effects array
 * and two single values. The helpers turn vectors and enum values into JSON or names. Absent
 * objects are written as null, so their keys stay in the report.
 */
#include "game/core/CoreReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "game/core/effects/CamFX_BlackFade.h"
#include "game/core/effects/CamFX_Flash.h"
#include "game/core/effects/CameraEffects.h"
#include "game/core/input/ControllerPointer.h"
#include "game/core/input/Controls.h"
#include "game/core/input/UIShotDisabler.h"

namespace game {
namespace {

using nlohmann::json;

json Vec(engine::Vector3 v) { return json::array({v.x, v.y, v.z}); }

// The index is the one EffectsReport casts to CamEffect, so the names must stay in that enum's
// order. Index 1 gives "WhiteFade"; -1 gives "?".
const char* SlotName(int i) {
  static const char* const names[kCamEffectCount] = {"BlackFade", "WhiteFade", "Damage", "BlackVignette", "EndFade"};
  return i >= 0 && i < kCamEffectCount ? names[i] : "?";
}

const char* StatusName(EffectStatus s) {
  switch (s) {
    case EffectStatus::StopImmediate:
      return "StopImmediate";
    case EffectStatus::StopGracefully:
      return "StopGracefully";
    case EffectStatus::Start:
      return "Start";
    case EffectStatus::Pause:
      return "Pause";
  }
  // Reached only by a value that no case above names.
  return "?";
}

const char* PriorityName(engine::ThreadPriority p) {
  switch (p) {
    case engine::ThreadPriority::Low:
      return "Low";
    case engine::ThreadPriority::BelowNormal:
      return "BelowNormal";
    case engine::ThreadPriority::Normal:
      return "Normal";
    case engine::ThreadPriority::High:
      return "High";
  }
  return "?";
}

// The hovered pointer target and the reticle, beside the back end and its button
// table that the game's report already carries under "input".
void AddPointerToReport(json& in) {
  Controls* c = Controls::Live();
  engine::Transform* hovered = c ? c->GetPointerCurrentObject() : nullptr;
  // Written before the reticle check, so the key is present even when the early return below is
  // taken.
  in["hovered"] = hovered ? json(hovered->gameObject()->name()) : json(nullptr);
  ControllerPointer* reticle = engine::FindObjectOfType<ControllerPointer>();
  if (!reticle) {
    in["reticle"] = nullptr;
    return;
  }
  json r;
  r["position"] = Vec(reticle->transform()->position());
  if (engine::render::Material* m = reticle->materialForTest()) {
    engine::Color col = m->color();
    r["color"] = json::array({col.r, col.g, col.b, col.a});
  } else {
    r["color"] = nullptr;
  }
  in["reticle"] = r;
}

// Each slot of the effects manager: its status, alpha and whether its routine runs; null when empty.
json EffectsReport() {
  CameraEffects* fx = CameraEffects::Instance.get().get();
  if (!fx) return nullptr;
  json slots = json::array();
  for (int i = 0; i < kCamEffectCount; ++i) {
    CameraEffect* e = fx->GetEffect(static_cast<CamEffect>(i));
    if (!e) {
      // An empty slot still takes its place, so the array position equals the slot index: entry 2
      // is Damage even if 0 and 1 are empty.
      slots.push_back(nullptr);
      continue;
    }
    json s = {{"slot", SlotName(i)},
              {"type", e->type() ? e->type()->name : "?"},
              {"status", StatusName(e->currentStatus())},
              {"routineRunning", e->routineRunning()}};
    // The alpha is chosen by the effect's actual class, not by its slot; an effect of neither
    // class reports null.
    if (auto* fade = dynamic_cast<CamFX_BlackFade*>(e))
      s["alpha"] = fade->fadeAlpha;
    else if (auto* flash = dynamic_cast<CamFX_Flash*>(e))
      s["alpha"] = flash->fadeAlpha;
    else
      s["alpha"] = nullptr;
    slots.push_back(s);
  }
  return slots;
}

}  // namespace

void AddCoreToReport(json& g) {
  // Indexing a missing key creates a null, which becomes an empty object here. An object already
  // filled by AddToReport is kept, with its button table.
  if (!g["input"].is_object()) g["input"] = json::object();
  AddPointerToReport(g["input"]);
  g["UI_BallShot_Override"] = UIShotDisabler::UI_BallShot_Override.get();
  g["effects"] = EffectsReport();
  g["backgroundLoadingPriority"] = PriorityName(engine::SceneManager::backgroundLoadingPriority());
}

}  // namespace game
