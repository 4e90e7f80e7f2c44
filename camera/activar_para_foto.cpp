#include "camera/activar_para_foto.h"

#include "grooming/cambiar_de_herramienta.h"

void ActivarParaFoto::Describe(eng::TypeBuilder<ActivarParaFoto>& t) {
  t.Field("objetos", &ActivarParaFoto::objetos).Handler("Activar", &ActivarParaFoto::Activar);
}

void ActivarParaFoto::OnEnable() {
  Listen(CambiarDeHerramienta::UltimaTareaTerminada, [this] { Activar(); });
}

void ActivarParaFoto::Activar() {
  for (auto& o : objetos)
    if (o) o->SetActive(true);
}
