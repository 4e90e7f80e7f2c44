/*
 * Runs the hub from its button handlers, with progress kept in PlayerPrefs and only the two
 * open-menu flags held in memory. Awake sets the claim buttons from the stored offer and
 * ownership. A claim goes from Reclamar through the video to OtorgarDesdeElHub, which saves the
 * model and then raises that model's event. Empezar asks ElegirSiguienteEscena for a build index
 * and loads it. Handlers that change progress write first and raise their event afterwards, so
 * listeners can read the new values.
 */
#include "flow/tap_to_start_script.h"

#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scenes.h"
#include "platform/tween.h"
#include "presentation/sound_fx.h"
#include "services/video_recompensado.h"
#include "state/escenas.h"

namespace {
// The count of passed levels that makes a VIP level due; ElegirSiguienteEscena sets the count back
// to 0 when it is reached.
constexpr int kNivelesAntesDeVip = 4;
// One step before the first VIP intro, so the first step lands on it.
constexpr int kAntesDelPrimerVip = escenas::kPrimeraVip - escenas::kEscenasPorNivel;
}  // namespace

void TapToStartScript::Describe(eng::TypeBuilder<TapToStartScript>& t) {
  t.Field("nivelesPasadosPref", &TapToStartScript::nivelesPasadosPref)
      .Field("nivelVipPref", &TapToStartScript::nivelVipPref)
      .Field("ultimoNivelPref", &TapToStartScript::ultimoNivelPref)
      .Field("MenuHerramientas", &TapToStartScript::MenuHerramientas)
      .Field("MenuDaily", &TapToStartScript::MenuDaily)
      .Field("fondoPanelDaily", &TapToStartScript::fondoPanelDaily)
      .Field("CuadroCostumers", &TapToStartScript::CuadroCostumers)
      .Field("BotonesHerramientas", &TapToStartScript::BotonesHerramientas)
      .Field("Afeitadoras", &TapToStartScript::Afeitadoras)
      .Field("ImagenEquipada", &TapToStartScript::ImagenEquipada)
      .Field("botonesEquip", &TapToStartScript::botonesEquip)
      .Field("botonesClaim", &TapToStartScript::botonesClaim)
      .Field("menuHerramientasAbierto", &TapToStartScript::menuHerramientasAbierto)
      .Field("dailyAbierto", &TapToStartScript::dailyAbierto)
      .Field("panelAjustes", &TapToStartScript::panelAjustes)
      .Field("preguntaBorrar", &TapToStartScript::preguntaBorrar)
      .Field("dineroPref", &TapToStartScript::dineroPref)
      .Field("herramientasListasPref", &TapToStartScript::herramientasListasPref)
      .Field("equipadaPref", &TapToStartScript::equipadaPref)
      .Field("llavesPref", &TapToStartScript::llavesPref)
      .Field("especialPref", &TapToStartScript::especialPref)
      .Field("desbloqueablePref", &TapToStartScript::desbloqueablePref)
      .Field("herramientasPrefs", &TapToStartScript::herramientasPrefs)
      .Handler("Empezar", &TapToStartScript::Empezar)
      .Handler("AbirMenuHerramientas", &TapToStartScript::AbirMenuHerramientas)
      .Handler("CerrarMenuHerramientas", &TapToStartScript::CerrarMenuHerramientas)
      .Handler("AbrirDaily", &TapToStartScript::AbrirDaily)
      .Handler("CerrarDaily", &TapToStartScript::CerrarDaily)
      .Handler("UpgradeLevel", &TapToStartScript::UpgradeLevel)
      .Handler("UpgradeAfeitadora0", &TapToStartScript::UpgradeAfeitadora0)
      .Handler("UpgradeAfeitadora1", &TapToStartScript::UpgradeAfeitadora1)
      .Handler("UpgradeAfeitadora2", &TapToStartScript::UpgradeAfeitadora2)
      .Handler("UpgradeAfeitadora3", &TapToStartScript::UpgradeAfeitadora3)
      .Handler("UpgradeAfeitadora4", &TapToStartScript::UpgradeAfeitadora4)
      .Handler("UpgradeAfeitadora5", &TapToStartScript::UpgradeAfeitadora5)
      .Handler("UpgradeAfeitadora6", &TapToStartScript::UpgradeAfeitadora6)
      .Handler("UpgradeAfeitadora7", &TapToStartScript::UpgradeAfeitadora7)
      .Handler("UpgradeAfeitadoraEspecial", &TapToStartScript::UpgradeAfeitadoraEspecial)
      .Handler("ClaimHerramienta1", &TapToStartScript::ClaimHerramienta1)
      .Handler("ClaimHerramienta2", &TapToStartScript::ClaimHerramienta2)
      .Handler("ClaimHerramienta3", &TapToStartScript::ClaimHerramienta3)
      .Handler("ClaimHerramienta4", &TapToStartScript::ClaimHerramienta4)
      .Handler("ClaimHerramienta5", &TapToStartScript::ClaimHerramienta5)
      .Handler("ClaimHerramienta6", &TapToStartScript::ClaimHerramienta6)
      .Handler("ClaimHerramienta7", &TapToStartScript::ClaimHerramienta7)
      .Handler("AbrirAjustes", &TapToStartScript::AbrirAjustes)
      .Handler("CerrarAjustes", &TapToStartScript::CerrarAjustes)
      .Handler("BorrarTodo", &TapToStartScript::BorrarTodo)
      .Handler("ConfirmarBorrarTodo", &TapToStartScript::ConfirmarBorrarTodo)
      .Handler("CancelarBorrarTodo", &TapToStartScript::CancelarBorrarTodo)
      .Handler("DineroInfinito", &TapToStartScript::DineroInfinito);
}

