// Switches the grooming scene between its two virtual cameras: the orbiting one (turned by
// the touch input) and the fixed close-up of the face. Zooms in for the tweezers and the face
// cream, back out after them, frames the photo after the last task, and widens the orbit for
// the wide paint level.
//
// AlejarCamara (zoom back out) is called once by each tool that zoomed in and by the mask;
// with the authored flags false, the first call goes back to the orbit (and gives the close-up
// a field of view of 80), the second only remembers it was called, and every later call goes
// back to the orbit again.
#pragma once

#include "platform/camera.h"
#include "platform/object.h"
#include "platform/registry.h"

class CamaraConrollerCM : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<CamaraConrollerCM>& t);

  eng::Ref<eng::VirtualCamera> camConRotacion;  // orbiting body and an aiming composer
  eng::Ref<eng::VirtualCamera> camSinRotacion;  // the fixed close-up
  float angulo = 0.57f;  // the composer's vertical screen position for the photo framing
  bool check = false;
  bool check2 = false;
  bool check3 = false;

  static constexpr float kCampoAlejado = 80.0f;
  static constexpr float kCampoGoku = 90.0f;
  static constexpr float kSegundosGoku = 0.5f;

  void CambiarARotacion();
  void CambiarSinRotacion();
  void AlejarCamara();
  void CamaraParaFoto();
  void AlejarCamaraGoku();
  void ZoomOutGoku(float campo);

 protected:
  void OnEnable() override;
};
