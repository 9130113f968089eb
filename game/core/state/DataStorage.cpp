/*
 * Keeps the game state that other code reaches through one shared instance: ball and life
 * counters, launch speed, the count of knocked-down zombies and the win flag. Creation claims the
 * instance, repairs authored values, publishes the colour tables and gathers the objects that
 * later calls use. Updates then refresh the zombie count at intervals and derive the win flag from
 * it, while DamagePlayer either reports a loss to the level's ending or takes lives and balls and
 * gives feedback.
 */
#include "game/core/state/DataStorage.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/effects/CameraEffects.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/CountedFigure.h"
#include "game/core/state/CounterWarnings.h"
#include "game/core/state/Design_Constants.h"
#include "game/core/state/LevelEnding.h"
#include "game/core/state/LevelGates.h"

namespace game {

engine::Static<engine::Handle<DataStorage>> DataStorage::instance;
// The opening routine waits on this flag before it looks up the fade or starts the gallery.
engine::Static<bool> DataStorage::SPLASHES_DONE{false};

namespace {
// Takes the name by value, so lowering its letters leaves the object's own name alone;
// "Big_ZOMBIE_3" matches.
bool ContainsZombie(std::string name) {
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return name.find("zombie") != std::string::npos;
}

// A table shorter than one entry per speed step would be read past its end by
// every speed-coloured object; pad it with white and say so.
void PadColorTable(ColorTable& table, const char* field, const std::string& object) {
  // The table is padded in place, so anyone already sharing it sees the added entries. A table of
  // 2 colours keeps both and gains 2 whites; one of 4 or more is left as it is.
  if (!table) table = MakeColorTable({});
  if (table->size() >= 4) return;
  engine::Log::Warning("DataStorage: " + std::string(field) + " on \"" + object + "\" has " +
                       std::to_string(table->size()) + " entries, padded to 4 with white");
  table->resize(4, engine::Color::white());
}
}  // namespace

void DataStorage::OnCreate() {
  // A second game state destroys its whole object and leaves before touching the instance or the
  // shared tables, so the first one stays in charge.
  if (instance.get()) {
    engine::Destroy(gameObject());
    return;
  }
  instance = engine::Handle<DataStorage>(this);
  // Must come before the tables are shared below: a missing table is replaced by a new object
  // here, and a reader handed the null pointer earlier would not see the replacement.
  CheckAuthoredValues();

  playerController = engine::FindObjectOfType<PlayerController>();
  if (playerController) PlayerController_AudSource = playerController->GetComponent<engine::AudioSource>();

  // Shared, not copied: an edit to the game state's tables reaches every reader.
  Design_Constants::BALL_VELOCITY_COLORS = BALL_VELOCITY_COLORS;
  Design_Constants::BALL_VELOCITY_RIMCOLORS = BALL_VELOCITY_RIM_COLORS;

  zombiesInScene.clear();
  // This single search gathers the figures. One that is inactive now or created later is not in
  // the list, so knocking it down does not bring the win nearer.
  for (CountedFigure* c : engine::FindObjectsOfType<CountedFigure>())
    if (ContainsZombie(c->gameObject()->name())) zombiesInScene.emplace_back(c);

  m_warningManager = engine::FindObjectOfType<CounterWarnings>();
  // Replaces whatever Ball_Velocity the scene gave with the speed of the checked step, so the two
  // agree from the start.
  SetBallVelocity();
}

void DataStorage::CheckAuthoredValues() {
  const int steps = static_cast<int>(Design_Constants::VELOCITY_PERCENTAGE_VALUES.get().size());
  if (currentSpeedIterator < 0 || currentSpeedIterator >= steps) {
    // With 5 steps, -2 becomes 0 and 9 becomes 4.
    int clamped = currentSpeedIterator < 0 ? 0 : steps - 1;
    engine::Log::Warning("DataStorage: currentSpeedIterator " + std::to_string(currentSpeedIterator) + " on \"" +
                         gameObject()->name() + "\" is outside 0 to " + std::to_string(steps - 1) + ", clamped to " +
                         std::to_string(clamped));
    currentSpeedIterator = clamped;
  }
  PadColorTable(BALL_VELOCITY_COLORS, "BALL_VELOCITY_COLORS", gameObject()->name());
  PadColorTable(BALL_VELOCITY_RIM_COLORS, "BALL_VELOCITY_RIM_COLORS", gameObject()->name());
}

void DataStorage::OnDestroy() {
  // Only the registered state clears the handle; a duplicate on its way out must not unregister
  // the one in use.
  if (instance.get() == this) instance = engine::Handle<DataStorage>();
}

void DataStorage::OnUpdate() {
  // Walks the figures in one update out of four. The win test below uses the stored count, so it
  // can lag a knock-down by up to three updates.
  if (--updateIteration <= 0) {
    RecountKnockedDownZombies();
    updateIteration = 4;
  }
  // High-water marks: they rise with the remaining counts and are not lowered here when those
  // fall.
  if (BadGuysRemaining > BadGuysMaxValue) BadGuysMaxValue = BadGuysRemaining;
  if (GoodGuysRemaining > GoodGuysMaxValue) GoodGuysMaxValue = GoodGuysRemaining;
  // Derived afresh in each update, so it turns false again when figures are restored and the count
  // drops below kZombiesToWin.
  GameWon = badGuysCountedRemaining >= kZombiesToWin;
}

// Counts from zero each time, so a figure that was restored drops out by itself. The result goes
// into badGuysCountedRemaining, which holds the figures that are down, not those still standing.
void DataStorage::RecountKnockedDownZombies() {
  int down = 0;
  for (auto& h : zombiesInScene) {
    CountedFigure* c = h.get();  // a destroyed figure no longer counts
    if (c && c->knockedDown() && !c->tutorialToken()) ++down;
  }
  badGuysCountedRemaining = down;
}

// The order matters: arguments, then the fatal case, then counters, then feedback. A refused or
// fatal call returns before this method changes a counter, so it takes no balls and starts no
// flash, sound or shake.
void DataStorage::DamagePlayer(int LostLives, int balls_lost, bool showDamage, bool playAudio, bool screenShake) {
  // A hurt takes, never gives: a negative count (a scripted call can send any int)
  // would heal the player or, at int's edge, wrap round into a loss.
  if (LostLives < 0 || balls_lost < 0) {
    engine::Log::Warning("DataStorage.DamagePlayer: lives lost (" + std::to_string(LostLives) + ") and balls lost (" +
                         std::to_string(balls_lost) + ") must be 0 or more; nothing happens");
    return;
  }
  // The test is for below zero, not zero: with Lives at 1, losing 1 leaves 0 and play goes on, and
  // losing 1 more is the defeat. The 64-bit subtraction cannot overflow.
  if (int64_t{Lives} - LostLives < 0) {
    if (auto* observer = engine::FindObjectOfType<LevelEnding>())
      observer->HandleLose(LoseCondition::LIVES);
    else
      engine::Log::Error("DataStorage: the player lost the last life but no TeleportWinObserver is in the scene");
    return;
  }
  Lives -= LostLives;
  // Tested after the subtraction: going from 3 lives to 1 queues a warning that shows 2.
  if (Lives == 1 || Lives == 0) {
    if (CounterWarnings* w = m_warningManager.get())
      w->IssueWarning(WarningType::LIVES, Lives + 1);
    else
      engine::Log::Error("DataStorage: no BallLivesWarningManager to show the low-lives warning");
  }
  // No lower bound, as designed, but no wrap either: the count stops at int's bottom.
  Balls = static_cast<int>(std::max<int64_t>(int64_t{Balls} - balls_lost, INT_MIN));
  if (showDamage) {
    if (CameraEffects* fx = CameraEffects::Instance.get().get())
      fx->PlayEffect(CamEffect::Damage);
    else
      engine::Log::Error("DataStorage: no CameraEffects to show the damage flash");
  }
  if (playAudio) {
    // An empty hurt list plays nothing rather than indexing an empty list.
    engine::AudioSource* src = PlayerController_AudSource.get();
    // Without an audio source a filled list plays nothing and logs nothing; only the empty list is
    // reported.
    if (!SFX_Player_Damage.empty() && src) {
      src->clip =
          SFX_Player_Damage[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(SFX_Player_Damage.size())))];
      src->Play();
    } else if (SFX_Player_Damage.empty()) {
      engine::Log::Warning("DataStorage: SFX_Player_Damage is empty, no hurt sound played");
    }
  }
  if (screenShake) {
    if (PlayerController* pc = playerController.get()) pc->ScreenShake(kHurtShakePower);
  }
}

