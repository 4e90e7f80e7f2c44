/*
 * Pays barber income from endless timed routines and keeps the figure on screen in step with the
 * saved balance. Each payment goes into the pref through plata::Sumar, and the display reads that
 * pref back instead of keeping a total of its own. The number of barbers is read again at each
 * payment, so a new hire counts from the next one. Progress towards a payment during levels is
 * held in a static variable shared between scenes. Every routine start checks its period first,
 * because the loops have no other brake than their wait.
 */
#include "economy/dinero_menu.h"

#include <fmt/format.h>

#include "cashier/senales.h"
#include "economy/customer_claim.h"
#include "flow/senales.h"
#include "economy/nivel_barberia.h"
#include "economy/plata.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/scenes.h"
#include "platform/tween.h"
#include "state/escenas.h"
#include "state/variables_estaticas.h"

// The timed rewards tell the display through their own events; it hears them wherever that
// subsystem is part of the build.
#if __has_include("rewards/senales.h")
#include "rewards/senales.h"
// Guards the subscriptions to the daily and timed rewards. DailyReward and Tween stay registered
// as handlers without it.
#define TRIMVALE_OYE_RECOMPENSAS 1
#endif

namespace {
// The fallback is the default of barberosGenerados12, whatever key is passed.
int Barberos(const std::string& clave) {
  return eng::PlayerPrefs::GetInt(clave, claves::barberosGenerados12.defInt);
}
}  // namespace

// ---- DineroMenu

void DineroMenu::Describe(eng::TypeBuilder<DineroMenu>& t) {
  t.Field("dineroPref", &DineroMenu::dineroPref)
      .Field("nivelPref", &DineroMenu::nivelPref)
      .Field("barberosPref", &DineroMenu::barberosPref)
      .Field("noti", &DineroMenu::noti)
      .Field("dineroGenerado", &DineroMenu::dineroGenerado)
      .Field("timer", &DineroMenu::timer)
      .Handler("MostrarDinero", &DineroMenu::MostrarDinero)
      .Handler("AumentarDinero", &DineroMenu::AumentarDinero)
      .Handler("DailyReward", &DineroMenu::DailyReward)
      .Handler("Tween", &DineroMenu::Tween)
      .Handler("GenerarDinero", &DineroMenu::GenerarDinero);
}

// Loaded once here because Update compares against these prices every frame.
void DineroMenu::Awake() { preciosDeLeveo = plata::PreciosDeLeveo(); }

void DineroMenu::OnEnable() {
  Listen(NivelBarberia::SubioNivelBarberia, [this] { MostrarDinero(); });
  Listen(senales::muchaplata::Money, [this] { MostrarDinero(); });
  // This event carries no amount and its sender adds no money: the listener itself credits a flat
  // dineroGenerado, not multiplied by the barbers.
  Listen(DineroGeneradoBarberos::plataGenerada, [this] { AumentarDinero(); });
  Listen(CustomerClaimController::OnRecompensaCobrada, [this] { Tween(); });
  Listen(senales::TapToStartScript::Reset, [this] { MostrarDinero(); });
  Listen(senales::TapToStartScript::Money, [this] { MostrarDinero(); });
#ifdef TRIMVALE_OYE_RECOMPENSAS
  Listen(senales::BotonesDailyReward::OnRecompensa1, [this](int cantidad) { DailyReward(cantidad); });
  Listen(senales::BotonesDailyReward::OnRecompensa2, [this](int cantidad) { DailyReward(cantidad); });
  Listen(senales::CuadroRecompensa::OnRecompensOffCobrada, [this] { Tween(); });
#endif
  MostrarDinero();
  // Tested once per enable: with 0 barbers no routine starts here, while a hub entered with 2
  // begins paying every `timer` seconds.
  if (Barberos(barberosPref) > 0 && eng::Scenes::ActiveIndex() == escenas::kHub) GenerarDinero(timer);
}

void DineroMenu::MostrarDinero() {
  // The text is looked up on this same object. Without one the call does nothing, and the balance
  // is unaffected.
  if (auto* t = gameObject()->GetComponent<eng::Text>()) t->text = std::to_string(plata::Dinero(dineroPref));
}

void DineroMenu::AumentarDinero() {
  plata::Sumar(dineroPref, dineroGenerado);
  MostrarDinero();
}

