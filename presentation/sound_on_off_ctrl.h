// The sound button of the menus: shows the "on" or "off" picture for the current setting, and
// switches the setting when pressed.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"

class SoundOnOffCtrl : public eng::Component {
 public:
  std::string soundOnSprite;
  std::string soundOffSprite;
  eng::Ref<eng::Image> _image;  // the image on this object, taken when created

  // Shows the picture of the current setting (also when the scene starts).
  void GetSoundStatus();
  // The button's press: switch the sound, then show the new picture.
  void TapSoundButton();

  static void Describe(eng::TypeBuilder<SoundOnOffCtrl>& t);

 protected:
  void Awake() override;
  void Start() override { GetSoundStatus(); }
};
