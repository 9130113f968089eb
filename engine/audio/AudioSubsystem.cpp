/*
 * Keeps every sound in a table of reusable slots and works out from game time where each one is
 * and whether it has ended. StartVoice fills a slot and returns its index and generation; later
 * calls resolve that id through Find, which rejects it once the slot has been freed. Render frees
 * ended voices and sends the rest to the back end, so a new voice first reaches the device there,
 * while freeing a voice stops its device voice at once.
 */
#include "engine/audio/AudioSubsystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/audio/Spatial.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

double Now() { return Time::TimeDouble(); }

// Reads the source's loop flag live, so clearing it lets a looping voice run out at the end of its
// clip. One-shots and voices whose source is gone never loop.
bool Loops(const Voice& v) {
  const AudioSource* s = v.source.get();
  return !v.oneShot && s && s->loop;
}

float PitchOf(const Voice& v) {
  const AudioSource* s = v.source.get();
  return s ? s->pitch : 0.0f;
}

}  // namespace

AudioSubsystem::AudioSubsystem() = default;

AudioSubsystem::~AudioSubsystem() {
  // Sources are gone by now (the world frees objects first); the device
  // voices still need stopping before the device closes.
  if (backend_)
    for (Voice& v : voices_)
      if (v.live && v.deviceVoice >= 0) backend_->StopVoice(v.deviceVoice);
}

// ------------------------------------------------------------- back end

void AudioSubsystem::OpenBackend(AudioBackendKind preferred) {
  if (backend_)
    for (Voice& v : voices_)
      if (v.live && v.deviceVoice >= 0) {
        backend_->StopVoice(v.deviceVoice);
        // The id belonged to the old back end. A negative one makes the next Render start the
        // voice afresh on the new back end, at its current position.
        v.deviceVoice = -1;
        v.deviceRefused = false;
      }
  backend_.reset();
  std::string deviceError, loopbackError;
  if (preferred == AudioBackendKind::Device) backend_ = OpenALBackend::OpenDevice(deviceError);
  if (!backend_ && preferred != AudioBackendKind::Null) backend_ = OpenALBackend::OpenLoopback(loopbackError);
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();

  std::string why;
  if (!deviceError.empty()) why = deviceError;
  if (!loopbackError.empty()) why += (why.empty() ? "" : "; ") + loopbackError;
  Log::Info("Audio: " + backend_->description() + (why.empty() ? "" : " (" + why + ")"));
}

AudioBackend& AudioSubsystem::backend() {
  if (!backend_) OpenBackend(AudioBackendKind::Device);
  return *backend_;
}

OpenALBackend* AudioSubsystem::loopback() {
  // The cast relies on OpenALBackend being the only back end that reports the Loopback kind.
  return backend().kind() == AudioBackendKind::Loopback ? static_cast<OpenALBackend*>(backend_.get()) : nullptr;
}

// ------------------------------------------------------------- voices

Voice* AudioSubsystem::Find(VoiceId id) {
  if (!id || id.slot >= voices_.size()) return nullptr;
  Voice& v = voices_[id.slot];
  // A freed slot may already hold another sound; the generation tells the two apart, so an old id
  // can't stop or move it.
  return v.live && v.generation == id.generation ? &v : nullptr;
}

const Voice* AudioSubsystem::Find(VoiceId id) const { return const_cast<AudioSubsystem*>(this)->Find(id); }

// A voice whose source is gone counts as ended, and that test comes first so that callers may use
// the source of any voice that hasn't ended. A looping voice never ends by position.
bool AudioSubsystem::Ended(const Voice& v, double now) const {
  if (!v.source) return true;
  if (Loops(v)) return false;
  return v.Position(now, PitchOf(v)) >= v.clip->length();
}