namespace {
// Ignores an index outside the list and an empty entry, so callers can pass a model number without
// checking how many buttons the scene has filled in.
void Activar(std::vector<eng::Ref<eng::GameObject>>& v, int i, bool on) {
  if (i >= 0 && i < static_cast<int>(v.size()) && v[i]) v[i]->SetActive(on);
}
void Tocar() {
  if (SoundFX* s = SoundFX::Instance()) s->PlayBtTap();
}
}  // namespace

void TapToStartScript::Awake() {
  using eng::PlayerPrefs;
  // A model offered at a level's end and declined stays claimable here.
  const int ofrecidos = PlayerPrefs::GetInt(desbloqueablePref, claves::herramientaDesbloqueableActual.defInt);
  // With an offer of 3 and only model 2 owned, the buttons of models 1 and 3 show, model 2's is
  // hidden because it is owned, and those of 4 to 7 are hidden because they have not been offered
  // yet.
  for (int n = 1; n <= static_cast<int>(herramientasPrefs.size()); ++n)
    Activar(botonesClaim, n - 1, ofrecidos > n - 1 && PlayerPrefs::GetInt(herramientasPrefs[n - 1], 0) != 1);
  eng::Logf("Cantidad de Llaves: {}", PlayerPrefs::GetInt(llavesPref, claves::llaves.defInt));
  eng::Logf("Cantidad de Niveles Pasados: {}", PlayerPrefs::GetInt(nivelesPasadosPref, claves::Nivelespasados.defInt));
  eng::Logf("Herramientas Desbloqueadas: {}",
            PlayerPrefs::GetInt(herramientasListasPref, claves::herramientasListas.defInt));
}

// Only the scale changes and the objects stay active, so every call needs a later TraerBotones to
// make the buttons visible and usable again.
void TapToStartScript::EsconderBotones() {
  for (auto& b : BotonesHerramientas)
    if (b) Tweens().Scale(b.get(), 0.0f, 0.2f).Ease(eng::Ease::InBack);
  if (CuadroCostumers) Tweens().Scale(CuadroCostumers.get(), 0.0f, 0.2f).Ease(eng::Ease::InBack);
}

void TapToStartScript::TraerBotones() {
  // The 0.2 s delay matches the time a closing menu takes to shrink, so the buttons grow back once
  // the menu is out of the way.
  for (auto& b : BotonesHerramientas)
    if (b) Tweens().Scale(b.get(), 1.0f, 0.2f).Delay(0.2f).Ease(eng::Ease::OutBack);
  if (CuadroCostumers) Tweens().Scale(CuadroCostumers.get(), 1.0f, 0.5f).Delay(0.2f).Ease(eng::Ease::OutBack);
}

void TapToStartScript::AbirMenuHerramientas() {
  // A second tap while the menu is open stops here, before the sound, the analytics event and a
  // second set of tweens.
  if (menuHerramientasAbierto) return;
  eng::Analytics::DesignEvent("menu tools", "open");
  Tocar();
  if (MenuHerramientas) Tweens().Scale(MenuHerramientas.get(), 1.0f, 0.5f).Delay(0.2f).Ease(eng::Ease::OutBack);
  EsconderBotones();
  menuHerramientasAbierto = true;
}

