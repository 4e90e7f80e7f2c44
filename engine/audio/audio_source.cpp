/*
 * Forwards play, stop and volume requests to the current audio backend, under an id that each
 * source takes when constructed. The source holds the settings; what is sounding is asked of the
 * backend. The sound tracer is a separate hook that does nothing until one is set.
 */
#include <atomic>

#include "engine/audio/mixer.h"
#include "platform/audio.h"
#include "platform/registry.h"

namespace eng {

namespace {
// Atomic, so sources constructed on different threads still get different ids; the first is 1.
std::atomic<AudioSourceId> g_nextSourceId{1};
SoundTracer g_soundTracer;
}  // namespace

AudioSource::AudioSource() : id_(g_nextSourceId++) {
  // Sources play when asked; they need no per-frame call.
  SetReceivesFrameCalls(false);
}

void AudioSource::SetVolume(float v) {
  volume_ = v;
  CurrentAudioBackend().SetVolume(id_, EffectiveVolume());
}

// Muting goes through the volume and does not stop playback, so a loop is still running when the
// mute is lifted.
void AudioSource::SetMute(bool on) {
  mute_ = on;
  CurrentAudioBackend().SetVolume(id_, EffectiveVolume());
}

void AudioSource::Play() { CurrentAudioBackend().Play(id_, clip.name, loop, EffectiveVolume()); }

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
  CurrentAudioBackend().PlayOneShot(id_, c.name, EffectiveVolume(), volumeScale);
}

void AudioSource::Stop() { CurrentAudioBackend().Stop(id_); }

bool AudioSource::isPlaying() const { return CurrentAudioBackend().IsPlaying(id_); }
int AudioSource::oneShotsPlaying() const { return CurrentAudioBackend().OneShotsPlaying(id_); }

void AudioSource::OnEnable() {
  if (playOnAwake && !clip.empty()) Play();
}

// A source switched off or gone falls silent.
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  // Loading writes volume_ and mute_ directly, without telling the backend; they reach it with the
  // next play or volume call.
  t.Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("volume", &AudioSource::volume_)
      .Field("mute", &AudioSource::mute_)
      .Handler("Play", &AudioSource::Play)
      .Handler("Stop", &AudioSource::Stop);
}

void FieldCodec<AudioClip>::Decode(const Json& j, AudioClip& out, LoadContext& ctx) {
  // A null in the scene clears the clip, and OnEnable then starts nothing.
  if (j.is_null()) {
    out = AudioClip();
    return;
  }
  if (!j.is_string()) ctx.Fail(Name());
  out = AudioClip(j.get<std::string>());
}

void RegisterAudioComponents() { Registry::Get().Add<AudioSource>("AudioSource"); }

void SetSoundTracer(SoundTracer tracer) { g_soundTracer = std::move(tracer); }
void TraceSound(std::string_view op) {
  if (g_soundTracer) g_soundTracer(op);
}

}  // namespace eng
