// The completion shine: after each finished step a short effect plays for a second (the camera
// holds still meanwhile), then the sequencer is told to hand over to the next step. Without an
// effect template or marker the hand-over happens at once.
#pragma once

#include "grooming/senales.h"
#include "platform/events.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scenes.h"

class SpawnBrillo : public eng::Behaviour, public senales::SpawnBrillo {
 public:
  static constexpr float kSegundosBrillo = 1.0f;

  eng::TemplateRef brillo;         // the shine effect
  eng::Ref<eng::GameObject> spawn; // marker: the shine plays only when it is set too

  void Brillar();
  void TerminoBrillo();

  static void Describe(eng::TypeBuilder<SpawnBrillo>& t);

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Suscribir();
  bool yaEmpezo_ = false;
};
