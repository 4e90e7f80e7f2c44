/*
 * Pairs each flow component type with a string name in the engine's registry, in a single function
 * that takes no input and keeps no state of its own. The component headers are included because
 * Add is a template over the class and needs its full definition. A new flow component needs both
 * its include and its Add line here.
 */
#include "flow/register.h"

#include "flow/animaciones_intro.h"
#include "flow/boton_start.h"
#include "flow/botones_hub.h"
#include "flow/contador_clientes.h"
#include "flow/aviso_partida.h"
#include "flow/desbloqueo_herramienta.h"
#include "flow/escena_pendiente.h"
#include "flow/inventario_de_herramientas.h"
#include "flow/intro_prefab_loader.h"
#include "flow/mostrar_tras_panel_nivel.h"
#include "flow/panel_level_complete.h"
#include "flow/piezas_desbloqueo.h"
#include "flow/restart.h"
#include "flow/splash.h"
#include "flow/tap_to_start_script.h"
#include "platform/registry.h"

void RegisterFlowComponents() {
  // Bound by reference, so the entries go into the shared registry and not into a local copy.
  auto& r = eng::Registry::Get();
  r.Add<Splash>("Splash");
  r.Add<IntroPrefabLoader>("IntroPrefabLoader");
  r.Add<EscenaPendiente>("EscenaPendiente");
  r.Add<AvisoPartida>("AvisoPartida");
  // Level sequencing.
  r.Add<TapToStartScript>("TapToStartScript");
  r.Add<BotonStart>("BotonStart");
  r.Add<AnimacionesIntro>("AnimacionesIntro");
  r.Add<PanelLevelComplete>("PanelLevelComplete");
  r.Add<ContadorClientes>("ContadorClientes");
  r.Add<Restart>("Restart");
  r.Add<MostrarTrasPanelNivel>("MostrarTrasPanelNivel");
  // Clipper models: the unlock panel, the hub inventory and the pieces around them.
  r.Add<DesbloqeoHerramienta>("DesbloqeoHerramienta");
  // The names repeat the class names letter for letter, odd spellings included, so renaming a
  // class means deciding whether its string changes too.
  r.Add<SliderDesbloqueoHerramienta>("SliderDesbloqueoHerramienta");
  r.Add<InventarioDeHerramientas>("InventarioDeHerramientas");
  r.Add<CuadroNewTool>("CuadroNewTool");
  r.Add<TweenIconoesPF>("TweenIconoesPF");
  r.Add<BotonNextPostDesbloqueo>("BotonNextPostDesbloqueo");
  r.Add<PanelTTS>("PanelTTS");
  r.Add<TweenTTTS>("TweenTTTS");
  r.Add<ElementosDelPanelDesbloqueo>("ElementosDelPanelDesbloqueo");
  // The hub's buttons that wait for the first finished level.
  r.Add<BotonCalendarioController>("BotonCalendarioController");
  r.Add<BotonToolController>("BotonToolController");
}
