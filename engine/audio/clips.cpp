/*
 * Renders the game's sounds from a table of recipes instead of loading recordings. A name finds
 * its recipe, and SynthesiseClip computes one sample at a time from the recipe's shape,
 * frequencies and length, then applies gain. Envelopes soften starts and ends, and the noise
 * shapes share a low-pass filter whose state runs on from sample to sample.
 */
#include "engine/audio/clips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/audio.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

// Loops (trim, sprite, mascara, music) last a whole number of their cycles.
constexpr std::array<ClipRecipe, 18> kClips{{
    {"trim", 1.0f, ClipShape::Buzz, 120, 6, 0, 0.35f},
    {"sprite", 1.0f, ClipShape::Hiss, 6000, 0, 0, 0.3f},
    {"mascara", 1.2f, ClipShape::Hiss, 1200, 0, 0, 0.35f},
    {"navaja", 0.25f, ClipShape::Noise, 5000, 0, 0, 0.45f},
    {"pinza", 0.08f, ClipShape::Tone, 2200, 0, 0, 0.4f},
    {"buttonTap", 0.08f, ClipShape::Tone, 880, 0, 0, 0.5f},
    {"buttonReward", 0.3f, ClipShape::Sweep, 600, 1200, 0, 0.45f},
    {"gameStart", 0.6f, ClipShape::Notes, 523.25f, 659.25f, 783.99f, 0.45f},
    {"objectiveCompleted", 0.45f, ClipShape::Notes, 659.25f, 783.99f, 1046.5f, 0.45f},
    {"successPopup", 0.35f, ClipShape::Sweep, 400, 900, 0, 0.45f},
    {"successStar", 0.5f, ClipShape::Notes, 1046.5f, 1318.5f, 1568.0f, 0.4f},
    {"screenBonus", 0.7f, ClipShape::Notes, 523.25f, 783.99f, 1046.5f, 0.45f},
    {"instagramScreen", 0.3f, ClipShape::Sweep, 900, 600, 0, 0.4f},
    {"takePic", 0.18f, ClipShape::Noise, 8000, 0, 0, 0.5f},
    {"takeCash", 0.12f, ClipShape::Noise, 2500, 0, 0, 0.45f},
    {"putCash", 0.2f, ClipShape::Notes, 1568.0f, 2093.0f, 2093.0f, 0.4f},
    {"refuseCash", 0.25f, ClipShape::Sweep, 330, 160, 0, 0.45f},
    {"music", 8.0f, ClipShape::Melody, 0, 0, 0, 0.3f},
}};

// A small deterministic noise source, so every run renders the same samples.
struct Noise {
  // The seed must not be 0: the shifts and xors below would then return 0 for ever.
  uint32_t s = 0x9E3779B9u;
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Maps the 32-bit state to the range -1 to 1.
    return static_cast<float>(s) / 2147483648.0f - 1.0f;
  }
};

// Rises over 5 ms, or a tenth of a shorter length, to avoid a click. It then falls exponentially
// to under 1% at len.
float Decay(float t, float len) {
  const float attack = std::min(0.005f, len * 0.1f);
  if (t < attack) return t / attack;
  return std::exp(-5.0f * (t - attack) / len);
}

// Zero at both ends of a note so notes follow each other without clicks.
float NoteWindow(float t, float len) {
  const float edge = std::min(0.01f, len * 0.25f);
  if (t < edge) return t / edge;
  if (t > len - edge) return std::max(0.0f, (len - t) / edge);
  return 1.0f;
}

}  // namespace

std::span<const ClipRecipe> ClipTable() { return kClips; }

const ClipRecipe* FindClipRecipe(std::string_view name) {
  for (const ClipRecipe& c : kClips)
    if (name == c.name) return &c;
  return nullptr;
}

float AudioClipLength(std::string_view clip) {
  const ClipRecipe* r = FindClipRecipe(clip);
  // An unknown name counts as one second, so the caller still gets a usable duration.
  return r ? r->seconds : 1.0f;
}

