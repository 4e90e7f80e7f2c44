/*
 * Switches on a scene-set list of objects when the last-task signal arrives; empty entries are
 * skipped, and nothing here hides the objects again.
 */
#include "camera/activar_para_foto.h"

#include "grooming/senales.h"

void ActivarParaFoto::Describe(eng::TypeBuilder<ActivarParaFoto>& t) {
  t.Field("objetos", &ActivarParaFoto::objetos).Handler("Activar", &ActivarParaFoto::Activar);
}

void ActivarParaFoto::OnEnable() {
  Listen(senales::CambiarDeHerramienta::UltimaTareaTerminada, [this] { Activar(); });
}

void ActivarParaFoto::Activar() {
  for (auto& o : objetos)
    if (o) o->SetActive(true);
}
