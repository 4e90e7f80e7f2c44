/*
 * Carries a milestone claim from button press to payment through a chain of events. Reclamar
 * announces the milestone, the claim controller with the matching _id opens its panel and saves
 * the milestone in a pref, and Acreditar reads that pref back to decide what to pay. The payment
 * is then announced, and Claims deactivates the panel. The customer count, the waiting flag and
 * the current milestone live in PlayerPrefs, so Awake and Start can rebuild the display from them.
 */
#include "economy/customer_claim.h"

#include <fmt/format.h>

#include "economy/hitos.h"
#include "economy/plata.h"
#include "platform/prefs.h"
#include "platform/scenes.h"
#include "platform/tween.h"
#include "services/video_recompensado.h"

// The wait after a completed cycle ends with the repeating countdown of the timed rewards,
// heard wherever that subsystem is part of the build.
#if __has_include("rewards/senales.h")
#include "rewards/senales.h"
// The two countdown subscriptions below depend on this macro. Without it, TerminoLaEspera and
// AlResetear can still be reached by their registered handler names.
#define TRIMVALE_OYE_CUENTA_ATRAS 1
#endif

// ---- CustomerUIController

void CustomerUIController::Describe(eng::TypeBuilder<CustomerUIController>& t) {
  t.Field("relleno", &CustomerUIController::relleno)
      .Field("claqueOn", &CustomerUIController::claqueOn)
      .Field("claqueOff", &CustomerUIController::claqueOff)
      .Field("barra", &CustomerUIController::barra)
      .Field("timer", &CustomerUIController::timer)
      .Field("boton1", &CustomerUIController::boton1)
      .Field("boton2", &CustomerUIController::boton2)
      .Field("boton3", &CustomerUIController::boton3)
      .Field("clientesPref", &CustomerUIController::clientesPref)
      .Field("esperandoPref", &CustomerUIController::esperandoPref)
      .Handler("ReclmarDinero4", &CustomerUIController::ReclmarDinero4)
      .Handler("ReclamarDinero8", &CustomerUIController::ReclamarDinero8)
      .Handler("ReclamarDinero12", &CustomerUIController::ReclamarDinero12)
      .Handler("TerminoLaEspera", &CustomerUIController::TerminoLaEspera);
}

// Gives null for an index outside the milestones, so callers need a single test before using the
// button.
eng::GameObject* CustomerUIController::Boton(int i) const {
  const eng::Ref<eng::GameObject>* b[] = {&boton1, &boton2, &boton3};
  return (i >= 0 && i < hitos::kHitos) ? b[i]->get() : nullptr;
}

void CustomerUIController::OnEnable() {
#ifdef TRIMVALE_OYE_CUENTA_ATRAS
  Listen(senales::Timer::OnResetear, [this](bool v) { TerminoLaEspera(v); });
#endif
}

void CustomerUIController::Awake() {
  // The saved flag chooses between bar and countdown, so a scene loaded in the middle of a wait
  // shows the countdown again.
  const bool esperando = eng::PlayerPrefs::GetInt(esperandoPref, claves::esperando.defInt) != 0;
  if (barra) barra->SetActive(!esperando);
  if (timer) timer->SetActive(esperando);
  // This loop only switches buttons on. One whose milestone is not claimable keeps the state the
  // scene gave it.
  for (int i = 0; i < hitos::kHitos; ++i)
    if (hitos::Reclamable(i, clientesPref))
      if (eng::GameObject* b = Boton(i)) b->SetActive(true);
}

void CustomerUIController::Start() {
  _constanteRelleno = kRellenoPorCliente;
  const int clientes = eng::PlayerPrefs::GetInt(clientesPref, claves::cantidadDeClientes.defInt);
  // With 6 customers the fill is 6 * 1/12 = 0.5, and 12 fill the bar.
  if (relleno) relleno->SetFillAmount(static_cast<float>(clientes) * _constanteRelleno);
}

void CustomerUIController::Update() {
  // Without a fill image the bar counts as not full, so claqueOff is the one enabled.
  const bool lleno = relleno && relleno->fillAmount() >= 1.0f;
  if (claqueOff) claqueOff->SetEnabled(!lleno);
  if (claqueOn) claqueOn->SetEnabled(lleno);
}

// The index is used unchecked in the last array access, so it must be 0 to 2, as the three public
// handlers pass it.
void CustomerUIController::Reclamar(int i) {
  OnClaimRecompensa.Raise(static_cast<short>(i));
  // The result tells whether this claim completed the cycle, which is what swaps the bar for the
  // countdown.
  const bool completo = hitos::MarcarYContar(i, clientesPref, /*conEspera=*/true);
  if (eng::GameObject* b = Boton(i)) b->SetActive(false);
  if (completo) {
    if (barra) barra->SetActive(false);
    if (timer) timer->SetActive(true);
    OnTodasRecompensasCobradas.Raise();
  }
  seCobroRecompensa.Raise();
  eng::Event<>* presionado[] = {&boton1Presionado, &boton2Presionado, &boton3Presionado};
  presionado[i]->Raise();
}

