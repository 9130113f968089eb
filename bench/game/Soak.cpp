// soak_game: the whole game headless for a long stretch of game time, to find
// what leaks or piles up over many rounds. From boot, the opening skipped, the
// AI opponent playing, seeded random input (aims, Action presses, teleports by
// pointing at a point and pressing, snap turns) and a full level reset
// (NestedTowerHandler::DelayReset, what the reset confirmation starts) at the
// start of every round. Two seconds into each round, once the reset and the
// blocks' settling are over and no input has come yet, it counts the world's
// objects and reads the memory. It fails (exit 1) when a round's count differs
// from the first round's, or when the resident memory grew by 1 MB or more from
// the first round to the last.
//   soak_game [--minutes 60] [--round 36] [--seed 1]
// 60 minutes with 36 s rounds is 100 resets. Not a test: it runs outside CI
// (scripts/soak.sh); under the address sanitizer run it with --minutes 10.
#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "app/ProcessMemory.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Timeline.h"
#include "engine/core/World.h"
#include "engine/xr/XrSystem.h"
#include "game/core/platform/PlatformManager.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "tests/game/core/support/Opening.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif

namespace {

constexpr float kFrame = 1.0f / 72.0f;
constexpr double kMeasureAt = 2.0;  // s into a round: the reset (0.3 s) and its settling (1 s) are over
constexpr double kInputFrom = 2.5;  // s into a round: input only after the measure
// s before the next reset without input and with the opponent off: the last
// balls come to rest on a reset floor, idle 2.5 s and fade 0.8 s before the count.
constexpr double kQuietAtEnd = 6.0;

struct Options {
  double minutes = 60;
  double round = 36;
  uint32_t seed = 1;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return false;
    const char* v = argv[++i];
    char* end = nullptr;
    const double d = std::strtod(v, &end);
    if (*end != '\0' || !(d > 0) || d > 1e6) return false;
    if (a == "--minutes")
      o.minutes = d;
    else if (a == "--round")
      o.round = d;
    else if (a == "--seed")
      o.seed = static_cast<uint32_t>(d);
    else
      return false;
  }
  return o.round > kInputFrom + kQuietAtEnd;
}

/// Resident memory in bytes (/proc/self/statm, second field).
size_t ResidentBytes() {
  std::ifstream f("/proc/self/statm");
  size_t total = 0, resident = 0;
  f >> total >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

/// Heap bytes in use (0 where the allocator is replaced, as under the sanitizer).
size_t HeapBytes() { return mallinfo2().uordblks; }

/// How many live objects carry each name.
std::map<std::string, int> NameCounts() {
  std::map<std::string, int> n;
  for (engine::GameObject* go : engine::World::Current().allObjects())
    if (!go->isDestroyed()) ++n[go->name()];
  return n;
}

/// The names whose count differs from the first round's, as "name +2".
void PrintDifferences(const std::map<std::string, int>& first, const std::map<std::string, int>& now) {
  std::map<std::string, int> delta;
  for (const auto& [name, n] : now) delta[name] += n;
  for (const auto& [name, n] : first) delta[name] -= n;
  for (const auto& [name, d] : delta)
    if (d != 0) std::printf("    %s %+d\n", name.c_str(), d);
}

/// The ending scene on show (its template's name), or empty: the random
/// player can lose all lives, and the ending's scene is still up at the count.
std::string EndingOnShow() {
  for (engine::GameObject* go : engine::World::Current().allObjects())
    if (!go->isDestroyed() &&
        (go->name() == "LoseScene" || go->name() == "HelicopterScene" || go->name() == "SlayerScene"))
      return go->name();
  return {};
}

double Mb(double bytes) { return bytes / (1024.0 * 1024.0); }

bool Boot() {
  engine::Random::Seed(1);
  engine::xr::XrSystem::Current().devices().Configure(engine::xr::HeadsetFamily::Oculus_Go);
  engine::World::Current().GetSubsystem<engine::Timeline>();
  engine::SceneManager::LoadScene(0);
  for (int i = 0; i < 12 * 72 && !(game::DataStorage::SPLASHES_DONE && game::DataStorage::instance.get()); ++i)
    engine::World::Current().Step(kFrame);
  if (!game::DataStorage::instance.get() || !game::test::PlayThroughOpening()) return false;
  engine::World::Current().RunFrames(3 * 72, kFrame);
  return true;
}

/// One round's input as a timeline in absolute time (seconds since the world
/// started): the opponent switched on, then random aims, presses, teleports
/// and turns until the quiet end of the round, where the opponent stops.
nlohmann::json RoundInput(std::mt19937& rng, double start, double round, const std::vector<engine::Vector3>& points) {
  std::uniform_real_distribution<double> gap(0.3, 1.5), yaw(-180, 180), pitch(-30, 60), unit(0, 1);
  nlohmann::json events = nlohmann::json::array();
  auto at = [&](double t, nlohmann::json e) {
    e["t"] = start + t;
    events.push_back(std::move(e));
  };
  auto press = [&](double t, nlohmann::json e) {
    e["do"] = "press";
    at(t, e);
    e["do"] = "release";
    at(t + 0.05, e);
  };
  at(kInputFrom, {{"do", "call"}, {"method", "Player_AI.SetPlaying"}, {"args", {true}}});
  for (double t = kInputFrom + 0.1; t < round - kQuietAtEnd; t += gap(rng)) {
    const double kind = unit(rng);
    if (kind < 0.35) {  // aim somewhere
      at(t, {{"do", "aim"}, {"yaw", yaw(rng)}, {"pitch", pitch(rng)}});
    } else if (kind < 0.7) {  // Action where it points: a ball, or a point selected
      press(t, {{"button", "trigger"}});
    } else if (kind < 0.85 && !points.empty()) {  // a teleport: point at a point's foot, then Action
      const engine::Vector3 p = points[std::uniform_int_distribution<size_t>(0, points.size() - 1)(rng)];
      at(t, {{"do", "aim"}, {"at", {p.x, p.y + 0.1, p.z}}});
      press(t + 0.2, {{"button", "trigger"}});
      t += 0.25;
    } else {  // a snap turn left or right
      press(t, {{"button", "touchpad"}, {"at", {unit(rng) < 0.5 ? -0.9 : 0.9, 0}}});
    }
  }
  at(round - kQuietAtEnd, {{"do", "call"}, {"method", "Player_AI.SetPlaying"}, {"args", {false}}});
  return {{"events", events}};
}

}  // namespace

