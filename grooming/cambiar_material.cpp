/*
 * Puts cara on the skinned mesh of its own object at each OnMascaraQuitada; an object without such
 * a renderer is left unchanged.
 */
#include "grooming/cambiar_material.h"

#include "grooming/senales.h"

void CambiarMaterial::Describe(eng::TypeBuilder<CambiarMaterial>& t) {
  t.Field("cara", &CambiarMaterial::cara).Handler("Cambio", &CambiarMaterial::Cambio);
}

void CambiarMaterial::OnEnable() {
  Listen(senales::MascaraBlendshape::OnMascaraQuitada, [this] { Cambio(); });
}

void CambiarMaterial::Cambio() {
  if (auto* piel = gameObject()->GetComponent<eng::SkinnedMeshRenderer>()) piel->SetMaterial(cara);
}
