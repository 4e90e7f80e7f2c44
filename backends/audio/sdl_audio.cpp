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
  // Voices the game started before the device opened are kept: they play from now on.
  if (device_ != 0) Close();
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
  ClearVoices();
}

void SdlAudioBackend::PauseDevice(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioBackend::Callback(void* self, unsigned char* stream, int len) {
  static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<float*>(stream),
                                           len / static_cast<int>(2 * sizeof(float)));
}

}  // namespace eng
