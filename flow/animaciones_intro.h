// The intro customer's walk to the counter: slides along its local Z to the counter, then
// stands still, pops the order bubble and switches the counter screen from the screen saver to
// the price.
#pragma once

#include "platform/animation.h"
#include "platform/object.h"
#include "platform/registry.h"

class AnimacionesIntro : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<AnimacionesIntro>& t);

  eng::Ref<eng::Animator> _anim;
  eng::Ref<eng::GameObject> PedidoCorte;
  eng::Ref<eng::GameObject> ScreenSaver;
  eng::Ref<eng::GameObject> PantallaPrecio;

  static constexpr float kDestinoZ = -3.8f;
  static constexpr float kDuracionCaminata = 2.0f;
  static constexpr float kEscalaPedido = 0.09f;
  static constexpr float kDuracionPedido = 0.5f;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void LlegoAlMostrador();
};
