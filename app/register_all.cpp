#include "app/game.h"
#include "engine/register_engine.h"
#include "flow/register.h"

namespace app {

void RegisterAllComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::RegisterEngineComponents();
  RegisterFlowComponents();
}

}  // namespace app
