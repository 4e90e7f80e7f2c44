/*
 * Adds this folder's component types to the engine's registry, each under a string name; it
 * creates no component.
 */
#include "presentation/register.h"

#include "platform/registry.h"
#include "presentation/aspecto_cliente.h"
#include "presentation/animaciones_ui.h"
#include "presentation/music_fx.h"
#include "presentation/sound_fx.h"
#include "presentation/sound_on_off_ctrl.h"
#include "presentation/switch_toggle.h"

void RegisterPresentationComponents() {
  auto& r = eng::Registry::Get();
  // The string is the key the registry holds the type under, and it is separate from the C++ name.
  // Renaming a class does not change it, and changing it breaks whatever looks the type up by the
  // old string.
  r.Add<SoundFX>("SoundFX");
  r.Add<MusicFX>("MusicFX");
  r.Add<SoundOnOffCtrl>("SoundOnOffCtrl");
  r.Add<SwitchToggle>("SwitchToggle");
  // The small animated pieces of the interface.
  r.Add<TweenNivelCompletado>("TweenNivelCompletado");
  r.Add<TweenPrecio>("TweenPrecio");
  r.Add<TweenIconos>("TweenIconos");
  r.Add<BotonSizeLoop>("BotonSizeLoop");
  r.Add<AnimacionClaimCustomer>("AnimacionClaimCustomer");
  r.Add<RotarBrillo>("RotarBrillo");
  r.Add<ConfettiController>("ConfettiController");
  r.Add<Blink>("Blink");
  r.Add<FijarCirculo>("FijarCirculo");
  r.Add<TextoMonto>("TextoMonto");
  // The customer's look, from his level's row.
  r.Add<AspectoCliente>("AspectoCliente");
}
