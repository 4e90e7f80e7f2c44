// The game's own sound mixer: every source's voices (one main voice per source, looping or
// not, plus any number of overlapping one-shots), each at its source's volume, mixed into
// stereo float frames. Clips are synthesised from the clip table the first time they are
// played. A device backend (SDL's audio device, the browser's audio) pulls frames with Mix,
// from its own thread if it has one: the voices are kept under a lock.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/mixer.h"

namespace eng {

class SoftMixer : public AudioBackend {
 public:
  void Play(AudioSourceId source, std::string_view clip, bool loop, float volume) override;
  void PlayOneShot(AudioSourceId source, std::string_view clip, float volume,
                   float volumeScale) override;
  void Stop(AudioSourceId source) override;
  void SetVolume(AudioSourceId source, float volume) override;
  bool IsPlaying(AudioSourceId source) const override;
  int OneShotsPlaying(AudioSourceId source) const override;

  // Mixes `frames` stereo frames into `out` (the device pulls; tests call it directly).
  void Mix(float* out, int frames);
  void SetMasterVolume(float v);
  int sampleRate() const { return rate_; }

 protected:
  // Forgets every voice (the device closed).
  void ClearVoices();
  int rate_ = 48000;

 private:
  using Samples = std::shared_ptr<const std::vector<float>>;
  struct Voice {
    AudioSourceId source;
    Samples samples;
    size_t pos = 0;
    bool loop = false;
    bool main = false;
    float scale = 1;
  };
  Samples ClipSamples(std::string_view clip);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::unordered_map<AudioSourceId, float> volumes_;
  std::unordered_map<std::string, Samples> clips_;  // game thread only
  float master_ = 0.8f;
};

}  // namespace eng
