// A stand-in drawer that disappears when the till opens, and an empty marker component.
#pragma once

#include "platform/object.h"
#include "platform/registry.h"

class CajonDummy : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<CajonDummy>& t);
  void Apagar();

 protected:
  void OnEnable() override;
};

// Marks a bill that can be lifted; it does nothing itself.
class LevantarBillete : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<LevantarBillete>&) {}
};