void TapToStartScript::CerrarMenuHerramientas() {
  Tocar();
  // The tap sound has already played by now, so the button answers even when there is no menu to
  // close.
  if (!menuHerramientasAbierto) return;
  eng::Analytics::DesignEvent("menu tools", "closed");
  if (MenuHerramientas) Tweens().Scale(MenuHerramientas.get(), 0.0f, 0.2f).Ease(eng::Ease::InBack);
  TraerBotones();
  menuHerramientasAbierto = false;
}

void TapToStartScript::AbrirDaily() {
  if (dailyAbierto) return;
  eng::Analytics::DesignEvent("menu daily", "open");
  Tocar();
  if (MenuDaily) {
    // The menu object is switched off when closed, so it has to be active again before its growth
    // can be seen.
    MenuDaily->SetActive(true);
    Tweens().Scale(MenuDaily.get(), 1.0f, 0.5f).Delay(0.2f).Ease(eng::Ease::OutBack);
  }
  // The backdrop is switched on at once, ahead of the menu, which starts growing 0.2 s later.
  if (fondoPanelDaily) fondoPanelDaily->SetEnabled(true);
  EsconderBotones();
  dailyAbierto = true;
}

void TapToStartScript::CerrarDaily() {
  eng::Analytics::DesignEvent("menu daily", "closed");
  Tocar();
  if (MenuDaily) {
    Tweens().Scale(MenuDaily.get(), 0.0f, 0.2f).Ease(eng::Ease::InBack);
    MenuDaily->SetActive(false);
  }
  if (fondoPanelDaily) fondoPanelDaily->SetEnabled(false);
  TraerBotones();
  dailyAbierto = false;
}

void TapToStartScript::UpgradeLevel() {
  eng::Analytics::DesignEvent("menu upgrades", "open");
  Tocar();
  eng::Scenes::Load(escenas::kMejoraBarberia);
}

void TapToStartScript::Equipar(int n) {
  using eng::PlayerPrefs;
  // The upper bound is kEspecial, not the size of herramientasPrefs, because model 8 has its own
  // ownership key outside that list.
  if (n < 0 || n > kEspecial) return;
  PlayerPrefs::SetInt(equipadaPref, n);
  // The equipped model loses its equip button and the other owned ones get theirs back. With
  // models 1 and 3 owned and 3 just equipped, button 3 goes off and buttons 0 and 1 come on, while
  // those of models not owned are left untouched.
  Activar(botonesEquip, n, false);
  // Model 0 has no ownership key, so its button returns whenever another model is equipped.
  if (n != 0) Activar(botonesEquip, 0, true);
  for (int m = 1; m <= static_cast<int>(herramientasPrefs.size()); ++m)
    if (m != n && PlayerPrefs::GetInt(herramientasPrefs[m - 1], 0) == 1) Activar(botonesEquip, m, true);
  if (n != kEspecial && PlayerPrefs::GetInt(especialPref, claves::herramientasEspecial.defInt) == 1)
    Activar(botonesEquip, kEspecial, true);
  // Equipping is already saved by this point; a missing picture only leaves the frame where it
  // was.
  if (ImagenEquipada && n < static_cast<int>(Afeitadoras.size()) && Afeitadoras[n])
    ImagenEquipada->transform()->SetPosition(Afeitadoras[n]->transform()->position());
}

void TapToStartScript::Reclamar(int n) {
  // This check also protects OtorgarDesdeElHub, which indexes herramientasPrefs with n - 1 and
  // does not test the range itself.
  if (n < 1 || n > static_cast<int>(herramientasPrefs.size())) return;
  // The model number is captured by value because the callback can run after this call has
  // returned.
  MostrarVideoRecompensado(this, [this, n] { OtorgarDesdeElHub(n); });
}

void TapToStartScript::OtorgarDesdeElHub(int n) {
  using eng::PlayerPrefs;
  // A second video for a model already owned (a double tap) grants nothing more.
  if (PlayerPrefs::GetInt(herramientasPrefs[n - 1], 0) == 1) return;
  {
    // The count and the ownership key change together, so they go in one group. The inner block
    // ends the group before the button and the event are handled.
    eng::PrefGroup grupo;
    PlayerPrefs::SetInt(herramientasListasPref,
                        PlayerPrefs::GetInt(herramientasListasPref, claves::herramientasListas.defInt) + 1);
    PlayerPrefs::SetInt(herramientasPrefs[n - 1], 1);
    grupo.Commit();
  }
  Activar(botonesClaim, n - 1, false);
  // Raised after the commit so that a listener reading ownership finds the model already granted.
  // Habilitada returns null outside 1 to 7, which matters if the key list ever grows beyond the
  // seven events.
  if (eng::Event<>* e = Habilitada(n)) e->Raise();
}

