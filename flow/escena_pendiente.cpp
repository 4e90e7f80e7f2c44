#include "flow/escena_pendiente.h"

#include <fmt/format.h>

#include "platform/log.h"
#include "platform/scenes.h"

void EscenaPendiente::Describe(eng::TypeBuilder<EscenaPendiente>& t) {
  t.Handler("VolverAlMenu", &EscenaPendiente::VolverAlMenu);
}

std::string EscenaPendiente::Aviso(int buildIndex) {
  return fmt::format("Scene {} is not built yet", buildIndex);
}

void EscenaPendiente::Start() { eng::Log(Aviso(eng::Scenes::ActiveIndex())); }

void EscenaPendiente::VolverAlMenu() { eng::Scenes::Load(1); }
