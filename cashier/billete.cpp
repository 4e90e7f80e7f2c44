/*
 * Reveals a bill some time after the LlegaAlMostrador signal, then reacts to the layer of the
 * collider it enters. The drawer takes it in, the change tray has no effect, and other layers
 * start the refusal shake. _checkTween is true from the start of a shake until its callback, which
 * keeps shakes from overlapping.
 */
#include "cashier/billete.h"

#include "state/capas.h"
#include "cashier/cliente_pago.h"
#include "cashier/sacudida.h"
#include "platform/tween.h"

namespace {
// Where a paid bill rests inside the till, in its parent's space.
const eng::Vec3 kPosicionEnCaja{0.509f, -0.237f, -0.484f};
constexpr float kSegundosHastaCaja = 0.5f;
constexpr float kSegundosHastaVerse = 1.0f;
}  // namespace

void Billete::Describe(eng::TypeBuilder<Billete>& t) {
  t.Field("denominacion", &Billete::denominacion)
      .Field("sprite", &Billete::sprite)
      .Field("_checkTween", &Billete::_checkTween)
      .Field("_entroAlaCaja", &Billete::_entroAlaCaja)
      .Handler("Mostrar", &Billete::Mostrar)
      .Handler("HacerVisible", &Billete::HacerVisible)
      .Handler("MerterEnCaja", &Billete::MerterEnCaja)
      .Handler("Tween", &Billete::Tween)
      .Handler("ResetCheck", &Billete::ResetCheck);
}

void Billete::OnEnable() { Listen(ClientePago::LlegaAlMostrador, [this] { Mostrar(); }); }

void Billete::Mostrar() { Invoke("HacerVisible", kSegundosHastaVerse); }

void Billete::HacerVisible() {
  if (sprite) sprite->SetEnabled(true);
}

void Billete::OnTriggerEnter(eng::Collider& other) {
  const int capa = other.gameObject()->layer;
  if (capa == capas::kBandejaVuelto) return;
  if (capa == capas::kCajon) {
    // With the collider off, drag rows that set arrastraConColliderApagado to false stop following
    // the finger, which would otherwise pull against the move into the till.
    if (auto* propio = gameObject()->GetComponent<eng::Collider>()) propio->SetEnabled(false);
    // True from the moment of entry, while the bill is still moving, and not only once it has come
    // to rest.
    _entroAlaCaja = true;
    MerterEnCaja();
    return;
  }
  if (_checkTween) return;
  _checkTween = true;
  Tween();
}

void Billete::MerterEnCaja() { Tweens().MoveLocal(gameObject(), kPosicionEnCaja, kSegundosHastaCaja); }

void Billete::Tween() {
  // The callback reopens the gate in OnTriggerEnter; until it runs, further wrong drops start no
  // new shake.
  SacudirRechazo(this, [this] { ResetCheck(); });
}

void Billete::ResetCheck() { _checkTween = false; }
