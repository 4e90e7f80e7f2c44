/*
 * Casts a ray from the tip in each Update and, when the first object hit is on the mask layer,
 * stamps the decal there and raises sePinto.
 */
#include "grooming/aplicar_crema.h"

#include "grooming/pintar_cabelllo_jinx.h"
#include "platform/paint.h"
#include "platform/physics.h"
#include "state/capas.h"

void AplicarCrema::Describe(eng::TypeBuilder<AplicarCrema>& t) {
  t.Field("MyDecal", &AplicarCrema::MyDecal).Field("origenPintura", &AplicarCrema::origenPintura);
}

void AplicarCrema::Update() {
  if (!origenPintura) return;
  const eng::Transform* punta = origenPintura->transform();
  eng::RaycastHit hit;
  // The ray ends at the first object it meets.
  if (!eng::Physics::Raycast(eng::Ray(punta->position(), -punta->up()), hit)) return;
  if (hit.gameObject()->layer != capas::kCaraMascara) return;
  PintarEnGolpe(MyDecal.get(), hit);
  // Raised again on every frame that hits the face, not once per stroke.
  sePinto.Raise();
}
