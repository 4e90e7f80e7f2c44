/*
 * Keeps one OpenAL source fed from the mixer. Open queues every buffer and starts playback; each
 * Pump then takes back the buffers already played, mixes new sound into them and queues them
 * again. Pump and Close do nothing unless Open has succeeded.
 */
#include "backends/web/web_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace eng {

WebAudioBackend::~WebAudioBackend() { Close(); }

bool WebAudioBackend::Open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return false;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    alcCloseDevice(device);
    return false;
  }
  alcMakeContextCurrent(context);
  device_ = device;
  context_ = context;
  ALCint rate = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  rate_ = rate > 0 ? rate : 44100;
  alGenSources(1, &source_);
  alGenBuffers(kBuffers, buffers_);
  mix_.assign(kFramesPerBuffer * 2, 0.0f);
  pcm_.assign(kFramesPerBuffer * 2, 0);
  // The queue starts with silence because Pump refills only buffers the source has finished; with
  // none queued it would never get one to fill.
  for (unsigned b : buffers_) {
    alBufferData(b, AL_FORMAT_STEREO16, pcm_.data(), static_cast<ALsizei>(pcm_.size() * sizeof(short)), rate_);
    alSourceQueueBuffers(source_, 1, &b);
  }
  alSourcePlay(source_);
  return true;
}

void WebAudioBackend::Close() {
  if (!context_) return;
  // OpenAL refuses to delete a buffer still attached to a source, so the source goes first.
  alSourceStop(source_);
  alDeleteSources(1, &source_);
  alDeleteBuffers(kBuffers, buffers_);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
  context_ = device_ = nullptr;
  ClearVoices();
}

void WebAudioBackend::Pump() {
  if (!context_) return;
  ALint done = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &done);
  while (done-- > 0) {
    ALuint b = 0;
    alSourceUnqueueBuffers(source_, 1, &b);
    Mix(mix_.data(), kFramesPerBuffer);
    // Clamping before scaling keeps a loud mix from overflowing a short: 1.5 becomes 1.0, then
    // 32767.
    for (size_t i = 0; i < mix_.size(); ++i)
      pcm_[i] = static_cast<short>(std::lround(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f));
    alBufferData(b, AL_FORMAT_STEREO16, pcm_.data(), static_cast<ALsizei>(pcm_.size() * sizeof(short)), rate_);
    alSourceQueueBuffers(source_, 1, &b);
  }
  ALint state = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) alSourcePlay(source_);  // ran dry (a long frame, a hidden tab)
}

}  // namespace eng