void DineroMenu::DailyReward(int cantidad) {
  plata::Sumar(dineroPref, cantidad);
  MostrarDinero();
}

void DineroMenu::Tween() {
  // The new figure is written only when the pulse completes, so the old amount stays visible while
  // it runs. The sender must have added the money by then.
  Tweens().Scale(gameObject(), 2.0f, 0.2f).PingPong(1).OnComplete([this] { MostrarDinero(); });
}

void DineroMenu::GenerarDinero(float periodo) {
  // Written as a negated comparison so that NaN is refused too, which a test for <= 0 would let
  // through.
  if (!(periodo > 0)) {
    eng::Logf("DineroMenu: a payment period of {} s pays nothing; it must be above 0", periodo);
    return;
  }
  RunSequence(Pagar(periodo));
}

eng::Sequence DineroMenu::Pagar(float periodo) {
  for (;;) {
    // The wait comes first, so nothing is paid at the moment the routine starts.
    co_await eng::Wait(periodo);
    // With 3 barbers and the default 10 each payment is 30. The cast makes the multiplication
    // 64-bit before the sum is handed over.
    plata::Sumar(dineroPref, static_cast<int64_t>(dineroGenerado) * Barberos(barberosPref));
    MostrarDinero();
  }
}

void DineroMenu::Update() {
  if (!noti) return;
  const int nivel = eng::PlayerPrefs::GetInt(nivelPref, claves::nivelUpGrade12.defInt);
  // A balance equal to the price already counts as affordable. The hint is only switched on here,
  // and activeSelf avoids repeating that every frame.
  if (plata::Dinero(dineroPref) >= plata::Precio(preciosDeLeveo, nivel) && !noti->activeSelf()) noti->SetActive(true);
}

// ---- GenerarDineroInGame

void GenerarDineroInGame::Describe(eng::TypeBuilder<GenerarDineroInGame>& t) {
  t.Field("tiempoAacumular", &GenerarDineroInGame::tiempoAacumular)
      .Field("tiempoLimite", &GenerarDineroInGame::tiempoLimite)
      .Field("dineroGenerado", &GenerarDineroInGame::dineroGenerado)
      .Field("dineroPref", &GenerarDineroInGame::dineroPref)
      .Field("barberosPref", &GenerarDineroInGame::barberosPref)
      .Handler("AcumularTiempo", &GenerarDineroInGame::AcumularTiempo);
}

void GenerarDineroInGame::OnEnable() {
  // The upgrade scene pays nothing while the player shops.
  if (eng::Scenes::ActiveIndex() != escenas::kMejoraBarberia) AcumularTiempo(tiempoAacumular);
}

void GenerarDineroInGame::AcumularTiempo(int periodo) {
  // A tick of 0 would never bring the total nearer to tiempoLimite, and a negative one would move
  // it away.
  if (periodo <= 0) {
    eng::Logf("GenerarDineroInGame: a tick of {} s counts nothing; it must be above 0", periodo);
    return;
  }
  RunSequence(Acumular(periodo));
}

eng::Sequence GenerarDineroInGame::Acumular(int periodo) {
  for (;;) {
    co_await eng::Wait(static_cast<float>(periodo));
    // Only a completed wait adds to the total. With the defaults it goes 10, 20, 30 and pays on
    // the third tick.
    VariablesEstaticas::TiempoAcumulado = plata::SumaSaturada(VariablesEstaticas::TiempoAcumulado, periodo);
    if (VariablesEstaticas::TiempoAcumulado >= tiempoLimite) {
      plata::Sumar(dineroPref, static_cast<int64_t>(dineroGenerado) * Barberos(barberosPref));
      // Any excess over the limit is dropped: ticks of 20 against a limit of 30 pay at 40 and
      // start again from 0, not from 10. The total is also cleared when there are no barbers and
      // the payment is 0.
      VariablesEstaticas::TiempoAcumulado = 0;
    }
  }
}

// ---- DineroGeneradoBarberos

void DineroGeneradoBarberos::Describe(eng::TypeBuilder<DineroGeneradoBarberos>& t) {
  t.Field("timer", &DineroGeneradoBarberos::timer)
      .Field("plata", &DineroGeneradoBarberos::plata)
      .Field("texto", &DineroGeneradoBarberos::texto)
      .Handler("GenerarDinero", &DineroGeneradoBarberos::GenerarDinero)
      .Handler("ApagarAC", &DineroGeneradoBarberos::ApagarAC);
}

