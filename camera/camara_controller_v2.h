// On the orbiting virtual camera of the grooming scene: gives the camera input the orbit whose
// heading it turns.
#pragma once

#include "camera/camara_input.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/registry.h"

class CamaraControllerV2 : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<CamaraControllerV2>& t);
  static CamaraControllerV2* Instance();

  eng::Ref<eng::VirtualCamera> _camara;

  // The orbiting body of `_camara` (its heading bias is the orbit angle); null without one.
  eng::OrbitalBody* GetOrbitalTransposer();
  // Turns the orbit one frame's worth in a direction (slower while a shaving tool touches).
  void MoverCamara(CamaraInput::Direccion direccion);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
