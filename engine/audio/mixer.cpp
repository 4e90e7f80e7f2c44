/*
 * Routes audio calls to the installed backend and implements the silent one, which makes no sound
 * but tracks, per source, the voices that would still be playing. Play and PlayOneShot start
 * voices with the length AudioClipLength reports and log each start. At the Input stage the module
 * passes the frame's delta to Advance, which counts those lengths down and drops the voices that
 * run out. The queries only look sources up, so asking about an unknown one creates no entry.
 */
#include "engine/audio/mixer.h"

#include <algorithm>

#include "platform/audio.h"

namespace eng {

namespace {
// Not owned: a backend set here must stay alive until it is replaced or cleared with nullptr.
AudioBackend* g_backend = nullptr;
// A clip ends when less than this is left: keeps float rounding from adding a frame.
constexpr float kEndSlack = 1e-5f;
}  // namespace

NullAudioBackend& DefaultNullAudioBackend() {
  static NullAudioBackend backend;
  return backend;
}

AudioBackend& CurrentAudioBackend() { return g_backend ? *g_backend : DefaultNullAudioBackend(); }
void SetAudioBackend(AudioBackend* backend) { g_backend = backend; }

// ---- null backend

void NullAudioBackend::Play(AudioSourceId source, std::string_view clip, bool loop, float volume) {
  SourceState& s = sources_[source];
  s.volume = volume;
  // An empty name still takes over the volume, but ends the main voice and logs nothing.
  s.hasMain = !clip.empty();
  if (!s.hasMain) return;
  // A whole new Voice, so replaying the same clip restarts its countdown; one-shots already
  // running are left alone.
  s.main = Voice{std::string(clip), loop, AudioClipLength(clip), 1};
  history_.push_back({source, std::string(clip), false, volume});
}

void NullAudioBackend::PlayOneShot(AudioSourceId source, std::string_view clip, float volume,
                                   float volumeScale) {
  if (clip.empty()) return;
  SourceState& s = sources_[source];
  s.volume = volume;
  s.oneShots.push_back(Voice{std::string(clip), false, AudioClipLength(clip), volumeScale});
  // The log holds the product at start time, 0.5 × 0.4 = 0.2 for example; a later SetVolume
  // doesn't change it.
  history_.push_back({source, std::string(clip), true, volume * volumeScale});
}

void NullAudioBackend::Stop(AudioSourceId source) {
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  it->second.hasMain = false;
  it->second.oneShots.clear();
}

void NullAudioBackend::SetVolume(AudioSourceId source, float volume) { sources_[source].volume = volume; }

bool NullAudioBackend::IsPlaying(AudioSourceId source) const {
  auto it = sources_.find(source);
  return it != sources_.end() && it->second.hasMain;
}

int NullAudioBackend::OneShotsPlaying(AudioSourceId source) const {
  auto it = sources_.find(source);
  return it == sources_.end() ? 0 : static_cast<int>(it->second.oneShots.size());
}

std::string NullAudioBackend::MainClip(AudioSourceId source) const {
  auto it = sources_.find(source);
  return it != sources_.end() && it->second.hasMain ? it->second.main.clip : std::string();
}

float NullAudioBackend::Volume(AudioSourceId source) const {
  auto it = sources_.find(source);
  return it == sources_.end() ? 1.0f : it->second.volume;
}

bool NullAudioBackend::MainLoops(AudioSourceId source) const {
  auto it = sources_.find(source);
  return it != sources_.end() && it->second.hasMain && it->second.main.loop;
}

void NullAudioBackend::Advance(float dt) {
  for (auto& [id, s] : sources_) {
    // Looping voices aren't counted down, so they last until Stop, another Play or Reset.
    if (s.hasMain && !s.main.loop) {
      s.main.left -= dt;
      if (s.main.left <= kEndSlack) s.hasMain = false;
    }
    for (Voice& v : s.oneShots) v.left -= dt;
    std::erase_if(s.oneShots, [](const Voice& v) { return v.left <= kEndSlack; });
  }
}

void NullAudioBackend::Reset() {
  sources_.clear();
  history_.clear();
}

// ---- module

void AudioModule::RunStage(FrameStage stage) {
  if (stage == FrameStage::Input) CurrentAudioBackend().Advance(world_.deltaTime());
}

}  // namespace eng
