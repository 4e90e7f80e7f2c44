/*
 * Draws the setting held by the shared SoundFX player on this object's image, and asks that player
 * to flip it on a press; with no player, both do nothing.
 */
#include "presentation/sound_on_off_ctrl.h"

#include "presentation/sound_fx.h"

void SoundOnOffCtrl::Awake() { _image = gameObject()->GetComponent<eng::Image>(); }

void SoundOnOffCtrl::GetSoundStatus() {
  SoundFX* sound = SoundFX::Instance();
  if (!sound || !_image) return;
  _image->sprite = sound->isSoundOn == 1 ? soundOnSprite : soundOffSprite;
}

void SoundOnOffCtrl::TapSoundButton() {
  SoundFX* sound = SoundFX::Instance();
  if (!sound) return;
  sound->ChangeSoundStatus();
  // Redrawn from the player's new value, so picture and setting cannot drift apart.
  GetSoundStatus();
}

void SoundOnOffCtrl::Describe(eng::TypeBuilder<SoundOnOffCtrl>& t) {
  t.Field("soundOnSprite", &SoundOnOffCtrl::soundOnSprite)
      .Field("soundOffSprite", &SoundOnOffCtrl::soundOffSprite)
      .Handler("GetSoundStatus", &SoundOnOffCtrl::GetSoundStatus)
      .Handler("TapSoundButton", &SoundOnOffCtrl::TapSoundButton);
}
