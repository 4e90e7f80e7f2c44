#include "backends/audio/sdl_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/clips.h"
#include "platform/log.h"

namespace eng {

SdlAudioBackend::~SdlAudioBackend() { Close(); }

namespace {

// Whether this machine shows any way to make a sound: a sound server's socket or a sound card.
// Opening a real driver where there is none costs a tenth of a second before the first frame,
// so with no sign of one the game goes straight to silent play.
bool AnySoundOutputInSight() {
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
  std::error_code ec;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
    const std::filesystem::path dir(run);
    if (std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec))
      return true;
  }
  if (std::filesystem::exists("/run/pulse/native", ec)) return true;
  // A card node besides the timer and the sequencer ("controlC0", "pcmC0D0p", ...).
  for (const auto& e : std::filesystem::directory_iterator("/dev/snd", ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("pcm", 0) == 0 || name.rfind("control", 0) == 0) return true;
  }
  return false;
}

}  // namespace

bool SdlAudioBackend::Open() {
  Close();
  if (!AnySoundOutputInSight()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  auto tryOpen = [this]() -> bool {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    rate_ = have.freq;
    return true;
  };
  if (!tryOpen()) {
    // No sound device here: the dummy driver keeps time without making a sound.
    Log(std::string("no sound device (") + SDL_GetError() + "), playing silently");
    // (over any SDL_AUDIODRIVER the user set: that one has just failed)
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!tryOpen()) return false;
  }
  const char* d = SDL_GetCurrentAudioDriver();
  driver_ = d ? d : "";
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioBackend::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  device_ = 0;
  std::lock_guard lock(mutex_);
  voices_.clear();
}

SdlAudioBackend::Samples SdlAudioBackend::ClipSamples(std::string_view clip) {
  auto it = clips_.find(std::string(clip));
  if (it != clips_.end()) return it->second;
  std::vector<float> pcm;
  if (const ClipRecipe* r = FindClipRecipe(clip)) {
    pcm = SynthesiseClip(*r, rate_);
  } else {
    // A clip with no recipe yet: a soft, short blip padded with silence to the length the game
    // expects it to last.
    ClipRecipe blip{"", 0.12f, ClipShape::Tone, 660, 0, 0, 0.25f};
    pcm = SynthesiseClip(blip, rate_);
    pcm.resize(static_cast<size_t>(std::max(0.0f, AudioClipLength(clip)) * rate_), 0.0f);
  }
  auto s = std::make_shared<const std::vector<float>>(std::move(pcm));
  clips_.emplace(std::string(clip), s);
  return s;
}

void SdlAudioBackend::Play(AudioSourceId source, std::string_view clip, bool loop, float volume) {
  Samples s = clip.empty() ? nullptr : ClipSamples(clip);
  std::lock_guard lock(mutex_);
  volumes_[source] = volume;
  std::erase_if(voices_, [&](const Voice& v) { return v.main && v.source == source; });
  if (s && !s->empty()) voices_.push_back({source, std::move(s), 0, loop, true, 1});
}

void SdlAudioBackend::PlayOneShot(AudioSourceId source, std::string_view clip, float volume,
                                  float volumeScale) {
  if (clip.empty()) return;
  Samples s = ClipSamples(clip);
  std::lock_guard lock(mutex_);
  volumes_[source] = volume;
  if (!s->empty()) voices_.push_back({source, std::move(s), 0, false, false, volumeScale});
}

void SdlAudioBackend::Stop(AudioSourceId source) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.source == source; });
}

void SdlAudioBackend::SetVolume(AudioSourceId source, float volume) {
  std::lock_guard lock(mutex_);
  volumes_[source] = volume;
}

bool SdlAudioBackend::IsPlaying(AudioSourceId source) const {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.main && v.source == source; });
}

int SdlAudioBackend::OneShotsPlaying(AudioSourceId source) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [&](const Voice& v) { return !v.main && v.source == source; }));
}

void SdlAudioBackend::PauseDevice(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioBackend::SetMasterVolume(float v) {
  std::lock_guard lock(mutex_);
  master_ = std::clamp(v, 0.0f, 1.0f);
}

void SdlAudioBackend::Mix(float* out, int frames) {
  std::fill(out, out + frames * 2, 0.0f);
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < voices_.size();) {
    Voice& v = voices_[i];
    auto vol = volumes_.find(v.source);
    const float gain = master_ * v.scale * (vol == volumes_.end() ? 1.0f : vol->second);
    const std::vector<float>& pcm = *v.samples;
    bool ended = false;
    for (int f = 0; f < frames; ++f) {
      if (v.pos >= pcm.size()) {
        if (!v.loop) {
          ended = true;
          break;
        }
        v.pos = 0;
      }
      const float s = pcm[v.pos++] * gain;
      out[2 * f] += s;
      out[2 * f + 1] += s;
    }
    if (ended || (!v.loop && v.pos >= pcm.size())) {
      voices_[i] = std::move(voices_.back());
      voices_.pop_back();
    } else {
      ++i;
    }
  }
  // Many overlapping one-shots must not crackle: a soft knee instead of a hard clip.
  for (int i = 0; i < frames * 2; ++i) {
    const float x = out[i];
    out[i] = std::abs(x) < 0.8f ? x : std::copysign(0.8f + 0.2f * std::tanh((std::abs(x) - 0.8f) / 0.2f), x);
  }
}

void SdlAudioBackend::Callback(void* self, unsigned char* stream, int len) {
  static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<float*>(stream),
                                           len / static_cast<int>(2 * sizeof(float)));
}

}  // namespace eng
