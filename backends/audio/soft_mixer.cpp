/*
 * Keeps a list of playing voices that game calls add to and remove from, and sums them into
 * interleaved stereo when a device asks for frames. Samples are found or synthesised before the
 * lock is taken, so that slow work does not hold up Mix. Voices share the cached samples and
 * differ only in position, looping and scale.
 */
#include "backends/audio/soft_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/clips.h"

namespace eng {

void SoftMixer::ClearVoices() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

SoftMixer::Samples SoftMixer::ClipSamples(std::string_view clip) {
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
    // At 48000 Hz a length of 0.5 s gives 24000 samples. A length shorter than the blip cuts it,
    // and zero or less leaves no samples, so no voice is queued.
    pcm.resize(static_cast<size_t>(std::max(0.0f, AudioClipLength(clip)) * rate_), 0.0f);
  }
  auto s = std::make_shared<const std::vector<float>>(std::move(pcm));
  clips_.emplace(std::string(clip), s);
  return s;
}

void SoftMixer::Play(AudioSourceId source, std::string_view clip, bool loop, float volume) {
  Samples s = clip.empty() ? nullptr : ClipSamples(clip);
  std::lock_guard lock(mutex_);
  volumes_[source] = volume;
  // This runs for an empty clip too, which silences the main voice; one-shots play on.
  std::erase_if(voices_, [&](const Voice& v) { return v.main && v.source == source; });
  if (s && !s->empty()) voices_.push_back({source, std::move(s), 0, loop, true, 1});
}

void SoftMixer::PlayOneShot(AudioSourceId source, std::string_view clip, float volume,
                                  float volumeScale) {
  if (clip.empty()) return;
  Samples s = ClipSamples(clip);
  std::lock_guard lock(mutex_);
  // Volume belongs to the source, so this also changes its voices already playing; volumeScale
  // stays with the new one.
  volumes_[source] = volume;
  if (!s->empty()) voices_.push_back({source, std::move(s), 0, false, false, volumeScale});
}

void SoftMixer::Stop(AudioSourceId source) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.source == source; });
}

void SoftMixer::SetVolume(AudioSourceId source, float volume) {
  std::lock_guard lock(mutex_);
  volumes_[source] = volume;
}

bool SoftMixer::IsPlaying(AudioSourceId source) const {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.main && v.source == source; });
}

int SoftMixer::OneShotsPlaying(AudioSourceId source) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [&](const Voice& v) { return !v.main && v.source == source; }));
}

void SoftMixer::SetMasterVolume(float v) {
  std::lock_guard lock(mutex_);
  master_ = std::clamp(v, 0.0f, 1.0f);
}

void SoftMixer::Mix(float* out, int frames) {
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
        // Callers never queue empty samples, so index 0 is valid after the rewind.
        v.pos = 0;
      }
      const float s = pcm[v.pos++] * gain;
      out[2 * f] += s;
      out[2 * f + 1] += s;
    }
    // A voice that finishes exactly on the block's end goes now, so IsPlaying does not report it
    // until the next block.
    if (ended || (!v.loop && v.pos >= pcm.size())) {
      // The last voice fills the gap and i stays put, so that voice is still mixed in this block.
      voices_[i] = std::move(voices_.back());
      voices_.pop_back();
    } else {
      ++i;
    }
  }
  // Many overlapping one-shots must not crackle: a soft knee instead of a hard clip.
  for (int i = 0; i < frames * 2; ++i) {
    const float x = out[i];
    // The curve joins at 0.8 and levels off at 1: a sum of 1.0 comes out near 0.952.
    out[i] = std::abs(x) < 0.8f ? x : std::copysign(0.8f + 0.2f * std::tanh((std::abs(x) - 0.8f) / 0.2f), x);
  }
}

}  // namespace eng
