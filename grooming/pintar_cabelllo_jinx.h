// The hair spray's painter: every frame, held or not, a ray from the nozzle looks for the
// paintable hair mesh (layer 19); where it meets it, a decal of paint is stamped there, with a
// puff of spray and a light pulse. The stroke is only a preview on the frame the finger goes
// down.
#pragma once

#include "grooming/senales.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scenes.h"

namespace eng {
class DecalPainter;
struct RaycastHit;
}  // namespace eng

class PintarCabellloJinx : public eng::Behaviour, public senales::PintarCabellloJinx {
 public:
  eng::Ref<eng::DecalPainter> MyDecal;
  eng::Ref<eng::GameObject> origenPintura;  // the nozzle: the ray runs along its forward axis
  eng::TemplateRef particula;               // spawned at `spawnParticula` at every painted frame
  eng::Ref<eng::GameObject> spawnParticula;
  bool nivelGoku = false;                   // this level's spray step uses the wide camera

  static void Describe(eng::TypeBuilder<PintarCabellloJinx>& t);

 protected:
  void Awake() override;
  void Update() override;
};

// Stamps the decal at a ray's hit, facing into the surface; a preview only on the frame the
// finger goes down. (The face mask's applicator paints the same way.)
void PintarEnGolpe(eng::DecalPainter* decal, const eng::RaycastHit& hit);
