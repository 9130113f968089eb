/*
 * Renders voice mixes through OpenAL, on the default output or on a loopback device that mixes on
 * request. The two Open functions fill an Impl with device and context, and its destructor also
 * cleans up after a failed opening. PlayVoice takes a source from a pool and starts it, or updates
 * a running one; StopVoice returns it to the pool. Sample buffers are shared between voices and
 * kept per clip until the clip is gone. Calls that touch sources, buffers or the listener first
 * make this back end's context current.
 */
#include "engine/audio/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// How many sources to ask the device for: enough for every voice the
// subsystem lets play at once, plus a margin for stereo clips.
constexpr ALCint kMonoSources = 256;
constexpr ALCint kStereoSources = 16;

bool PathExists(const std::string& p) {
  std::error_code ec;
  return std::filesystem::exists(p, ec);
}

// Whether the default device has any chance of opening. Opening it on a
// machine without sound hardware fails anyway, after the ALSA library has
// printed a screenful of errors.
bool SoundOutputInSight() {
  // Either variable can lead OpenAL Soft to an output without a local sound card, such as a chosen
  // driver or a remote PulseAudio server, so the device checks are skipped.
  if (std::getenv("ALSOFT_DRIVERS") || std::getenv("PULSE_SERVER")) return true;
  if (PathExists("/dev/snd") || PathExists("/dev/dsp")) return true;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
    std::string r = run;
    if (PathExists(r + "/pulse/native") || PathExists(r + "/pipewire-0")) return true;
  }
  return false;
}

// Reading the error also clears it, so this must be called once, right after the failure. A null
// device is used when opening itself failed.
std::string AlcErrorText(ALCdevice* d) {
  ALCenum e = alcGetError(d);
  const ALCchar* s = alcGetString(d, e);
  return s ? s : "unknown error";
}

// One OpenAL source with the settings last written to it; Update compares against them and skips
// calls that would change nothing. A voice's index in Impl::voices is the id callers hold, so
// entries are reused but not erased.
struct DeviceVoice {
  ALuint source = 0;
  std::shared_ptr<AudioClip> clip;  // keeps the buffer's clip alive while the source uses it
  float gain = -1.0f;
  float pitch = -1.0f;
  Vector3 direction{};
  bool loop = false;
  bool running = false;  // played and not held by pitch 0
  bool inUse = false;
};

// The weak pointer lets the cache notice that a clip has died without keeping it alive itself.
struct BufferEntry {
  std::weak_ptr<AudioClip> clip;
  ALuint buffer = 0;
};

}  // namespace

