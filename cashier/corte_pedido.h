// The pictures that pop up when the intro customer reaches the counter: the requested haircut
// (CortePedido grows its `pedido`) and an icon (Iconos grows its own object).
#pragma once

#include "platform/object.h"
#include "platform/registry.h"

class CortePedido : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<CortePedido>& t);

  float escala = 1.0f;    // uniform scale it grows to
  float duracion = 0.5f;  // seconds of the growth
  float delay = 0.0f;     // seconds before it starts
  eng::Ref<eng::GameObject> pedido;

  void Escalar();

 protected:
  void OnEnable() override;
};

class Iconos : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<Iconos>& t);

  float escala = 1.0f;
  float duracion = 0.5f;
  float delay = 0.0f;

  void TweenIconos();

 protected:
  void OnEnable() override;
};