void AudioSubsystem::Free(uint32_t slot) {
  Voice& v = voices_[slot];
  if (v.deviceVoice >= 0 && backend_) backend_->StopVoice(v.deviceVoice);
  // The generation outlives the reset below and moves on by one, which makes every id handed out
  // for this slot stale. On wrap-around it skips 0 and goes to 1.
  uint32_t generation = v.generation + 1 == 0 ? 1 : v.generation + 1;
  v = Voice{};
  v.generation = generation;
  freeSlots_.push_back(slot);
  --liveVoices_;
}

void AudioSubsystem::FreeEnded(double now) {
  for (uint32_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].live && Ended(voices_[i], now)) Free(i);
}

void AudioSubsystem::MakeRoom() {
  // Voices that ended since the last Render still hold slots; freeing them first may spare a sound
  // that is still playing.
  FreeEnded(Now());
  if (liveVoices_ < kMaxVoices) return;
  int oldest = -1, oldestLooping = -1;
  for (uint32_t i = 0; i < voices_.size(); ++i) {
    const Voice& v = voices_[i];
    if (!v.live) continue;
    // Tracks the lowest sequence number separately for looping and non-looping voices. With a
    // looping voice 5 and non-looping 7 and 9, voice 7 goes; if all loop, the lowest goes. At the
    // cap there are live voices, so one of the two is always found.
    int& best = Loops(v) ? oldestLooping : oldest;
    if (best < 0 || v.sequence < voices_[static_cast<size_t>(best)].sequence) best = static_cast<int>(i);
  }
  Free(static_cast<uint32_t>(oldest >= 0 ? oldest : oldestLooping));
}

VoiceId AudioSubsystem::StartVoice(AudioSource* source, std::shared_ptr<AudioClip> clip, float volumeScale,
                                   bool oneShot, double delay) {
  // Must run before a slot is picked, so that the one it frees is reused. The table grows only
  // when every slot is live, and so never passes kMaxVoices entries. Growing may move the voices,
  // so don't keep a Voice pointer across this call.
  MakeRoom();
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(voices_.size());
    voices_.emplace_back();
  }
  Voice& v = voices_[slot];
  v.live = true;
  v.sequence = nextSequence_++;
  v.source = source;
  v.clip = std::move(clip);
  v.volumeScale = volumeScale;
  v.oneShot = oneShot;
  v.startTime = Now() + std::max(delay, 0.0);
  // Position counts from the start time and not from this call, so a delayed voice doesn't advance
  // while it waits.
  v.anchorTime = v.startTime;
  ++liveVoices_;
  return VoiceId{slot, v.generation};
}

void AudioSubsystem::StopVoice(VoiceId id) {
  if (Find(id)) Free(id.slot);
}

bool AudioSubsystem::IsPlaying(VoiceId id) const {
  const Voice* v = Find(id);
  return v && !Ended(*v, Now());
}

double AudioSubsystem::PositionOf(VoiceId id) const {
  const Voice* v = Find(id);
  if (!v || Ended(*v, Now())) return 0.0;
  double p = v->Position(Now(), PitchOf(*v));
  // Wraps a looping voice: 5.5 s into a 2 s clip reads as 1.5.
  return Loops(*v) ? std::fmod(p, v->clip->length()) : p;
}

void AudioSubsystem::Seek(VoiceId id, double seconds) {
  Voice* v = Find(id);
  if (!v || Ended(*v, Now())) return;
  double now = Now();
  v->anchorPosition = std::clamp(seconds, 0.0, v->clip->length());
  // A voice still waiting keeps its start time and begins from the new position; one already
  // started counts on from now.
  v->anchorTime = std::max(now, v->startTime);
  // Stays set until UpdateVoice next passes the voice to the device.
  v->seekPending = true;
}

// Tests each voice instead of returning liveVoices_, which still counts those that ended since
// they were last swept.
int AudioSubsystem::playingVoices() const {
  double now = Now();
  int n = 0;
  for (const Voice& v : voices_)
    if (v.live && !Ended(v, now)) ++n;
  return n;
}

// ------------------------------------------------------------- listeners

void AudioSubsystem::AddListener(AudioListener* l) {
  // Keeps a listener from being listed twice, and clears out handles to destroyed ones on the way.
  RemoveListener(l);
  listeners_.emplace_back(l);
}

