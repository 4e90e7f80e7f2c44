// The price on the counter screen: counts from `min` to `max` in one second when the intro
// customer reaches the counter, as a whole number followed by " $".
#pragma once

#include "platform/events.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"

class MostrarPrecio : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<MostrarPrecio>& t);

  eng::Ref<eng::Text> precio;
  int min = 0;
  int max = 120;

  // The count has ended.
  static inline eng::Event<> PrecioCalculado{"MostrarPrecio.PrecioCalculado"};

  void CalcularPrecio();
  void Tweening(float valor);
  void TweenBotonStart();

 protected:
  void OnEnable() override;
};