struct OpenALBackend::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  int frequency = 0;
  std::string name;
  std::vector<DeviceVoice> voices;
  // Ids of stopped voices, whose sources still exist and can be used again.
  std::vector<int> freeVoices;
  // Keyed by address, which a later clip may reuse; BufferFor therefore checks the weak pointer as
  // well.
  std::unordered_map<const AudioClip*, BufferEntry> buffers;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  // These two stay null when the extension is absent; updates then apply one by one.
  LPALDEFERUPDATESSOFT deferUpdates = nullptr;
  LPALPROCESSUPDATESSOFT processUpdates = nullptr;
  bool warnedOutOfSources = false;

  // Order matters: OpenAL refuses to delete a buffer still attached to a source, and sources and
  // buffers need their context, which must go before the device is closed. Members still null or
  // empty after a failed opening are skipped.
  ~Impl() {
    MakeCurrent();
    for (auto& v : voices) {
      if (!v.source) continue;
      alSourceStop(v.source);
      alSourcei(v.source, AL_BUFFER, 0);
      alDeleteSources(1, &v.source);
    }
    for (auto& [clip, b] : buffers) alDeleteBuffers(1, &b.buffer);
    if (context) {
      // A context that is still current cannot be destroyed, so it is released first; another back
      // end's current context is left alone.
      if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  // Two back ends may be open at once (a test's loopback beside a world's
  // device), so each call makes sure its own context is the current one.
  void MakeCurrent() const {
    if (context && alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  // On failure whatever was created stays in the Impl, and its destructor frees it.
  bool CreateContext(const ALCint* attrs, std::string& error) {
    context = alcCreateContext(device, attrs);
    if (!context || !alcMakeContextCurrent(context)) {
      error = "could not create an OpenAL context (" + AlcErrorText(device) + ")";
      return false;
    }
    // The engine attenuates; the device only pans.
    alDistanceModel(AL_NONE);
    if (alIsExtensionPresent("AL_SOFT_deferred_updates")) {
      deferUpdates = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
      processUpdates = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
    }
    // Asks for the rate in use, which may differ from a requested one.
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    frequency = rate;
    return true;
  }

  // Uploads a clip on its first use and returns the same buffer afterwards, so many voices can
  // share one copy. The entry counts only if its weak pointer still locks to this very clip.
  ALuint BufferFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = buffers.find(clip.get());
    if (it != buffers.end() && it->second.clip.lock() == clip) return it->second.buffer;
    if (it != buffers.end()) {  // a freed clip's buffer, at a reused address
      alDeleteBuffers(1, &it->second.buffer);
      buffers.erase(it);
    }
    BufferEntry e;
    e.clip = clip;
    alGenBuffers(1, &e.buffer);
    ALenum format = clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    // The size is in bytes: 100 stereo frames are 200 samples, so 400 bytes.
    alBufferData(e.buffer, format, clip->data().data(), static_cast<ALsizei>(clip->data().size() * sizeof(int16_t)),
                 clip->frequency());
    buffers.emplace(clip.get(), e);
    return e.buffer;
  }

  // Buffers whose clip nobody holds any more (no device voice holds it either).
  void DropUnusedBuffers() {
    for (auto it = buffers.begin(); it != buffers.end();) {
      if (it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.buffer);
        // erase returns the next entry, so the iterator advances only in the other branch.
        it = buffers.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Prefers a stopped voice's source and generates a new one only when none is free. Returns -1
  // when the device refuses; the warning is logged once per back end.
  int AcquireVoice() {
    if (!freeVoices.empty()) {
      int id = freeVoices.back();
      freeVoices.pop_back();
      return id;
    }
    DeviceVoice v;
    // Clears any older error, which would otherwise be taken for a failure of alGenSources.
    alGetError();
    alGenSources(1, &v.source);
    if (alGetError() != AL_NO_ERROR) {
      if (!warnedOutOfSources) Log::Warning("Audio: the OpenAL device has no more sources; some sounds are not heard");
      warnedOutOfSources = true;
      return -1;
    }
    // The position is relative to the listener, so a direction can be written as the position
    // itself, and zero lies at the listener's own place.
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.0f);
    voices.push_back(v);
    return static_cast<int>(voices.size()) - 1;
  }

  static void SetDirection(ALuint src, Vector3 d) {
    // OpenAL is right-handed with -Z ahead; the engine is left-handed with +Z ahead.
    alSource3f(src, AL_POSITION, d.x, d.y, -d.z);
  }

  // Prepares a new or reused source. The remembered values are set to ones the mix cannot match,
  // because a reused source still carries its last sound's settings. With them differing, Update
  // writes loop, gain and direction, and pitch if it is above 0.
  void Start(DeviceVoice& v, const VoiceMix& mix) {
    v.clip = mix.clip;
    // The buffer must be attached before Update sets the offset, which is measured within it.
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(BufferFor(mix.clip)));
    v.inUse = true;
    v.running = false;
    v.gain = v.pitch = -1.0f;
    // The opposite of the wanted value makes Update see a change.
    v.loop = !mix.loop;
    v.direction = Vector3{2, 2, 2};  // differs from any unit direction: forces the first write
    Update(v, mix, true);
  }

  // Writes what changed, then seeks if asked, then plays or pauses. Seeking comes before playing
  // so that a new voice starts at its offset rather than at the beginning.
  void Update(DeviceVoice& v, const VoiceMix& mix, bool seek) {
    if (mix.loop != v.loop) alSourcei(v.source, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
    if (mix.gain != v.gain) alSourcef(v.source, AL_GAIN, std::max(mix.gain, 0.0f));
    if (mix.pitch > 0.0f && mix.pitch != v.pitch) alSourcef(v.source, AL_PITCH, mix.pitch);
    if (!(mix.direction == v.direction)) SetDirection(v.source, mix.direction);
    v.loop = mix.loop;
    v.gain = mix.gain;
    v.direction = mix.direction;
    if (seek) {
      double len = v.clip->length();
      // Stays at or before the last frame, since OpenAL rejects an offset past the end. For a
      // one-second clip at 44100 Hz, 1.0 becomes about 0.99998.
      double off = std::clamp(mix.offset, 0.0, std::max(0.0, len - 1.0 / v.clip->frequency()));
      alSourcef(v.source, AL_SEC_OFFSET, static_cast<ALfloat>(off));
    }
    // Pitch 0 would repeat one sample for ever; the voice is held paused instead.
    bool run = mix.pitch > 0.0f;
    // Acts only when the wanted state changes, since alSourcePlay on a playing source restarts it;
    // on a paused one it resumes. A non-looping source that has played out keeps running set, so
    // later updates do not repeat it.
    if (run && !v.running) alSourcePlay(v.source);
    if (!run && v.running) alSourcePause(v.source);
    v.running = run;
    if (run) v.pitch = mix.pitch;
  }
};

OpenALBackend::OpenALBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
OpenALBackend::~OpenALBackend() = default;

std::unique_ptr<OpenALBackend> OpenALBackend::OpenDevice(std::string& error) {
  if (!SoundOutputInSight()) {
    error = "no sound card or sound server found";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->device = alcOpenDevice(nullptr);
  if (!impl->device) {
    error = "the default OpenAL device did not open (" + AlcErrorText(nullptr) + ")";
    return nullptr;
  }
  const ALCchar* n = nullptr;
  // With this extension the name is that of the actual output; the plain specifier is the
  // fallback.
  if (alcIsExtensionPresent(impl->device, "ALC_ENUMERATE_ALL_EXT"))
    n = alcGetString(impl->device, ALC_ALL_DEVICES_SPECIFIER);
  if (!n) n = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
  impl->name = n ? n : "default";
  // OpenAL reads pairs of key and value up to the closing 0.
  const ALCint attrs[] = {ALC_MONO_SOURCES, kMonoSources, ALC_STEREO_SOURCES, kStereoSources, 0};
  if (!impl->CreateContext(attrs, error)) return nullptr;
  return std::unique_ptr<OpenALBackend>(new OpenALBackend(std::move(impl)));
}

std::unique_ptr<OpenALBackend> OpenALBackend::OpenLoopback(std::string& error, int frequency) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "OpenAL has no loopback device (ALC_SOFT_loopback missing)";
    return nullptr;
  }
  // Extension functions have to be looked up by name at run time. They are fetched without a
  // device because the first of them is what opens it.
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto formatSupported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto impl = std::make_unique<Impl>();
  impl->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  impl->device = openLoopback ? openLoopback(nullptr) : nullptr;
  if (!impl->device || !impl->renderSamples) {
    error = "the OpenAL loopback device did not open";
    return nullptr;
  }
  // Checked before the context is made, since creating one with an unsupported format would fail
  // with a less telling error.
  if (formatSupported && !formatSupported(impl->device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    error = "the OpenAL loopback device cannot mix stereo float at " + std::to_string(frequency) + " Hz";
    return nullptr;
  }
  impl->loopback = true;
  impl->name = "OpenAL loopback";
  // Plain stereo panning (no HRTF), so that left and right levels mean what they say.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                          ALC_STEREO_SOFT,
                          ALC_FORMAT_TYPE_SOFT,
                          ALC_FLOAT_SOFT,
                          ALC_FREQUENCY,
                          frequency,
                          ALC_HRTF_SOFT,
                          ALC_FALSE,
                          ALC_MONO_SOURCES,
                          kMonoSources,
                          ALC_STEREO_SOURCES,
                          kStereoSources,
                          0};
  if (!impl->CreateContext(attrs, error)) return nullptr;
  return std::unique_ptr<OpenALBackend>(new OpenALBackend(std::move(impl)));
}

AudioBackendKind OpenALBackend::kind() const {
  return impl_->loopback ? AudioBackendKind::Loopback : AudioBackendKind::Device;
}

std::string OpenALBackend::description() const {
  if (impl_->loopback) return "OpenAL loopback device at " + std::to_string(impl_->frequency) + " Hz";
  return "OpenAL device '" + impl_->name + "' at " + std::to_string(impl_->frequency) + " Hz";
}

// Unused buffers are dropped before the frame's voices are updated. Once updates are deferred,
// EndUpdate must follow, or the changes stay held back.
void OpenALBackend::BeginUpdate() {
  impl_->MakeCurrent();
  impl_->DropUnusedBuffers();
  if (impl_->deferUpdates) impl_->deferUpdates();
}

void OpenALBackend::EndUpdate() {
  impl_->MakeCurrent();
  if (impl_->processUpdates) impl_->processUpdates();
}

// A new voice starts at mix.offset whatever mix.seek says; a running one moves there only when
// seek is set. An id beyond the pool throws std::out_of_range.
int OpenALBackend::PlayVoice(int deviceVoice, const VoiceMix& mix) {
  if (!mix.clip) return -1;
  impl_->MakeCurrent();
  if (deviceVoice < 0) {
    deviceVoice = impl_->AcquireVoice();
    if (deviceVoice < 0) return -1;
    impl_->Start(impl_->voices[static_cast<size_t>(deviceVoice)], mix);
    return deviceVoice;
  }
  impl_->Update(impl_->voices.at(static_cast<size_t>(deviceVoice)), mix, mix.seek);
  return deviceVoice;
}

void OpenALBackend::StopVoice(int deviceVoice) {
  if (deviceVoice < 0 || static_cast<size_t>(deviceVoice) >= impl_->voices.size()) return;
  DeviceVoice& v = impl_->voices[static_cast<size_t>(deviceVoice)];
  // Stopping twice must not put the id in freeVoices twice, or two sounds would later share one
  // source.
  if (!v.inUse) return;
  impl_->MakeCurrent();
  alSourceStop(v.source);
  // Detaching the buffer and releasing the clip go together: once nobody else holds the clip,
  // DropUnusedBuffers deletes the buffer, which must not be attached by then.
  alSourcei(v.source, AL_BUFFER, 0);
  v.clip.reset();
  v.inUse = false;
  v.running = false;
  impl_->freeVoices.push_back(deviceVoice);
}

void OpenALBackend::SetListenerGain(float gain) {
  impl_->MakeCurrent();
  alListenerf(AL_GAIN, std::max(gain, 0.0f));
}

// Mixes the next frames as interleaved stereo floats, so out needs room for two values per frame:
// 512 frames fill 1024 floats. On an output device, or with no frames asked for, out is left
// untouched.
void OpenALBackend::Render(float* out, int frames) {
  if (!impl_->loopback || frames <= 0) return;
  impl_->MakeCurrent();
  impl_->renderSamples(impl_->device, out, frames);
}

int OpenALBackend::frequency() const { return impl_->frequency; }

// Counts voices started and not yet stopped, including ones held at pitch 0 or already played out.
int OpenALBackend::activeVoices() const {
  return static_cast<int>(
      std::count_if(impl_->voices.begin(), impl_->voices.end(), [](const DeviceVoice& v) { return v.inUse; }));
}

}  // namespace engine
