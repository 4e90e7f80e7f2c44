/*
 * Registers the component types of the engine and of the game's areas on the first call and
 * returns at once on later ones, so that each caller can simply call it before it needs a type.
 */
#include "app/game.h"
#include "camera/register.h"
#include "economy/registrar_multiplicador.h"
#include "cashier/register.h"
#include "economy/register.h"
#include "engine/register_engine.h"
#include "flow/register.h"
#include "flow/tutorial_register.h"
#include "grooming/register.h"
#include "presentation/register.h"
#include "rewards/register.h"
#include "services/register.h"
#include "platform/registry.h"
#include "state/capas.h"
#include "state/tabla_niveles.h"

namespace app {

void RegisterAllComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::RegisterEngineComponents();
  RegisterFlowComponents();
  RegisterCameraRigComponents();
  RegisterTutorialComponents();
  RegisterGroomingComponents();
  RegisterCashierComponents();
  RegisterPresentationComponents();
  RegisterServicesComponents();
  RegisterRewardsComponents();
  RegisterEconomyComponents();
  RegistrarMultiplicador();
  // The layer requirements come from one table and are set after the component calls above have
  // run.
  for (const capas::CapaDeComponente& c : capas::kCapasDeComponentes)
    eng::Registry::Get().RequireLayer(c.componente, c.capa);
  RegistrarTablaNiveles();
}

}  // namespace app
