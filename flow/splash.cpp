#include "flow/splash.h"

#include "platform/analytics.h"
#include "platform/scenes.h"

void Splash::Describe(eng::TypeBuilder<Splash>&) {}

void Splash::Start() {
  eng::Analytics::Initialize();
  eng::StartSequence(this, CargarMenu());
}

eng::Sequence Splash::CargarMenu() {
  co_await eng::Wait(1.5f);
  eng::Scenes::Load(1);
}
