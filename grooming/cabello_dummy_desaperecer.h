// A placeholder hair object that disappears once the clipper's step is done.
#pragma once

#include "platform/object.h"
#include "platform/registry.h"

class CabelloDummyDesaperecer : public eng::Behaviour {
 public:
  void Apagar();

  static void Describe(eng::TypeBuilder<CabelloDummyDesaperecer>& t);

 protected:
  void OnEnable() override;
};
