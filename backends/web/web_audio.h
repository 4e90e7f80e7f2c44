// The page's sound: the game's mixer streamed to the browser's Web Audio through the OpenAL
// layer that comes with the web toolchain. Each frame the page tops up a short queue of
// buffers (about a tenth of a second ahead), so sound follows the game without a thread.
// Browsers start audio only after a user gesture; until then the queue simply waits.
#pragma once

#include <vector>

#include "backends/audio/soft_mixer.h"

namespace eng {

class WebAudioBackend : public SoftMixer {
 public:
  ~WebAudioBackend() override;
  bool Open();
  void Close();
  // Refills the buffers the browser has played. Once a frame.
  void Pump();

 private:
  static constexpr int kBuffers = 4;
  static constexpr int kFramesPerBuffer = 1024;
  void* device_ = nullptr;
  void* context_ = nullptr;
  unsigned source_ = 0;
  unsigned buffers_[kBuffers] = {};
  std::vector<float> mix_;
  std::vector<short> pcm_;
};

}  // namespace eng
