/*
 * Grows two kinds of picture when ClienteIntro raises LlegaAlMostrador. Both components pass their
 * own scale, duration and delay to the shared Crecer; they differ only in the object they grow.
 */
#include "cashier/corte_pedido.h"

#include "cashier/cliente_intro.h"
#include "platform/tween.h"

namespace {
// A free function has no component of its own, so the caller is passed in as the tween's owner.
// OutBack overshoots the final scale a little before settling on it. A null object is skipped.
void Crecer(eng::Component* owner, eng::GameObject* obj, float escala, float duracion, float delay) {
  if (!obj) return;
  eng::Tween::Scale(obj, eng::Vec3(escala), duracion).Delay(delay).Ease(eng::Ease::OutBack).Owner(owner);
}
}  // namespace

void CortePedido::Describe(eng::TypeBuilder<CortePedido>& t) {
  t.Field("escala", &CortePedido::escala)
      .Field("duracion", &CortePedido::duracion)
      .Field("delay", &CortePedido::delay)
      .Field("pedido", &CortePedido::pedido)
      .Handler("Escalar", &CortePedido::Escalar);
}

void CortePedido::OnEnable() { Listen(ClienteIntro::LlegaAlMostrador, [this] { Escalar(); }); }

void CortePedido::Escalar() { Crecer(this, pedido.get(), escala, duracion, delay); }

void Iconos::Describe(eng::TypeBuilder<Iconos>& t) {
  t.Field("escala", &Iconos::escala)
      .Field("duracion", &Iconos::duracion)
      .Field("delay", &Iconos::delay)
      .Handler("TweenIconos", &Iconos::TweenIconos);
}

void Iconos::OnEnable() { Listen(ClienteIntro::LlegaAlMostrador, [this] { TweenIconos(); }); }

void Iconos::TweenIconos() { Crecer(this, gameObject(), escala, duracion, delay); }
