// The background music. Its clip, looping and start are authored on its audio source; the game
// only sets its volume from the stored sound setting "isSoundOn": 0.25 with sound on (1), 0 with
// sound off, again each time the sound player says the setting changed. The first MusicFX
// registers itself and survives scene loads; a later copy stays unregistered in its own scene.
#pragma once

#include <string>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "state/claves.h"

class MusicFX : public eng::Component {
 public:
  static MusicFX* Instance();

  eng::Ref<eng::AudioSource> _audioSource;
  std::string isSoundOnPref = claves::isSoundOn.nombre;

  void SetMusic();

  static void Describe(eng::TypeBuilder<MusicFX>& t);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
};