// The argument is ignored: either value ends the wait.
void CustomerUIController::TerminoLaEspera(bool) {
  if (barra) barra->SetActive(true);
  if (timer) timer->SetActive(false);
  // The group opens before both writes and is committed after them. A further pref to reset
  // belongs between the two.
  eng::PrefGroup fin;
  eng::PlayerPrefs::SetInt(esperandoPref, 0);
  eng::PlayerPrefs::SetInt(clientesPref, 0);
  fin.Commit();
}

// ---- CustomerClaimController

void CustomerClaimController::Describe(eng::TypeBuilder<CustomerClaimController>& t) {
  t.Field("_id", &CustomerClaimController::_id)
      .Field("panel", &CustomerClaimController::panel)
      .Field("monto", &CustomerClaimController::monto)
      .Field("botonclaim", &CustomerClaimController::botonclaim)
      .Field("dineroPref", &CustomerClaimController::dineroPref)
      .Field("idActualPref", &CustomerClaimController::idActualPref)
      .Handler("Cobrar", &CustomerClaimController::Cobrar)
      .Handler("CobrarMultiplicado", &CustomerClaimController::CobrarMultiplicado)
      .Handler("Apagar", &CustomerClaimController::Apagar);
}

void CustomerClaimController::Awake() {
  // Taken once, so the panel keeps its figure even if the milestone's amount rises while it is
  // alive. Acreditar pays from this copy.
  montoMostrado_ = hitos::Monto(_id);
  if (monto) monto->text = fmt::format("$ {}", montoMostrado_);
}

void CustomerClaimController::OnEnable() {
  Listen(CustomerUIController::OnClaimRecompensa, [this](short i) {
    // Every listening controller hears every claim, and this test leaves only the one serving the
    // milestone.
    if (i != _id || !panel) return;
    panel->SetActive(true);
    Tweens().Scale(panel.get(), 1.0f, 0.2f).Ease(eng::Ease::OutBack);
    // Acreditar learns from this pref which milestone to pay.
    eng::PlayerPrefs::SetInt(idActualPref, i);
  });
}

void CustomerClaimController::Cobrar() { Acreditar(1); }

void CustomerClaimController::CobrarMultiplicado() {
  // The tripled payment sits in the callback, so the milestone is read when that runs and not at
  // the press.
  MostrarVideoRecompensado(this, [this] { Acreditar(kMultiplicador); });
}

void CustomerClaimController::Acreditar(int veces) {
  const int i = eng::PlayerPrefs::GetInt(idActualPref, claves::idActual.defInt);
  if (i < 0 || i >= hitos::kHitos) return;  // no panel opened yet
  // The amount the panel of milestone i shows, which may be another panel than this one.
  int cantidad = hitos::Monto(i);
  for (CustomerClaimController* c : eng::FindObjectsOfType<CustomerClaimController>(true))
    if (c->_id == i) {
      // Paying the cached figure keeps the promise on screen: a panel created showing 100 pays
      // 100, or 300 with veces at 3, even if hitos::Monto has since gone up.
      cantidad = c->montoMostrado_;
      break;
    }
  // Widened to 64 bits before multiplying, so the product cannot overflow an int.
  plata::Sumar(dineroPref, static_cast<int64_t>(cantidad) * veces);
  // Raised after the money is added, because the money display answers by reading the balance
  // again.
  OnRecompensaCobrada.Raise();
  OnApagar.Raise(static_cast<short>(i));
}

void CustomerClaimController::Apagar(int indice) {
  if (indice != _id) return;
  if (panel) Tweens().Scale(panel.get(), 0.0f, 0.2f).Ease(eng::Ease::OutBack);
  // The claim button returns 3 s after the shrink starts, ready for the next opening.
  InvokeFn(3.0f, [this] {
    if (botonclaim) botonclaim->SetActive(true);
  });
}

// ---- Claims, ClaimPopUp, TextoEvento

void Claims::Describe(eng::TypeBuilder<Claims>& t) { t.Field("paneles", &Claims::paneles); }

void Claims::OnEnable() {
  Listen(CustomerClaimController::OnApagar, [this](short i) {
    // The milestone is used as a position, so paneles must list the panels in milestone order.
    if (i >= 0 && static_cast<size_t>(i) < paneles.size() && paneles[static_cast<size_t>(i)])
      paneles[static_cast<size_t>(i)]->SetActive(false);
  });
}

void ClaimPopUp::OnEnable() {
  InvokeFn(kEspera, [this] { Tweens().Scale(gameObject(), 1.0f, 0.2f); });
}

void TextoEvento::Describe(eng::TypeBuilder<TextoEvento>& t) {
  t.Field("texto", &TextoEvento::texto).Field("timer", &TextoEvento::timer).Handler("AlResetear", &TextoEvento::AlResetear);
}

void TextoEvento::OnEnable() {
#ifdef TRIMVALE_OYE_CUENTA_ATRAS
  Listen(senales::Timer::OnResetear, [this](bool v) { AlResetear(v); });
#endif
  Listen(CustomerUIController::OnTodasRecompensasCobradas, [this] {
    if (texto) texto->SetEnabled(true);
    if (timer) timer->SetEnabled(true);
  });
}

void TextoEvento::AlResetear(bool valor) {
  if (texto) texto->SetEnabled(!valor);
  if (timer) timer->SetEnabled(!valor);
}
