/*
 * Builds one notice from the active build index and sends it to the log and, when a text is set,
 * to the screen.
 */
#include "flow/escena_pendiente.h"

#include <fmt/format.h>

#include "platform/log.h"
#include "platform/scenes.h"
#include "state/escenas.h"

void EscenaPendiente::Describe(eng::TypeBuilder<EscenaPendiente>& t) {
  t.Field("aviso", &EscenaPendiente::aviso).Handler("VolverAlMenu", &EscenaPendiente::VolverAlMenu);
}

// Index 12 gives "Scene 12 is not built yet".
std::string EscenaPendiente::Aviso(int buildIndex) {
  return fmt::format("Scene {} is not built yet", buildIndex);
}

void EscenaPendiente::Start() {
  const std::string texto = Aviso(eng::Scenes::ActiveIndex());
  eng::Log(texto);
  if (aviso) aviso->text = texto;
}

void EscenaPendiente::VolverAlMenu() { eng::Scenes::Load(escenas::kHub); }
