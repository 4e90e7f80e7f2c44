/*
 * Start leaves the scene change to a sequence, so analytics starts before the wait for the hub.
 */
#include "flow/splash.h"

#include "platform/analytics.h"
#include "platform/scenes.h"
#include "state/escenas.h"

void Splash::Describe(eng::TypeBuilder<Splash>&) {}

void Splash::Start() {
  eng::Analytics::Initialize();
  RunSequence(CargarMenu());
}

eng::Sequence Splash::CargarMenu() {
  co_await eng::Wait(1.5f);
  eng::Scenes::Load(escenas::kHub);
}
