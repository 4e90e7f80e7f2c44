// Audio sources on scene objects, and the trace of the game's sound operations.
//
// An AudioSource plays one main clip at a time (Play, optionally looping) and any number of
// overlapping one-shots (PlayOneShot). Stop silences all of it. isPlaying() is true while the
// main clip plays; a non-looping clip stops being played after its length, and a one-shot
// ends with its own clip. Clips are named ("trim", "buttonTap", ...); the engine knows their
// lengths (AudioClipLength). Muting keeps a source playing at volume 0.
//
// Headless runs play into a silent mixer that keeps the same observable state, so the game
// behaves the same with or without a sound device.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/registry.h"

namespace eng {

// A clip by name. An empty name is "no clip": playing it does nothing.
struct AudioClip {
  std::string name;
  AudioClip() = default;
  AudioClip(std::string n) : name(std::move(n)) {}
  AudioClip(const char* n) : name(n) {}
  bool empty() const { return name.empty(); }
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

// Seconds a clip lasts (a looping clip: one cycle). Unknown names last 1 s.
float AudioClipLength(std::string_view clip);

using AudioSourceId = unsigned;

class AudioSource : public Component {
 public:
  AudioSource();

  AudioClip clip;
  bool loop = false;
  // Plays `clip` when the source becomes active.
  bool playOnAwake = false;

  float volume() const { return volume_; }
  void SetVolume(float v);
  bool mute() const { return mute_; }
  void SetMute(bool on);

  // Starts `clip` from its beginning (restarts it if it was playing).
  void Play();
  // Plays `c` over whatever the source plays; several can overlap.
  void PlayOneShot(const AudioClip& c, float volumeScale = 1.0f);
  // Stops the main clip and every one-shot.
  void Stop();
  bool isPlaying() const;
  int oneShotsPlaying() const;

  AudioSourceId id() const { return id_; }

  static void Describe(TypeBuilder<AudioSource>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }
  AudioSourceId id_;
  float volume_ = 1.0f;
  bool mute_ = false;
};

// Sound tracing: the game's sound player reports every operation that plays or stops a sound
// ("PlayBtTap", "StopTrim") here; the scenario runner installs a tracer to print them.
using SoundTracer = std::function<void(std::string_view op)>;
void SetSoundTracer(SoundTracer tracer);
void TraceSound(std::string_view op);

template <>
struct FieldCodec<AudioClip> {
  static const char* Name() { return "a clip name or null"; }
  static void Decode(const Json& j, AudioClip& out, LoadContext& ctx);
};

}  // namespace eng
