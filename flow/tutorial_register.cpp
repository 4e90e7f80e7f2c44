/*
 * Adds the three tutorial panel types to the engine's registry, each under its own class name.
 */
#include "flow/tutorial_register.h"

#include "flow/tutorial2.h"
#include "flow/tutorial_drag_to_peel.h"
#include "flow/tutorial_uno.h"
#include "platform/registry.h"

void RegisterTutorialComponents() {
  auto& r = eng::Registry::Get();
  r.Add<TutorialUNO>("TutorialUNO");
  r.Add<Tutorial2>("Tutorial2");
  r.Add<PanelDragToPeel>("PanelDragToPeel");
}
