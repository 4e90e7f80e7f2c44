/*
 * Runs the chest room on one stored key count and a few signals. A press goes from BotonCofre to
 * the chests and the key icons; the chosen chest shakes, opens and activates its money object,
 * whose Awake draws an amount and signals it to the balance text, which credits it. The chest that
 * finds no keys left either signals CanvasCofres to offer a refill or, if one was already taken,
 * goes back to the hub. A refill signal resets icons, offer and chests together.
 */
#include "rewards/cofres.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "presentation/sound_fx.h"
#include "rewards/sumar_dinero.h"
#include "rewards/tabla_recompensas.h"
#include "services/video_recompensado.h"
#include "state/escenas.h"

namespace {

int LeerLlaves(const std::string& clave) { return eng::PlayerPrefs::GetInt(clave, claves::llaves.defInt); }

void Activar(const eng::Ref<eng::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
// An index outside the list is ignored, so a list authored shorter than three entries does no
// harm.
void Activar(const std::vector<eng::Ref<eng::GameObject>>& v, int i, bool on) {
  if (i >= 0 && static_cast<size_t>(i) < v.size()) Activar(v[static_cast<size_t>(i)], on);
}

void Tap() {
  if (SoundFX* s = SoundFX::Instance()) s->PlayBtTap();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Cofres

void Cofres::Describe(eng::TypeBuilder<Cofres>& t) {
  // HabilitarBoton and VolverAlHub are also named as strings in the Invoke calls of this class;
  // keep both spellings equal.
  t.Field("ID", &Cofres::ID)
      .Field("cofres", &Cofres::cofres)
      .Field("dinero", &Cofres::dinero)
      .Field("particula", &Cofres::particula)
      .Handler("HabilitarBoton", &Cofres::HabilitarBoton)
      .Handler("VolverAlHub", &Cofres::VolverAlHub);
}

void Cofres::Boton(bool on) {
  if (auto* b = gameObject()->GetComponent<eng::Button>()) b->interactable = on;
}

void Cofres::OnEnable() {
  // Every chest hears every press and compares the id with its own.
  Listen(BotonCofre::onBotonPresionado, [this](int id) { Presionado(id); });
  Listen(BotonCofre::OnLlavesExtra, [this] { _yaSeReinicio = true; });
}

// Checked each frame because HabilitarBoton may switch an opened chest's button back on, 2 s after
// another chest was pressed.
void Cofres::Update() {
  // An opened chest never takes another press.
  if (cofres && !cofres->activeSelf()) Boton(false);
}

void Cofres::HabilitarBoton() { Boton(true); }

void Cofres::VolverAlHub() { eng::Scenes::Load(escenas::kHub); }

// The press locks all listening chests. Those not chosen unlock after 2 s, which leaves the chosen
// one time to shake and open before another key can be spent.
void Cofres::Presionado(int id) {
  Boton(false);
  if (id != ID) {
    Invoke("HabilitarBoton", kVuelveBoton);
    return;
  }
  if (!cofres) {
    Abrir();
    return;
  }
  // Opening waits for the shake to end, by which time BotonPresionado has stored the lowered key
  // count that Abrir reads.
  Tweens()
      .RotateLocal(cofres.get(), eng::Vec3(0, 0, 5), 0.2f)
      .Ease(eng::Ease::Shake)
      .PingPong(2)
      .OnComplete([this] { Abrir(); });
}

void Cofres::Abrir() {
  if (particula) {
    eng::Transform* padre = transform()->parent();
    if (eng::GameObject* p = eng::Instantiate(particula, padre)) {
      p->transform()->SetPosition(transform()->position() + eng::Vec3(0, 0, -4));
      p->transform()->SetLocalScale(eng::Vec3(3));
    }
  }
  Activar(cofres, false);
  // Showing the money for the first time runs RecompensaCofres::Awake, and that is what draws and
  // pays the prize.
  Activar(dinero, true);
  if (SoundFX* s = SoundFX::Instance()) s->PlayTakePic();
  // With one key left, the press stores 0 and this chest ends the round. The first time that
  // raises the offer; after a refill _yaSeReinicio is true and the room closes 1 s later.
  if (LeerLlaves(llavesPref) <= 0) {
    if (_yaSeReinicio) Invoke("VolverAlHub", kVueltaAlHub);
    else OnLlavesTerminadas.Raise();
  }
}

// ---------------------------------------------------------------------------------------------
// BotonCofre

void BotonCofre::Describe(eng::TypeBuilder<BotonCofre>& t) {
  t.Handler("BotonPresionado", &BotonCofre::BotonPresionado)
      .Handler("GanarLlaveExtra", &BotonCofre::GanarLlaveExtra)
      .Handler("NoThanks", &BotonCofre::NoThanks);
}

// The chest is taken from the object selected in the event system, which must carry a Cofres. With
// no keys, or no chest selected, the press only makes the tap sound.
void BotonCofre::BotonPresionado() {
  const int a = LeerLlaves(llavesPref);
  eng::GameObject* elegido = eng::EventSystem::currentSelectedGameObject();
  Cofres* cofre = elegido ? elegido->GetComponent<Cofres>() : nullptr;
  // A key is spent only on a chest that can open.
  if (a > 0 && cofre) {
    onBotonPresionado.Raise(cofre->ID);
    eng::PlayerPrefs::SetInt(llavesPref, a - 1);
  }
  Tap();
}

// The count is set to 3, not raised by 3, and is stored before the signal so that listeners
// already find the new keys.
void BotonCofre::GanarLlaveExtra() {
  MostrarVideoRecompensado(this, [this] {
    eng::PlayerPrefs::SetInt(llavesPref, CanvasCofres::kLlavesAlEntrar);
    OnLlavesExtra.Raise();
  });
}

void BotonCofre::NoThanks() {
  Tap();
  eng::Scenes::Load(escenas::kHub);
}

// ---------------------------------------------------------------------------------------------
// Llaves

void Llaves::Describe(eng::TypeBuilder<Llaves>& t) {
  t.Field("llaves", &Llaves::llaves).Field("destellos", &Llaves::destellos).Field("llavesOff", &Llaves::llavesOff);
}

void Llaves::OnEnable() {
  Listen(BotonCofre::onBotonPresionado, [this](int) { Usada(); });
  Listen(BotonCofre::OnLlavesExtra, [this] { Recargar(); });
}

// _indice is the next icon to use up: three presses turn off icons 0, 1 and 2, and Recargar starts
// again at 0.
void Llaves::Usada() {
  Activar(llaves, _indice, false);
  Activar(destellos, _indice, false);
  Activar(llavesOff, _indice, true);
  ++_indice;
}

void Llaves::Recargar() {
  for (int i = 0; i < 3; ++i) {
    Activar(llaves, i, true);
    Activar(destellos, i, true);
    Activar(llavesOff, i, false);
  }
  _indice = 0;
}

// ---------------------------------------------------------------------------------------------
// CanvasCofres

void CanvasCofres::Describe(eng::TypeBuilder<CanvasCofres>& t) {
  t.Field("PanelLlaveExtra", &CanvasCofres::PanelLlaveExtra).Handler("MostrarNoThanks", &CanvasCofres::MostrarNoThanks);
}

void CanvasCofres::Awake() {
  eng::Logf("Llaves: {}", LeerLlaves(llavesPref));
  // Overwrites what was stored: entering with 1 or 5 keys still starts the room with 3.
  eng::PlayerPrefs::SetInt(llavesPref, kLlavesAlEntrar);
}

void CanvasCofres::OnEnable() {
  Listen(Cofres::OnLlavesTerminadas, [this] { Ofrecer(); });
  Listen(BotonCofre::OnLlavesExtra, [this] { Ocultar(); });
}

void CanvasCofres::Ofrecer() {
  Activar(PanelLlaveExtra, 0, true);
  // A repeated signal restarts the 3 s wait instead of leaving two calls pending.
  CancelInvoke("MostrarNoThanks");
  Invoke("MostrarNoThanks", kEsperaNoThanks);
}

void CanvasCofres::MostrarNoThanks() { Activar(PanelLlaveExtra, 1, true); }

void CanvasCofres::Ocultar() {
  // The refill came before the no-thanks button: it must not show up over the new keys.
  CancelInvoke("MostrarNoThanks");
  Activar(PanelLlaveExtra, 0, false);
  Activar(PanelLlaveExtra, 1, false);
}

// ---------------------------------------------------------------------------------------------
// RecompensaCofres

RecompensaCofres::RecompensaCofres() = default;

void RecompensaCofres::Describe(eng::TypeBuilder<RecompensaCofres>& t) {
  t.Field("textoRecompensa", &RecompensaCofres::textoRecompensa);
}

void RecompensaCofres::Awake() {
  _recompensasPosibles = Recompensas().montosCofres;
  // With no amounts in the table, nothing is paid or signalled and the text stays as authored.
  if (_recompensasPosibles.empty()) return;
  const int i = eng::Random::Range(0, static_cast<int>(_recompensasPosibles.size()));
  montoRecompensa = _recompensasPosibles[static_cast<size_t>(i)];
  // The signal makes the payment, so it is raised even when there is no text to fill. Awake runs
  // once per object, so showing the money again does not pay again.
  OnRecompensaCobrada.Raise(montoRecompensa);
  if (textoRecompensa) textoRecompensa->text = std::to_string(montoRecompensa) + " $";
}

// ---------------------------------------------------------------------------------------------
// DineroEscenaCofre

void DineroEscenaCofre::Describe(eng::TypeBuilder<DineroEscenaCofre>& t) {
  t.Field("dineroPref", &DineroEscenaCofre::dineroPref);
}

void DineroEscenaCofre::Mostrar() {
  if (auto* t = gameObject()->GetComponent<eng::Text>())
    t->text = std::to_string(eng::PlayerPrefs::GetInt(dineroPref, claves::dineroBarberShop12.defInt)) + " $";
}

void DineroEscenaCofre::OnEnable() {
  Listen(RecompensaCofres::OnRecompensaCobrada, [this](int monto) {
    // Credit first: Mostrar reads the balance back from the stored value, not from monto.
    SumarDinero(monto, dineroPref);
    Mostrar();
    Tweens().Scale(gameObject(), 1.1f, 0.2f).PingPong(1);
  });
}

void DineroEscenaCofre::Start() { Mostrar(); }
