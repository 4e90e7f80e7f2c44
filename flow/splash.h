// The splash scene: starts analytics, then opens the hub 1.5 s later.
#pragma once

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/timing.h"

class Splash : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<Splash>& t);

 protected:
  void Start() override;

 private:
  eng::Sequence CargarMenu();
};
