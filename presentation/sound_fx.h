// The one sound player of the game. Components reach it through SoundFX::Instance() and call
// an operation by its name (PlayPutCash, StopTrim, ...).
//
// Source 0 (the first audio source on the object) plays the one-shot effects, which overlap;
// source 1 plays the one looping tool sound (clipper, cream/spray, mask). A loop starts only
// when source 1 is idle, so while one tool's loop plays another loop request is ignored until
// a Stop or PlayStepCompleted stops it. The razor plays at most once per 0.5 s however often
// it is asked.
//
// The setting "isSoundOn" (1 = on, any other value = off) silences every Play operation; the
// Stop operations act whatever the setting.
//
// The first SoundFX registers itself and survives scene loads; a copy in a later scene stays
// unregistered in its own scene and does nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "presentation/senales.h"
#include "state/claves.h"

class SoundFX : public eng::Component, public senales::SoundFX {
 public:
  static SoundFX* Instance();

  // Every audio source of this object, in their order there (taken when created).
  std::vector<eng::Ref<eng::AudioSource>> _audioSource;

  eng::AudioClip trim, sprite, navaja, buttonTap, buttonReward, gameStart, objectiveCompleted,
      pinza, successPopup, successStar, screenBonus, instagramScreen, mascara, takePic, takeCash,
      putCash;

  int isSoundOn = 1;
  // Seconds before the razor may sound again; keeps going below 0.
  float delaySound = 0;

  std::string isSoundOnPref = claves::isSoundOn.nombre;

  void PlayTrim();
  void StopTrim();
  void PlaySprite();
  void StopSprite();
  void PlayMascara();
  void StopMascara();
  void PlayNavaja();
  void StopNavaja();
  void PlayPinza();
  void PlayBtTap();
  void PlayBtReward();
  void PlayGameStart();
  void PlayStepCompleted();
  void PlaySuccessPopup();
  void PlaySuccessStar();
  void PlayScreenBonus();
  void PlayInstagramScreen();
  void PlayTakePic();
  void PlayTakeCash();
  void PlayPutCash();

  // Sound on <-> off: saves the setting, then tells whoever follows it (the music).
  void ChangeSoundStatus();
  bool GetIsSoundOn() const { return isSoundOn == 1; }

  static void Describe(eng::TypeBuilder<SoundFX>& t);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  eng::AudioSource* Source(size_t i) const;
  bool CanPlay() const { return registered_ && isSoundOn == 1; }
  void PlayLoop(const eng::AudioClip& clip, const char* op);
  void StopLoop(const char* op);
  void PlayOnce(const eng::AudioClip& clip, const char* op, bool logged);

  bool registered_ = false;
};
