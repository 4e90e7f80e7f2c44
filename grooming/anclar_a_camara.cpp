/*
 * Reparents its object to the main camera, doing nothing without a camera or when already
 * attached.
 */
#include "grooming/anclar_a_camara.h"

#include "platform/camera.h"

void AnclarACamara::Describe(eng::TypeBuilder<AnclarACamara>&) {}

void AnclarACamara::Anclar() {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return;
  eng::Transform* t = transform();
  if (t->parent() == cam->transform()) return;
  t->SetParent(cam->transform(), false);
}
