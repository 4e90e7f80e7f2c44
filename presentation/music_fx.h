// The background music. Its clip, looping and start are authored on its audio source; the game
// only sets its volume: 0.25 with sound on, 0 with sound off. The first MusicFX registers
// itself and survives scene loads; a later copy stays unregistered in its own scene.
#pragma once

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/registry.h"

class MusicFX : public eng::Component {
 public:
  static MusicFX* Instance();

  eng::Ref<eng::AudioSource> _audioSource;

  void SetMusic();

  static void Describe(eng::TypeBuilder<MusicFX>& t);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