void TapToStartScript::AbrirAjustes() {
  Tocar();
  if (panelAjustes) panelAjustes->SetActive(true);
  // Hiding the question here means the settings panel always opens without one left over from
  // earlier.
  if (preguntaBorrar) preguntaBorrar->SetActive(false);
}

void TapToStartScript::CerrarAjustes() {
  Tocar();
  if (preguntaBorrar) preguntaBorrar->SetActive(false);
  if (panelAjustes) panelAjustes->SetActive(false);
}

void TapToStartScript::BorrarTodo() {
  Tocar();
  // Erases nothing yet; it only shows the question, and the deletion waits for
  // ConfirmarBorrarTodo.
  if (preguntaBorrar) preguntaBorrar->SetActive(true);
}

void TapToStartScript::CancelarBorrarTodo() {
  Tocar();
  if (preguntaBorrar) preguntaBorrar->SetActive(false);
}

void TapToStartScript::ConfirmarBorrarTodo() {
  Tocar();
  // Clears every stored key, not only those named in this class. It must come before Reset is
  // raised, or listeners would read the old progress again.
  eng::PlayerPrefs::DeleteAll();
  eng::Log("Se borro todo el progreso");
  if (preguntaBorrar) preguntaBorrar->SetActive(false);
  Reset.Raise();
}

void TapToStartScript::DineroInfinito() {
  Tocar();
  // Replaces the stored amount instead of adding to it, so repeated taps always leave 99999999.
  eng::PlayerPrefs::SetInt(dineroPref, kDineroInfinito);
  Money.Raise();
}

// Not a plain query: when a VIP level is due, each call uses up that turn and moves the VIP
// position on, so call it only when the returned scene will be loaded.
int TapToStartScript::ElegirSiguienteEscena() {
  using eng::PlayerPrefs;
  if (PlayerPrefs::GetInt(nivelesPasadosPref, claves::Nivelespasados.defInt) == kNivelesAntesDeVip) {
    // The VIP level is due now, whether or not the player goes through with it.
    PlayerPrefs::SetInt(nivelesPasadosPref, 0);
    int vip = PlayerPrefs::GetInt(nivelVipPref, claves::nivelVIP.defInt);
    // Both a fresh store and the end of the VIP round restart the cycle. The starting value is 61
    // - 3 = 58, so the step below gives 61. A stored 61 skips this branch and gives 64, while 73
    // goes back to 58 and gives 61 again.
    if (vip == 0 || vip == escenas::kUltimaIntroVip) {
      vip = kAntesDelPrimerVip;
      PlayerPrefs::SetInt(nivelVipPref, vip);
    }
    vip += escenas::kEscenasPorNivel;
    // Saves the intro about to be returned, which is the value the next VIP turn steps from.
    PlayerPrefs::SetInt(nivelVipPref, vip);
    return vip;
  }
  int ultimo = PlayerPrefs::GetInt(ultimoNivelPref, claves::ultimoNivelJugado.defInt);
  // A value no finished level could have left (hand-edited, damaged) reads as a fresh store's,
  // rather than leading to a scene outside the plan and a start button that does nothing.
  if (!escenas::EsEscenaDeNivelNormal(ultimo)) ultimo = claves::ultimoNivelJugado.defInt;
  // The stored value is the scene in which the last normal level ended, so the next index is the
  // following level's intro. With level 1 starting at 3 and three scenes to a level, a stored 5
  // gives 6. A stored 0 or the last cashier scene falls through to the first intro.
  if (ultimo != 0 && ultimo != escenas::kUltimaCaja) return ultimo + 1;
  return escenas::kPrimeraIntro;
}

void TapToStartScript::Empezar() {
  if (SoundFX* s = SoundFX::Instance()) s->PlayBtTap();
  // The scene is chosen before Load runs, so any VIP counters are already written when the hub is
  // left.
  eng::Scenes::Load(ElegirSiguienteEscena());
}
