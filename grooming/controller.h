// The grooming scene's controller: builds the barbershop around the customer when the scene
// starts, and keeps the count of cream-covered hairs that the beard cream announced.
#pragma once

#include "platform/events.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"

class Controller : public eng::Behaviour {
 public:
  static constexpr eng::Vec3 kPosicionBarberia{2.887f, 0.718f, 0.691f};

  int _pelosBlancos = 0;

  // Re-announces the cream count when the clipper is put in hand.
  static inline eng::Event<int> PasarPelos{"Controller.PasarPelos"};

  void PelosBlancos(int cantidad) { _pelosBlancos = cantidad; }
  void PasarPelosBlancos() { PasarPelos.Raise(_pelosBlancos); }

  static void Describe(eng::TypeBuilder<Controller>& t);

 protected:
  void OnEnable() override;
  void Start() override;
};