std::vector<float> SynthesiseClip(const ClipRecipe& r, int sampleRate) {
  // At 44100 samples a second, a clip of 0.08 s has 3528 samples. The rate must be positive.
  const size_t n = static_cast<size_t>(std::lround(r.seconds * static_cast<float>(sampleRate)));
  std::vector<float> out(n, 0.0f);
  const float dt = 1.0f / static_cast<float>(sampleRate);
  Noise noise;
  float low = 0;  // one-pole low-pass state
  // The share of the gap to the new noise value that the filter closes per sample. 8000 Hz at a
  // rate of 44100 gives about 1.14, clamped to 1, which lets the noise through unfiltered; a
  // larger factor would overshoot.
  const float corner = std::clamp(r.hz * 2 * kPi * dt, 0.0f, 1.0f);
  float phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) * dt;
    float v = 0;
    switch (r.shape) {
      case ClipShape::Tone:
        v = std::sin(2 * kPi * r.hz * t) * Decay(t, r.seconds);
        break;
      case ClipShape::Sweep: {
        const float f = r.hz + (r.hz2 - r.hz) * (t / r.seconds);
        // The phase is summed because the frequency changes. Using sin(2πft) directly would end a
        // sweep from 600 to 1200 Hz at a pitch of 1800.
        phase += 2 * kPi * f * dt;
        v = std::sin(phase) * Decay(t, r.seconds * 1.5f) * NoteWindow(t, r.seconds);
        break;
      }
      case ClipShape::Noise:
        low += corner * (noise.Next() - low);
        v = low * 2.0f * Decay(t, r.seconds);
        break;
      case ClipShape::Buzz: {
        // The tanh flattens the tops of the sine, which adds the harmonics of a buzz; the wobble
        // then moves its level between 0.6 and 1.
        const float hum = std::tanh(3.0f * std::sin(2 * kPi * r.hz * t));
        const float wobble = 0.8f + 0.2f * std::sin(2 * kPi * r.hz2 * t);
        v = hum * wobble;
        break;
      }
      case ClipShape::Hiss:
        low += corner * (noise.Next() - low);
        // The raised cosine is 0 at both ends and 1 in the middle, so the loop joins in silence.
        v = low * 2.0f * (0.5f - 0.5f * std::cos(2 * kPi * t / r.seconds));
        break;
      case ClipShape::Notes: {
        const float len = r.seconds / 3;
        // The min keeps rounding near the end of the clip from selecting a fourth note.
        const int k = std::min(2, static_cast<int>(t / len));
        const float f = k == 0 ? r.hz : (k == 1 ? r.hz2 : r.hz3);
        const float local = t - static_cast<float>(k) * len;
        v = std::sin(2 * kPi * f * local) * Decay(local, len * 1.5f) * NoteWindow(local, len);
        break;
      }
      case ClipShape::Melody: {
        // Sixteen half-second notes of a major pentatonic tune, with a soft fifth under it.
        static constexpr float kTune[16] = {392.0f, 440.0f, 523.25f, 587.33f, 523.25f, 440.0f,
                                            392.0f, 329.63f, 293.66f, 329.63f, 392.0f, 440.0f,
                                            392.0f, 329.63f, 293.66f, 261.63f};
        const float len = r.seconds / 16;
        // In the 8-second clip each note lasts 0.5 s: t = 3.2 gives note 6, 0.2 s into it.
        const int k = std::min(15, static_cast<int>(t / len));
        const float local = t - static_cast<float>(k) * len;
        const float env = Decay(local, len * 2) * NoteWindow(local, len);
        v = (std::sin(2 * kPi * kTune[k] * local) + 0.3f * std::sin(2 * kPi * kTune[k] * 1.5f * local)) *
            env * 0.8f;
        break;
      }
    }
    out[i] = std::clamp(v * r.gain, -1.0f, 1.0f);
  }
  return out;
}

}  // namespace eng