// Maps percent linearly onto launch speed: 0 gives 2, 50 gives 18.5 and 100 gives 35.
float DataStorage::CalculateVelocityFromPercent(float percent) { return percent / 100.0f * 33.0f + 2.0f; }

void DataStorage::SetBallVelocity() {
  const auto& steps = Design_Constants::VELOCITY_PERCENTAGE_VALUES.get();
  // A step set by code outside the table reads its nearest end.
  const int last = static_cast<int>(steps.size()) - 1;
  // Needs at least one entry in the table, since clamp requires its upper bound not to lie below
  // 0. Only the index read is clamped; currentSpeedIterator keeps its value.
  const int i = std::clamp(currentSpeedIterator, 0, last);
  Ball_Velocity = CalculateVelocityFromPercent(static_cast<float>(steps[static_cast<size_t>(i)]));
}

// Returns without waiting; the routine opens the rotation gate later.
void DataStorage::PostResetRotationBlocker() { StartRoutine(RotationBlockerRoutine()); }

engine::Routine DataStorage::RotationBlockerRoutine() {
  // This routine only opens the gate and never closes it. If two calls overlap, each runs its own
  // wait and the earlier one to finish already allows turning.
  co_await engine::WaitForSeconds(Design_Constants::RESET_ROTATION_PREVENTER);
  LevelGates::PostReset_CanRotate = true;
}

