#include "flow/register.h"

#include "flow/escena_pendiente.h"
#include "flow/intro_prefab_loader.h"
#include "flow/splash.h"
#include "platform/registry.h"

void RegisterFlowComponents() {
  auto& r = eng::Registry::Get();
  r.Add<Splash>("Splash");
  r.Add<IntroPrefabLoader>("IntroPrefabLoader");
  r.Add<EscenaPendiente>("EscenaPendiente");
}
