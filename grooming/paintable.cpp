/*
 * Casts one ray through the pointer in each frame with the button down and makes at most one
 * randomly chosen blob from it.
 */
#include "grooming/paintable.h"

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/random.h"

void Paintable::Describe(eng::TypeBuilder<Paintable>& t) {
  t.Field("nonVRCamera", &Paintable::nonVRCamera).Field("creams", &Paintable::creams);
}

void Paintable::Update() {
  if (!eng::Input::GetMouseButton(0) || !nonVRCamera || creams.empty()) return;
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(nonVRCamera->ScreenPointToRay(eng::Input::mousePosition()), hit)) return;
  // An object in front of the beard blocks the cream, because the ray reports what it meets first.
  if (hit.gameObject()->name != "beard") return;
  const eng::TemplateRef& crema = creams[eng::Random::Range(0, static_cast<int>(creams.size()))];
  // An unset entry costs this frame its blob; no other look is drawn instead.
  if (!crema) return;
  const eng::Vec3 lugar = hit.point + eng::Random::InsideUnitSphere() * kDispersion;
  const eng::Vec3 giro(static_cast<float>(eng::Random::Range(0, 360)), static_cast<float>(eng::Random::Range(0, 360)),
                       static_cast<float>(eng::Random::Range(0, 360)));
  eng::Instantiate(crema, lugar, eng::QuatFromEuler(giro));
}
