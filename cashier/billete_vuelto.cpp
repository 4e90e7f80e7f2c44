/*
 * Handles a change bill that enters the tray: it checks the bill against the change due, then
 * refuses it with a shake or hands it over. A 10 or 20 reserves its value on the tray when there
 * is a counter, flies to its pile and is counted on landing, when the reservation is released. A
 * 50 is hidden and counted at once, with no flight. The totals come by the Vuelto signal, and the
 * pile offsets are static, so they are shared between bills.
 */
#include "cashier/billete_vuelto.h"

#include "cashier/cajonde100.h"
#include "state/capas.h"
#include "cashier/sacudida.h"
#include "cashier/sonidos.h"
#include "cashier/vuelto.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "state/variables_estaticas.h"

namespace {
constexpr float kSegundosVuelo = 0.5f;
constexpr float kSeparacionPila = 0.05f;
}  // namespace

void BilleteVuelto::Describe(eng::TypeBuilder<BilleteVuelto>& t) {
  t.Field("denominacion", &BilleteVuelto::denominacion)
      .Field("valor", &BilleteVuelto::valor)
      .Field("vueltoEnCaja", &BilleteVuelto::vueltoEnCaja)
      .Field("vueltoADar", &BilleteVuelto::vueltoADar)
      .Field("_billeteEntregado", &BilleteVuelto::_billeteEntregado)
      .Field("_checkTween", &BilleteVuelto::_checkTween)
      .Field("_posicionVuelto", &BilleteVuelto::_posicionVuelto)
      .Field("_posicionVuelto20", &BilleteVuelto::_posicionVuelto20)
      .Handler("PonerEnMesa10", &BilleteVuelto::PonerEnMesa10)
      .Handler("PonerEnMesa20", &BilleteVuelto::PonerEnMesa20)
      .Handler("ActualizarValor10", &BilleteVuelto::ActualizarValor10)
      .Handler("ActualizarValor20", &BilleteVuelto::ActualizarValor20)
      .Handler("VueltoEnLaCaja", &BilleteVuelto::VueltoEnLaCaja)
      .Handler("PrenderColider", &BilleteVuelto::PrenderColider)
      .Handler("Tween", &BilleteVuelto::Tween)
      .Handler("ResetCheck", &BilleteVuelto::ResetCheck);
}

// A bill without a denomination gets 0, a value the switch in OnTriggerEnter ignores.
void BilleteVuelto::Awake() { valor = denominacion ? denominacion->valor : 0; }

void BilleteVuelto::OnEnable() {
  Listen(Vuelto::vueltoEnCaja, [this](int dado, int aDar) { VueltoEnLaCaja(dado, aDar); });
  Listen(Cajonde100::todosBilletesEnCaja, [this] { PrenderColider(); });
}

void BilleteVuelto::VueltoEnLaCaja(int dado, int aDar) {
  // This copy of the given total is used only when the tray has no counter; the amount due is read
  // from the copy below in both cases.
  vueltoEnCaja = dado;
  vueltoADar = aDar;
  Sonar(&SoundFX::PlayPutCash);
}

void BilleteVuelto::PrenderColider() { SetColliderEnabled(true); }

void BilleteVuelto::SetColliderEnabled(bool on) {
  if (auto* c = gameObject()->GetComponent<eng::Collider>()) c->SetEnabled(on);
}

int BilleteVuelto::VueltoYaDado() const { return bandeja_ ? bandeja_->VueltoComprometido() : vueltoEnCaja; }

void BilleteVuelto::OnTriggerEnter(eng::Collider& other) {
  if (other.gameObject()->layer != capas::kBandejaVuelto) {
    eng::Log("No entra al Cajon");
    return;
  }
  // The tray itself knows what is already given, in flight included; a tray volume without
  // its counter leaves this bill with its own copy.
  bandeja_ = other.gameObject()->GetComponent<Vuelto>();
  // An exact fit is accepted: with 30 due and 20 given, a 10 makes 30 and fits, while another 20
  // makes 40 and is refused.
  const bool cabe = VueltoYaDado() + valor <= vueltoADar;
  switch (valor) {
    case 10:
    case 20:
      if (!cabe) {
        Rechazar();
        return;
      }
      // Reserved before the flight because the value is counted only on landing. With 20 due, a
      // second 20 dropped within that half second would otherwise still seem to fit.
      if (bandeja_) bandeja_->ReservarEnCamino(valor);
      _billeteEntregado = true;
      // Off before the flight begins, so the moving bill does not set off the tray again.
      SetColliderEnabled(false);
      if (valor == 10) PonerEnMesa10();
      else PonerEnMesa20();
      Sonar(&SoundFX::PlayPutCash);
      return;
    case 50:
      if (!cabe) {
        SetColliderEnabled(true);
        Rechazar();
        return;
      }
      // The bill disappears here and its value is raised straight away, so there is no time in
      // flight to reserve for.
      gameObject()->SetActive(false);
      SumarValor.Raise(50);
      FueAlVuelto50.Raise();
      Sonar(&SoundFX::PlayPutCash);
      return;
    default:
      return;  // the tray takes no other bill, and shows nothing
  }
}

void BilleteVuelto::Rechazar() {
  // A refusal that comes during a running shake is dropped; ResetCheck lets the next one through.
  if (_checkTween) return;
  _checkTween = true;
  Tween();
}

void BilleteVuelto::PonerEnMesa10() {
  // The offset stacks the bills: with a pile place at z = 1.0 and Offset at 0.10 after two
  // landings from 0, this one goes to 0.90.
  const eng::Vec3 destino(_posicionVuelto.x, _posicionVuelto.y, _posicionVuelto.z - VariablesEstaticas::Offset);
  Tweens().MoveLocal(gameObject(), destino, kSegundosVuelo).OnComplete([this] { ActualizarValor10(); });
  // Raised as the flight starts; the signal for arrival is FueAlVuelto10, raised after the
  // landing.
  onBilleteAnimandose.Raise();
}

// The same course as for a 10, but with its own place and offset, so the two piles grow
// independently.
void BilleteVuelto::PonerEnMesa20() {
  const eng::Vec3 destino(_posicionVuelto20.x, _posicionVuelto20.y, _posicionVuelto20.z - VariablesEstaticas::Offset20);
  Tweens().MoveLocal(gameObject(), destino, kSegundosVuelo).OnComplete([this] { ActualizarValor20(); });
  onBilleteAnimandose.Raise();
}

void BilleteVuelto::ActualizarValor10() {
  VariablesEstaticas::Offset += kSeparacionPila;
  // Raised before the reservation is released, so the value is not absent from both the count and
  // the reservation at any moment.
  SumarValor.Raise(valor);
  // Counted now: the tray no longer holds it as in flight.
  if (bandeja_) bandeja_->LiberarEnCamino(valor);
  bandeja_ = nullptr;
  FueAlVuelto10.Raise();
}

void BilleteVuelto::ActualizarValor20() {
  VariablesEstaticas::Offset20 += kSeparacionPila;
  SumarValor.Raise(valor);
  if (bandeja_) bandeja_->LiberarEnCamino(valor);
  // The tray is forgotten once the bill is counted; the next entry into a tray sets it anew.
  bandeja_ = nullptr;
  FueAlVuelto20.Raise();
}

void BilleteVuelto::Tween() {
  // The shake ends in ResetCheck, which pairs with the flag set in Rechazar.
  SacudirRechazo(this, [this] { ResetCheck(); });
}

void BilleteVuelto::ResetCheck() { _checkTween = false; }
