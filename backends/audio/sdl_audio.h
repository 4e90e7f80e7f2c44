// The window's sound: an SDL audio device mixing every source's voices (one main voice per
// source, looping or not, plus any number of overlapping one-shots), each at its source's
// volume. Clips are synthesised from the clip table the first time they are played.
//
// With no sound device the program switches SDL to its dummy driver, whose callback runs in
// real time: voices still end by their lengths, and the game never fails for lack of sound.
// Voices end as the device plays them, so the game thread asks the mixer (under its lock)
// whether a source still plays.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/mixer.h"

namespace eng {

class SdlAudioBackend : public AudioBackend {
 public:
  SdlAudioBackend() = default;
  ~SdlAudioBackend() override;

  // Opens the default device, or SDL's dummy driver when there is none. False only when even
  // the dummy driver cannot run (sources then keep playing as far as the game can tell, in
  // silence, until stopped).
  bool Open();
  void Close();
  bool isOpen() const { return device_ != 0; }
  // The driver in use ("pulseaudio", "alsa", "dummy", ...).
  const std::string& driver() const { return driver_; }
  int sampleRate() const { return rate_; }

  void Play(AudioSourceId source, std::string_view clip, bool loop, float volume) override;
  void PlayOneShot(AudioSourceId source, std::string_view clip, float volume,
                   float volumeScale) override;
  void Stop(AudioSourceId source) override;
  void SetVolume(AudioSourceId source, float volume) override;
  bool IsPlaying(AudioSourceId source) const override;
  int OneShotsPlaying(AudioSourceId source) const override;

  // Mixes `frames` stereo frames into `out` (the device callback; tests call it directly).
  void Mix(float* out, int frames);
  void SetMasterVolume(float v);
  // Holds the device's callback (tests mix by hand).
  void PauseDevice(bool paused);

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
  static void Callback(void* self, unsigned char* stream, int len);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::unordered_map<AudioSourceId, float> volumes_;
  std::unordered_map<std::string, Samples> clips_;  // game thread only
  float master_ = 0.8f;
  unsigned device_ = 0;
  int rate_ = 48000;
  std::string driver_;
};

}  // namespace eng
