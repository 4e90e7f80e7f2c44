// On the main camera of the grooming scene: chooses how the camera blends between shots — a
// 1 s ease-in into the close-up, a 1 s ease-out back from it, and a cut to the photo framing.
#pragma once

#include "platform/camera.h"
#include "platform/object.h"
#include "platform/registry.h"

class OrbiTrixBrianCTRL : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<OrbiTrixBrianCTRL>& t);

  // The camera blender; the one on this object unless the scene names another.
  eng::Ref<eng::CameraBrain> _brain;

  static constexpr float kSegundosTransicion = 1.0f;

  void TransicionInPinza();
  void TransicionOutPinza();
  void TransicionParaFoto();

 protected:
  void OnEnable() override;
  void Start() override;
};
