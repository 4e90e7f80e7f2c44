// Touch-driven orbit of the grooming camera rig. While the player holds the screen, the orbit
// turns when the tool (tool mode) or, after the last task, the finger itself (photo mode) is
// outside the middle fifth of the screen: the farther out, the faster, up to 90 degrees per
// second at the edges. After the photo nothing turns it any more.
#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"

class CamaraInput : public eng::Behaviour {
 public:
  enum class Direccion : int32_t { Izquierda = 0, Derecha = 1, Centro = 2 };

  static void Describe(eng::TypeBuilder<CamaraInput>& t);
  // The one of the loaded scene (set when it is created); null when there is none.
  static CamaraInput* Instance();

  float moveSpeed = 0.0f;  // degrees per second, as last computed
  bool _mover = true;      // the orbit input works only while true
  float waitTime = 0.0f;   // seconds the pointer has been held
  // The held tool's screen position; the grooming tools write it every frame.
  eng::Vec3 toolObjectPos{0};
  bool _takingPhoto = false;  // photo mode, after the last grooming task

  // Orbit speed for a screen x, with h the half screen width in whole pixels.
  static float VelocidadOrbita(float x, int mitad);

  void DetenerMovimientoCamara();
  void CamaraFoto();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
};
