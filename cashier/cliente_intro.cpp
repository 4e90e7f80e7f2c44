/*
 * Enabling the component starts a tween along local Z, and its completion sets the animator's
 * "Quieto" flag and raises LlegaAlMostrador. That signal starts the order picture, the icons and
 * the price count.
 */
#include "cashier/cliente_intro.h"

#include "platform/tween.h"

void ClienteIntro::Describe(eng::TypeBuilder<ClienteIntro>& t) {
  t.Field("distancia", &ClienteIntro::distancia)
      .Field("duracion", &ClienteIntro::duracion)
      .Field("_animatorCliente", &ClienteIntro::_animatorCliente)
      .Handler("MoverAdelante", &ClienteIntro::MoverAdelante)
      .Handler("LlegoAlMostrador", &ClienteIntro::LlegoAlMostrador);
}

// Leaves the reference null when the object has no Animator; the arrival then skips the animation
// but still raises its signal.
void ClienteIntro::Awake() { _animatorCliente = gameObject()->GetComponent<eng::Animator>(); }

void ClienteIntro::OnEnable() { MoverAdelante(); }

void ClienteIntro::MoverAdelante() {
  Tweens().MoveLocalZ(gameObject(), distancia, duracion).OnComplete([this] { LlegoAlMostrador(); });
}

void ClienteIntro::LlegoAlMostrador() {
  if (_animatorCliente) _animatorCliente->SetBool("Quieto", true);
  LlegaAlMostrador.Raise();
}