void AudioSubsystem::RemoveListener(AudioListener* l) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [l](const Handle<AudioListener>& h) { return !h || h.get() == l; }),
                   listeners_.end());
}

AudioListener* AudioSubsystem::activeListener() const {
  AudioListener* best = nullptr;
  for (const auto& h : listeners_) {
    AudioListener* l = h.get();
    // Chooses by creation order and not list order, so disabling and enabling a listener doesn't
    // change which one hears.
    if (l && l->isActiveAndEnabled() && (!best || l->creationOrder() < best->creationOrder())) best = l;
  }
  return best;
}

// ------------------------------------------------------------- render phase

void AudioSubsystem::UpdateVoice(Voice& v, double now, const AudioListener* listener) {
  // The source can be used without a check because Render calls this only for voices that haven't
  // ended.
  const AudioSource& s = *v.source;
  // Re-anchor at this frame so that a pitch change applies from here on, and
  // a looping voice's position stays within its clip.
  double pos = v.Position(now, s.pitch);
  if (Loops(v)) pos = std::fmod(pos, v.clip->length());
  // A scheduled voice has its anchor in the future and keeps it. For the rest, 2 s at pitch 1 and
  // then 1 s at pitch 2 gives 2 + 2 = 4 s; without the new anchor, pitch 2 would count for all 3
  // s.
  if (now > v.anchorTime) {
    v.anchorPosition = pos;
    v.anchorTime = now;
  }
  // A refused voice skips the device, but its position has already been advanced above, so it
  // still ends on time.
  if (now < v.startTime || v.deviceRefused) return;

  SpatialMix spatial;
  if (listener) {
    SpatialParams p{s.spatialBlend, s.minDistance, s.maxDistance, s.rolloffMode};
    Transform* lt = listener->transform();
    spatial = Spatialize(p, s.transform()->position(), lt->position(), lt->rotation());
  }
  VoiceMix mix;
  mix.clip = v.clip;
  mix.offset = pos;
  mix.seek = v.seekPending;
  mix.loop = Loops(v);
  // Volume 0.8, scale 1.5 and spatial gain 0.5 give 0.6. The scale has no upper limit, so the
  // product may pass 1.
  mix.gain = std::clamp(s.volume, 0.0f, 1.0f) * std::max(v.volumeScale, 0.0f) * spatial.gain;
  // Position follows scaled game time, so the device rate must too; a time scale of 0 holds the
  // sound.
  mix.pitch = std::max(s.pitch, 0.0f) * Time::TimeScale();
  mix.direction = spatial.direction;
  bool fresh = v.deviceVoice < 0;
  v.deviceVoice = backend_->PlayVoice(v.deviceVoice, mix);
  // Only a refusal at the first attempt sticks, so the sound doesn't break in midway when a device
  // voice comes free later.
  v.deviceRefused = fresh && v.deviceVoice < 0;
  v.seekPending = false;
}

void AudioSubsystem::Render() {
  // Opens the back end if needed; the code below and UpdateVoice use backend_ directly.
  backend();
  double now = Now();
  AudioListener* listener = activeListener();
  if (!listener && liveVoices_ > 0 && !warnedNoListener_) {
    Log::Warning("Audio: no enabled AudioListener in the scene; sounds play but nothing is heard");
    warnedNoListener_ = true;
  }
  if (listener && !warnedManyListeners_ && listeners_.size() > 1) {
    Log::Warning("Audio: more than one AudioListener; only the first one created hears");
    warnedManyListeners_ = true;
  }
  backend_->BeginUpdate();
  backend_->SetListenerGain(listener ? 1.0f : 0.0f);
  // Free resets a slot in place and never shrinks the table, so the loop may free voices as it
  // goes.
  for (uint32_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (!v.live) continue;
    if (Ended(v, now))
      Free(i);
    else
      UpdateVoice(v, now, listener);
  }
  backend_->EndUpdate();
}

}  // namespace engine
