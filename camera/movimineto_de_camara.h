// Drag orbit on the main camera: dragging across the whole screen width turns the camera half a
// circle around its target, at a fixed distance and a little above it.
#pragma once

#include "platform/camera.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"

// The drag step both drag orbits share: on the press it remembers where the finger was (in
// viewport units); on later frames while held it returns the turn in degrees about the world's
// vertical axis since the last frame.
struct ArrastreOrbita {
  static constexpr float kGradosPorPantalla = 180.0f;
  static constexpr float kAltura = 0.07f;

  // False when there is nothing to turn this frame.
  static bool Paso(const eng::Camera& cam, eng::Vec3& previousPosition, float& grados);
};

class MoviminetoDeCamara : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<MoviminetoDeCamara>& t);

  eng::Ref<eng::Camera> cam;
  eng::Ref<eng::GameObject> target;
  float distanceToTarget = 1.0f;
  eng::Vec3 previousPosition{0};

 protected:
  void Awake() override;
  void Update() override;
};