int main(int argc, char** argv) {
  stackfall::UseOneMallocArena();  // as the game does: what it measures is the game's memory
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr, "usage: soak_game [--minutes M] [--round SECONDS (> %.1f)] [--seed N]\n",
                 kInputFrom + kQuietAtEnd);
    return 2;
  }
  stackfall::RegisterModules();
  engine::Log::SetEcho(false);
  engine::ProjectSettings::Get();
  game::PlatformManager::SetPlatformForTests(game::Platform::Oculus_Go);
  auto world = std::make_unique<engine::World>();
  if (!Boot()) {
    std::fprintf(stderr, "soak: the game did not reach play from boot\n");
    return 1;
  }
  std::vector<engine::Vector3> points;
  for (auto* p : engine::FindObjectsOfType<game::TeleportPoint>(true)) points.push_back(p->transform()->position());
  std::mt19937 rng(o.seed);
  engine::Timeline& timeline = world->GetSubsystem<engine::Timeline>();
  const int rounds = std::max(1, static_cast<int>(std::lround(o.minutes * 60.0 / o.round)));
  const int framesPerRound = static_cast<int>(std::lround(o.round / kFrame));
  const int measureFrame = static_cast<int>(std::lround(kMeasureAt / kFrame));
  std::printf("soak: %d rounds of %.1f s (%.1f min of game time), seed %u, %zu teleport points\n", rounds, o.round,
              rounds * o.round / 60.0, o.seed, points.size());
  size_t firstCount = 0, firstRss = 0, firstHeap = 0, lastRss = 0, lastHeap = 0;
  int differing = 0, endingRounds = 0;
  bool baseline = false;
  std::map<std::string, int> firstNames;
  for (int r = 0; r < rounds; ++r) {
    auto* handler = engine::FindObjectOfType<game::NestedTowerHandler>();
    if (!handler) {
      std::fprintf(stderr, "soak: round %d: no tower handler in the world\n", r + 1);
      return 1;
    }
    const double start = engine::Time::UnscaledTimeDouble();
    std::string err;
    if (!timeline.LoadJson(RoundInput(rng, start, o.round, points), "soak round", err)) {
      std::fprintf(stderr, "soak: round %d: the input did not load: %s\n", r + 1, err.c_str());
      return 1;
    }
    handler->DelayReset();
    world->RunFrames(measureFrame, kFrame);
    const size_t count = world->allObjects().size();
    lastRss = ResidentBytes();
    lastHeap = HeapBytes();
    if (r == 0) {
      firstRss = lastRss;
      firstHeap = lastHeap;
    }
    const auto* ds = game::DataStorage::instance.get().get();
    const std::string ending = EndingOnShow();
    // A round whose ending is still on show is not compared (its scene is
    // extra); the next round is, so what an ending leaves behind shows there.
    if (!ending.empty()) ++endingRounds;
    if (ending.empty() && !baseline) {
      baseline = true;
      firstCount = count;
      firstNames = NameCounts();
    }
    const bool differs = ending.empty() && count != firstCount;
    differing += differs ? 1 : 0;
    std::printf("reset %3d at %7.1f s: %zu objects%s%s, resident %.2f MB, heap %.2f MB, zombies counted %d\n", r + 1,
                start, count, differs ? " (DIFFERS)" : "",
                ending.empty() ? "" : (" (" + ending + " on show, not compared)").c_str(),
                Mb(static_cast<double>(lastRss)), Mb(static_cast<double>(lastHeap)),
                ds ? static_cast<int>(ds->zombiesInScene.size()) : -1);
    if (differs) PrintDifferences(firstNames, NameCounts());
    std::fflush(stdout);
    world->RunFrames(framesPerRound - measureFrame, kFrame);
  }
  const double rssGrowth = static_cast<double>(lastRss) - static_cast<double>(firstRss);
  const double heapGrowth = static_cast<double>(lastHeap) - static_cast<double>(firstHeap);
  std::printf(
      "soak: %d resets, %d with an object count other than the first's (%zu), %d with an ending on show; "
      "resident memory grew %.3f MB, heap %.3f MB from the first reset to the last (limit 1 MB)\n",
      rounds, differing, firstCount, endingRounds, Mb(rssGrowth), Mb(heapGrowth));
  bool ok = differing == 0 && baseline;
#ifdef SOAK_ASAN
  // The sanitizer keeps freed blocks in quarantine and replaces the allocator:
  // memory figures say nothing here, the run's worth is in its reports.
  std::printf("soak: address sanitizer build: the memory limit is not checked\n");
#else
  ok = ok && rssGrowth < 1024.0 * 1024.0;
#endif
  std::printf("soak: %s\n", ok ? "PASSED" : "FAILED");
  return ok ? 0 : 1;
}
