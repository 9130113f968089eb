// Draws the README's pictures from a real run of the game (boot scene first,
// the fixed frame time, seed 1), off-screen at 1280 x 720:
//   boot-splash.png     the splash logo at 1.2 s;
//   gallery.png         the opening's shooting gallery two seconds after it shows;
//   level-start.png     the level from "TeleportStart" once play has begun (the
//                       opening skipped with its skip key, as a player may),
//                       the head turned part of the way to the nearest figure
//                       and the controller aimed at it: the reticle on it;
//   ball-in-flight.png  a quarter second after one trigger pull at that figure;
//   ending.png          the helipad win's end view, three seconds in.
// The aim goes through the desktop mapping, as a mouse would move it.
//     docs_pictures OUTPUT_FOLDER
#include <cmath>
#include <cstdio>
#include <string>

#include "app/Modules.h"
#include "app/OffscreenRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ImageFile.h"
#include "engine/xr/DesktopMapping.h"
#include "engine/xr/XrSystem.h"
#include "game/gameplay/ending/TeleportWinObserver.h"
#include "game/gameplay/figures/CharacterBehavior.h"
#include "tests/game/core/support/Opening.h"

using namespace engine;

namespace {
constexpr float kDt = 1.0f / 72.0f;

void RunUntil(World& world, float t) {
  while (Time::TimeSinceStart() + 1e-6f < t) world.Step(kDt);
}

bool Write(stackfall::OffscreenRenderer& r, const std::string& path) {
  std::string err;
  if (!render::WritePng(path, r.backend()->ReadCentreEye(), err)) {
    std::fprintf(stderr, "docs_pictures: %s\n", err.c_str());
    return false;
  }
  std::printf("docs_pictures: wrote %s\n", path.c_str());
  return true;
}

// Yaw and pitch (degrees) of the direction from one point to another.
void YawPitch(Vector3 from, Vector3 to, float& yaw, float& pitch) {
  Vector3 d = to - from;
  yaw = std::atan2(d.x, d.z) * 180.0f / 3.14159265f;
  pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 180.0f / 3.14159265f;
}

game::CharacterBehavior* NearestFigure(Vector3 from) {
  game::CharacterBehavior* best = nullptr;
  float bestD = 1e30f;
  for (auto* c : FindObjectsOfType<game::CharacterBehavior>()) {
    float d = (c->transform()->position() - from).magnitude();
    if (d < bestD) {
      bestD = d;
      best = c;
    }
  }
  return best;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: docs_pictures OUTPUT_FOLDER\n");
    return 64;
  }
  std::string out = argv[1];
  Log::SetEcho(false);
  stackfall::RegisterModules();
  World world;
  Application::SetHeadless(true);
  Random::Seed(1);
  stackfall::OffscreenRenderer renderer(world);
  if (!renderer.backend()) return 1;
  auto& devices = xr::XrSystem::Current().devices();
  if (!SceneManager::LoadScene(0, LoadSceneMode::Single)) return 3;

  RunUntil(world, 1.2f);
  if (!Write(renderer, out + "/boot-splash.png")) return 74;

  for (int i = 0; i < 60 * 72 && !game::test::OpeningReached("gallery"); ++i) world.Step(kDt);
  RunUntil(world, Time::TimeSinceStart() + 2.0f);
  if (!Write(renderer, out + "/gallery.png")) return 74;

  if (!game::test::PlayThroughOpening(60.0f, kDt)) {
    std::fprintf(stderr, "docs_pictures: the game did not get past its opening into play\n");
    return 3;
  }
  // Two seconds of play: the sections near the start stream in, the glows rise.
  RunUntil(world, Time::TimeSinceStart() + 2.0f);
  GameObject* hand = GameObject::Find("GoTrackedRemote");
  GameObject* eye = GameObject::Find("CenterEyeAnchor");
  game::CharacterBehavior* figure = eye ? NearestFigure(eye->transform()->position()) : nullptr;
  if (!hand || !eye || !figure) {
    std::fprintf(stderr, "docs_pictures: no controller, eye or figure in the level\n");
    return 3;
  }
  // Aim at the figure's middle; the head turns two thirds of the way and stays
  // level (Left Shift + motion), so the towers stand upright in the picture.
  Vector3 target = figure->transform()->position() + Vector3{0, 0.3f, 0};
  xr::DesktopMapping mouse;
  float yaw = 0, pitch = 0;
  YawPitch(eye->transform()->position(), target, yaw, pitch);
  float headYaw = yaw * 0.66f;
  mouse.OnKey(devices, KeyCode::LeftShift, true);
  mouse.OnMouseMotion(devices, headYaw, 0);
  mouse.OnKey(devices, KeyCode::LeftShift, false);
  world.Step(kDt);
  YawPitch(hand->transform()->position(), target, yaw, pitch);
  mouse.OnMouseMotion(devices, yaw, pitch);
  RunUntil(world, Time::TimeSinceStart() + 0.5f);
  if (!Write(renderer, out + "/level-start.png")) return 74;

  mouse.OnMouseButton(devices, MouseButton::Left, true);
  world.Step(kDt);
  mouse.OnMouseButton(devices, MouseButton::Left, false);
  RunUntil(world, Time::TimeSinceStart() + 0.25f);
  if (!Write(renderer, out + "/ball-in-flight.png")) return 74;

  auto* observer = FindObjectOfType<game::TeleportWinObserver>();
  if (!observer) {
    std::fprintf(stderr, "docs_pictures: no TeleportWinObserver in the level\n");
    return 3;
  }
  // The head back to straight ahead, where the end view is set up.
  mouse.OnKey(devices, KeyCode::LeftShift, true);
  mouse.OnMouseMotion(devices, -headYaw, 0);
  mouse.OnKey(devices, KeyCode::LeftShift, false);
  RunUntil(world, Time::TimeSinceStart() + 1.0f);
  observer->HandleWin();
  RunUntil(world, Time::TimeSinceStart() + 4.0f);
  if (!Write(renderer, out + "/ending.png")) return 74;
  return 0;
}