void DineroGeneradoBarberos::Awake() {
  // A plain pointer to a component of plata, which is why later uses test plata as well before
  // touching it.
  _animacionUp = plata ? plata->GetComponent<eng::Animator>() : nullptr;
  if (_animacionUp) _animacion = _animacionUp->clips();
}

void DineroGeneradoBarberos::OnEnable() { GenerarDinero(timer); }

void DineroGeneradoBarberos::GenerarDinero(float periodo) {
  if (!(periodo > 0)) {
    eng::Logf("DineroGeneradoBarberos: a period of {} s pays nothing; it must be above 0", periodo);
    return;
  }
  RunSequence(Generar(periodo));
}

eng::Sequence DineroGeneradoBarberos::Generar(float periodo) {
  for (;;) {
    co_await eng::Wait(periodo);
    plataGenerada.Raise();
    if (texto) texto->SetActive(true);
    // Hands the pop-up over to Update, which starts the animation and schedules its end.
    _prenderAnim = true;
  }
}

void DineroGeneradoBarberos::Update() {
  // One end per pop-up: a second call lined up while the first waits would cut the next short.
  if (!_prenderAnim || IsInvoking("ApagarAC")) return;
  if (_animacionUp && plata) _animacionUp->SetEnabled(true);
  // The first clip's length decides how long the pop-up stays; without clips it ends with no
  // delay. The name must match the handler registered in Describe.
  Invoke("ApagarAC", _animacion.empty() ? 0.0f : _animacion.front().length);
}

void DineroGeneradoBarberos::ApagarAC() {
  if (_animacionUp && plata) _animacionUp->SetEnabled(false);
  if (texto) texto->SetActive(false);
  // Clearing the flag leaves Update idle until the next payment sets it again.
  _prenderAnim = false;
}

// ---- GananciasPorSegundo

void GananciasPorSegundo::Describe(eng::TypeBuilder<GananciasPorSegundo>& t) {
  t.Field("barberosPref", &GananciasPorSegundo::barberosPref).Field("texto", &GananciasPorSegundo::texto);
}

void GananciasPorSegundo::Awake() {
  if (!texto) texto = gameObject()->GetComponent<eng::Text>();
}

void GananciasPorSegundo::Update() {
  if (!texto) return;
  // Written again only when the number of barbers changes: no text is made every frame.
  const int barberos = Barberos(barberosPref);
  // The starting value of -1 matches no real count, so the first frame writes the text. An emptied
  // text is written again too.
  if (barberos == mostrados_ && !texto->text.empty()) return;
  mostrados_ = barberos;
  // Each barber earns 10 every 5 s, so 3 barbers show 3 * 10 / 5 = 6. Both numbers are fixed here
  // and do not follow dineroGenerado or timer if those are changed in a scene.
  texto->text = fmt::format("$ {} /per second", plata::SumaSaturada(0, barberos * 10LL / 5));
}

// ---- AnimatorBarberos

void AnimatorBarberos::Describe(eng::TypeBuilder<AnimatorBarberos>& t) {
  t.Field("_animatorBarbero", &AnimatorBarberos::_animatorBarbero)
      .Field("_timer", &AnimatorBarberos::_timer)
      .Handler("IniciarAnimacion", &AnimatorBarberos::IniciarAnimacion)
      .Handler("Arrancar", &AnimatorBarberos::Arrancar);
}

void AnimatorBarberos::Awake() {
  if (!_animatorBarbero) _animatorBarbero = gameObject()->GetComponent<eng::Animator>();
  // Replaces any value the scene gave _timer, so each figure draws its own delay.
  _timer = eng::Random::Range(0, 4);  // 0 to 3 s
}

void AnimatorBarberos::Start() { IniciarAnimacion(_timer); }

void AnimatorBarberos::IniciarAnimacion(int espera) {
  if (!_animatorBarbero) return;
  _animatorBarbero->SetEnabled(true);
  // Enabled at speed 0, the animator holds its pose until Arrancar sets the speed to 1.
  _animatorBarbero->speed = 0;
  Invoke("Arrancar", static_cast<float>(espera));
}

void AnimatorBarberos::Arrancar() {
  if (_animatorBarbero) _animatorBarbero->speed = 1;
}