void DataStorage::DisableMapPieces(const std::vector<engine::Handle<engine::GameObject>>&) {}

// The strings are the names these members are registered under, so renaming one breaks whatever
// refers to it by that name. Objects looked up in OnCreate, such as the rig and the warning
// manager, are not registered. DamagePlayer is registered as a method, so its arguments can come
// from outside the C++ code.
void DataStorage::Reflect(engine::TypeBuilder<DataStorage>& t) {
  t.Field("SFX_Impact_Soft", &DataStorage::SFX_Impact_Soft)
      .Field("SFX_Impact_Normal", &DataStorage::SFX_Impact_Normal)
      .Field("SFX_Impact_Reverb", &DataStorage::SFX_Impact_Reverb)
      .Field("SFX_Player_Damage", &DataStorage::SFX_Player_Damage)
      .Field("SFX_Zombie_Rise", &DataStorage::SFX_Zombie_Rise)
      .Field("SFX_Zombie_Groan", &DataStorage::SFX_Zombie_Groan)
      .Field("SFX_Zombie_Attack", &DataStorage::SFX_Zombie_Attack)
      .Field("SFX_Camera_Rotate", &DataStorage::SFX_Camera_Rotate)
      .Field("SFX_Teleport", &DataStorage::SFX_Teleport)
      .Field("SFX_Bullet_Pickup", &DataStorage::SFX_Bullet_Pickup)
      .Field("SFX_Life_Pickup", &DataStorage::SFX_Life_Pickup)
      .Field("SFX_Pickup", &DataStorage::SFX_Pickup)
      .Field("SFX_Token_Zombie", &DataStorage::SFX_Token_Zombie)
      .Field("SFX_Token_Zombie_Female", &DataStorage::SFX_Token_Zombie_Female)
      .Field("SFX_Token_Human_Male", &DataStorage::SFX_Token_Human_Male)
      .Field("SFX_Token_Human_Female", &DataStorage::SFX_Token_Human_Female)
      .Field("SFX_Bounce_Ball", &DataStorage::SFX_Bounce_Ball)
      .Field("SFX_Bounce_Pickup", &DataStorage::SFX_Bounce_Pickup)
      .Field("AmbushPixie_Template", &DataStorage::AmbushPixie_Template)
      .Field("AmbushPixieTut_Template", &DataStorage::AmbushPixieTut_Template)
      .Field("PreHit_PhyMat", &DataStorage::PreHit_PhyMat)
      .Field("PostHit_PhyMat", &DataStorage::PostHit_PhyMat)
      .Field("Ball_PhyMat", &DataStorage::Ball_PhyMat)
      .Field("Ground_PhyMat", &DataStorage::Ground_PhyMat)
      .Field("BALL_VELOCITY_COLORS", &DataStorage::BALL_VELOCITY_COLORS)
      .Field("BALL_VELOCITY_RIM_COLORS", &DataStorage::BALL_VELOCITY_RIM_COLORS)
      .Field("Ball_Velocity", &DataStorage::Ball_Velocity)
      .Field("Ball_Mass", &DataStorage::Ball_Mass)
      .Field("Block_Mass", &DataStorage::Block_Mass)
      .Field("currentSpeedIterator", &DataStorage::currentSpeedIterator)
      .Field("Coins", &DataStorage::Coins)
      .Field("BadGuysRemaining", &DataStorage::BadGuysRemaining)
      .Field("GoodGuysRemaining", &DataStorage::GoodGuysRemaining)
      .Field("Balls", &DataStorage::Balls)
      .Field("Lives", &DataStorage::Lives)
      .Field("Undos", &DataStorage::Undos)
      .Field("BadGuysMaxValue", &DataStorage::BadGuysMaxValue)
      .Field("GoodGuysMaxValue", &DataStorage::GoodGuysMaxValue)
      .Field("CopperGuysRemaining", &DataStorage::CopperGuysRemaining)
      .Field("JadeGuysRemaining", &DataStorage::JadeGuysRemaining)
      .Field("CrystalGuysRemaining", &DataStorage::CrystalGuysRemaining)
      .Field("AmbushZombieBonus", &DataStorage::AmbushZombieBonus)
      .Field("TutHeartCount", &DataStorage::TutHeartCount)
      .Field("badGuysCountedRemaining", &DataStorage::badGuysCountedRemaining)
      .Field("HasCopper", &DataStorage::HasCopper)
      .Field("HasJade", &DataStorage::HasJade)
      .Field("HasCrystal", &DataStorage::HasCrystal)
      .Field("massUpdated", &DataStorage::massUpdated)
      .Field("GameWon", &DataStorage::GameWon)
      .Method("DamagePlayer", &DataStorage::DamagePlayer);
}

}  // namespace game
