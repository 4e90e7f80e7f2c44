// The process-wide audio backend behind AudioSource, and the silent one headless runs use.
//
// Every AudioSource has an id; the backend keeps, per source, one main voice (Play) and any
// number of overlapping one-shot voices. A source's volume scales all of its voices (a one-shot
// also by its own scale). The game thread is the only caller.
//
// A device backend (the SDL mixer in the window) ends voices as it plays them; the null backend
// ends them by game time: the world's audio module calls Advance with each frame's delta at the
// start of the frame, so a clip started during frame f has played n·dt after n more frames, and
// a non-looping clip of length L stops being played at the first frame where that reaches L.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/world.h"
#include "platform/audio.h"

namespace eng {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts the source's main voice with `clip` from its beginning, replacing the one before,
  // and sets the source's volume. An empty clip name only stops the main voice.
  virtual void Play(AudioSourceId source, std::string_view clip, bool loop, float volume) = 0;
  // An extra voice on the source at volume × volumeScale; it ends with its clip.
  virtual void PlayOneShot(AudioSourceId source, std::string_view clip, float volume,
                           float volumeScale) = 0;
  // Stops every voice of the source.
  virtual void Stop(AudioSourceId source) = 0;
  // The source's volume (0 when muted); applies to its playing voices at once.
  virtual void SetVolume(AudioSourceId source, float volume) = 0;
  // The main voice is playing.
  virtual bool IsPlaying(AudioSourceId source) const = 0;
  virtual int OneShotsPlaying(AudioSourceId source) const = 0;
  // Game time moved on by `dt` seconds. A device backend may ignore it.
  virtual void Advance(float /*dt*/) {}
};

// The backend AudioSources talk to: the one set by the program, else a process-wide null one.
AudioBackend& CurrentAudioBackend();
void SetAudioBackend(AudioBackend* backend);  // nullptr = back to the null backend

class NullAudioBackend : public AudioBackend {
 public:
  // One voice start, as tests and the runner look at them.
  struct Started {
    AudioSourceId source;
    std::string clip;
    bool oneShot;
    float volume;  // effective: source volume × one-shot scale
  };

  void Play(AudioSourceId source, std::string_view clip, bool loop, float volume) override;
  void PlayOneShot(AudioSourceId source, std::string_view clip, float volume,
                   float volumeScale) override;
  void Stop(AudioSourceId source) override;
  void SetVolume(AudioSourceId source, float volume) override;
  bool IsPlaying(AudioSourceId source) const override;
  int OneShotsPlaying(AudioSourceId source) const override;
  void Advance(float dt) override;

  // What the source's main voice plays ("" when idle), and the source's volume.
  std::string MainClip(AudioSourceId source) const;
  float Volume(AudioSourceId source) const;
  bool MainLoops(AudioSourceId source) const;
  // Every voice started since the last ClearHistory.
  const std::vector<Started>& history() const { return history_; }
  void ClearHistory() { history_.clear(); }
  // Forgets every source (a new process).
  void Reset();

 private:
  struct Voice {
    std::string clip;
    bool loop = false;
    float left = 0;  // seconds still to play (non-looping)
    float scale = 1;
  };
  struct SourceState {
    float volume = 1;
    bool hasMain = false;
    Voice main;
    std::vector<Voice> oneShots;
  };
  std::unordered_map<AudioSourceId, SourceState> sources_;
  std::vector<Started> history_;
};

// The process-wide null backend (what CurrentAudioBackend returns when none is set).
NullAudioBackend& DefaultNullAudioBackend();

// Takes part in the frame: moves the backend's clock on at the start of each frame.
class AudioModule : public WorldModule {
 public:
  explicit AudioModule(World& world) : world_(world) {}
  void RunStage(FrameStage stage) override;

 private:
  World& world_;
};

// Registers "AudioSource" with its fields.
void RegisterAudioComponents();

}  // namespace eng
