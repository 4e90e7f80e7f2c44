#include "presentation/register.h"

#include "platform/registry.h"
#include "presentation/music_fx.h"
#include "presentation/sound_fx.h"
#include "presentation/sound_on_off_ctrl.h"
#include "presentation/switch_toggle.h"

void RegisterPresentationComponents() {
  auto& r = eng::Registry::Get();
  r.Add<SoundFX>("SoundFX");
  r.Add<MusicFX>("MusicFX");
  r.Add<SoundOnOffCtrl>("SoundOnOffCtrl");
  r.Add<SwitchToggle>("SwitchToggle");
}
