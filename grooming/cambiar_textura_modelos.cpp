/*
 * Puts caraNueva on the renderer held in caraVieja at each OnMascaraQuitada. Repeated signals set
 * the same material again, and an unset caraVieja is skipped.
 */
#include "grooming/cambiar_textura_modelos.h"

#include "grooming/senales.h"

void CambiarTexturaModelos::Describe(eng::TypeBuilder<CambiarTexturaModelos>& t) {
  t.Field("caraVieja", &CambiarTexturaModelos::caraVieja)
      .Field("caraNueva", &CambiarTexturaModelos::caraNueva)
      .Handler("Cambio", &CambiarTexturaModelos::Cambio);
}

void CambiarTexturaModelos::OnEnable() {
  Listen(senales::MascaraBlendshape::OnMascaraQuitada, [this] { Cambio(); });
}

void CambiarTexturaModelos::Cambio() {
  if (caraVieja) caraVieja->SetMaterial(caraNueva);
}
