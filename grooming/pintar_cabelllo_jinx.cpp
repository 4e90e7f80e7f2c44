/*
 * Goes each frame from the nozzle's ray to the layer test, then to pulse, puff and stamp, and ends
 * by raising sePinto, on which ProgresoCabelloJinx recounts the painted texels.
 */
#include "grooming/pintar_cabelllo_jinx.h"

#include "platform/input.h"
#include "platform/paint.h"
#include "platform/physics.h"
#include "platform/system.h"
#include "state/capas.h"

void PintarCabellloJinx::Describe(eng::TypeBuilder<PintarCabellloJinx>& t) {
  t.Field("MyDecal", &PintarCabellloJinx::MyDecal)
      .Field("origenPintura", &PintarCabellloJinx::origenPintura)
      .Field("particula", &PintarCabellloJinx::particula)
      .Field("spawnParticula", &PintarCabellloJinx::spawnParticula)
      .Field("nivelGoku", &PintarCabellloJinx::nivelGoku);
}

void PintarEnGolpe(eng::DecalPainter* decal, const eng::RaycastHit& hit) {
  if (!decal) return;
  // The negated normal turns the decal into the surface: on a floor with normal (0, 1, 0) it looks
  // along (0, -1, 0).
  decal->PaintAt(hit.point, eng::LookRotation(-hit.normal), eng::Input::GetMouseButtonDown(0), /*priority=*/0,
                 /*pressure=*/1.0f, /*seed=*/0);
}

void PintarCabellloJinx::Awake() {
  if (nivelGoku) OnNivelGoku.Raise();
}

void PintarCabellloJinx::Update() {
  if (!origenPintura) return;
  const eng::Transform* boquilla = origenPintura->transform();
  eng::RaycastHit hit;
  // The ray stops at the first thing it meets: hair behind another object is not reached.
  if (!eng::Physics::Raycast(eng::Ray(boquilla->position(), boquilla->forward()), hit)) return;
  if (hit.gameObject()->layer != capas::kPeloPintable) return;
  eng::Haptics::LightPulse();
  if (particula && spawnParticula)
    eng::Instantiate(particula, spawnParticula->transform()->position(), spawnParticula->transform()->rotation());
  // Stamped before sePinto is raised, so listeners count after the stroke was requested. With no
  // decal set nothing is stamped, yet the signal still goes out.
  PintarEnGolpe(MyDecal.get(), hit);
  sePinto.Raise();
}
