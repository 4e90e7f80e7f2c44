/*
 * Runs the paying customer as a chain of tweens, signals and timed calls. Enabling it starts the
 * walk in, whose end raises LlegaAlMostrador. It then waits until Vuelto raises terminoVuelto,
 * which starts the dance and two timers: one announces the departure, the other turns the customer
 * and sends it out.
 */
#include "cashier/cliente_pago.h"

#include "cashier/sonidos.h"
#include "cashier/vuelto.h"
#include "platform/random.h"
#include "platform/scenes.h"
#include "platform/tween.h"
#include "state/escenas.h"

namespace {
constexpr float kSegundosHastaPantallaFinal = 3.0f;
// Counted from the start of the dance, like the delay above, so the turn begins one second after
// SeVadelMostrador.
constexpr float kSegundosHastaDarseVuelta = 4.0f;
constexpr float kSegundosGiro = 1.0f;
constexpr float kSalidaZ = 20.0f;
constexpr float kSegundosSalida = 20.0f;
}  // namespace

void ClientePago::Describe(eng::TypeBuilder<ClientePago>& t) {
  t.Field("distancia", &ClientePago::distancia)
      .Field("duracion", &ClientePago::duracion)
      .Field("_animatorCliente", &ClientePago::_animatorCliente)
      .Handler("MoverAdelante", &ClientePago::MoverAdelante)
      .Handler("LlegoAlMostrador", &ClientePago::LlegoAlMostrador)
      .Handler("Irse", &ClientePago::Irse)
      .Handler("PantallFinal", &ClientePago::PantallFinal)
      .Handler("DarseVuelta", &ClientePago::DarseVuelta)
      .Handler("AnimacionCaminar", &ClientePago::AnimacionCaminar)
      .Handler("RecargarNivel", &ClientePago::RecargarNivel);
}

void ClientePago::Awake() { _animatorCliente = gameObject()->GetComponent<eng::Animator>(); }

void ClientePago::OnEnable() {
  MoverAdelante();
  Listen(Vuelto::terminoVuelto, [this] { Irse(); });
}

void ClientePago::MoverAdelante() {
  Tweens().MoveLocalZ(gameObject(), distancia, duracion).OnComplete([this] { LlegoAlMostrador(); });
}

void ClientePago::LlegoAlMostrador() {
  if (_animatorCliente) _animatorCliente->SetBool("DejarPlata", true);
  LlegaAlMostrador.Raise();
}

// Both timers start here. SeVadelMostrador comes at 3 s, the turn at 4 s and the walk out at 5 s,
// which ends at 25 s.
void ClientePago::Irse() {
  // One of the three dances, each as likely.
  if (_animatorCliente) _animatorCliente->SetInteger("Bailes", eng::Random::Range(1, 4));
  Sonar(&SoundFX::PlayInstagramScreen);
  Invoke("PantallFinal", kSegundosHastaPantallaFinal);
  Invoke("DarseVuelta", kSegundosHastaDarseVuelta);
}

// The change counter and the change pictures on the tray hide on this signal, while the customer
// is still standing at the counter.
void ClientePago::PantallFinal() { SeVadelMostrador.Raise(); }

// Both tweens are created together; the move is delayed by the length of the turn, so changing
// kSegundosGiro keeps the walk and its animation in step.
void ClientePago::DarseVuelta() {
  Tweens().RotateY(gameObject(), 0.0f, kSegundosGiro).OnComplete([this] { AnimacionCaminar(); });
  // Starts walking as the turn ends.
  Tweens().MoveLocalZ(gameObject(), kSalidaZ, kSegundosSalida).Delay(kSegundosGiro);
}

void ClientePago::AnimacionCaminar() {
  if (_animatorCliente) _animatorCliente->SetBool("Empezar a Irsel", true);
}

void ClientePago::RecargarNivel() { eng::Scenes::Load(escenas::kHub); }
