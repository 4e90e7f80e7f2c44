// The counter screen of the intro scene: the idle picture gives way to the price when the
// customer arrives.
#pragma once

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"

class PantallaPrecio : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<PantallaPrecio>& t);
  eng::Ref<eng::Canvas> canvas;  // disabled until the customer arrives
  void HacerVisible();

 protected:
  void OnEnable() override;
};

class PantalllaScreenSaver : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<PantalllaScreenSaver>& t);
  eng::Ref<eng::Canvas> canvas;  // enabled until the customer arrives
  void HacerInvisible();

 protected:
  void OnEnable() override;
};
