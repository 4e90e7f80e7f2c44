// The window's sound: an SDL audio device pulling frames from the game's mixer (SoftMixer).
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

#include "backends/audio/soft_mixer.h"

namespace eng {

class SdlAudioBackend : public SoftMixer {
 public:
  SdlAudioBackend() = default;
  ~SdlAudioBackend() override;

  // Opens the default device, or SDL's dummy driver when there is none. False only when even
  // the dummy driver cannot run (sources then keep playing as far as the game can tell, in
  // silence, until stopped). Voices started before it opens play once it has.
  bool Open();
  void Close();
  bool isOpen() const { return device_ != 0; }
  // The driver in use ("pulseaudio", "alsa", "dummy", ...).
  const std::string& driver() const { return driver_; }

  // Holds the device's callback (tests mix by hand).
  void PauseDevice(bool paused);

 private:
  static void Callback(void* self, unsigned char* stream, int len);

  unsigned device_ = 0;
  std::string driver_;
};

}  // namespace eng
