#include "app/game.h"
#include "camera/register.h"
#include "cashier/register.h"
#include "engine/register_engine.h"
#include "flow/register.h"
#include "flow/tutorial_register.h"
#include "grooming/register.h"
#include "presentation/register.h"
#include "rewards/register.h"
#include "services/register.h"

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
}

}  // namespace app
