/*
 * Compares the stored level and money with the price table and gives the button one of three
 * looks. Start and each SubioNivelBarberia event run Refrescar, which reads the stored values
 * afresh, applies the look and schedules the blink. Awake has to record the images' colours before
 * the first tint, because Pintar computes from them.
 */
#include "economy/boton_lvlup.h"

#include "economy/nivel_barberia.h"
#include "economy/plata.h"
#include "platform/prefs.h"

void BotonLvLUP::Describe(eng::TypeBuilder<BotonLvLUP>& t) {
  t.Field("nivelPref", &BotonLvLUP::nivelPref)
      .Field("dineroPref", &BotonLvLUP::dineroPref)
      .Field("textos", &BotonLvLUP::textos)
      .Field("montoHolder", &BotonLvLUP::montoHolder)
      .Field("platita", &BotonLvLUP::platita)
      .Field("botonAd", &BotonLvLUP::botonAd)
      .Handler("Bloquear", &BotonLvLUP::Bloquear)
      .Handler("Desbloquear", &BotonLvLUP::Desbloquear);
}

void BotonLvLUP::Awake() {
  preciosDeLeveo = plata::PreciosDeLeveo();
  for (eng::Image* i : {gameObject()->GetComponent<eng::Image>(), montoHolder.get(), platita.get()})
    if (i) tintes_.push_back({i, i->color});
}

void BotonLvLUP::OnEnable() {
  Listen(NivelBarberia::SubioNivelBarberia, [this] { Refrescar(true); });
}

// Without painting, an affordable button keeps the scene's colours at the start; the grey look is
// painted regardless.
void BotonLvLUP::Start() { Refrescar(false); }

// Null for a missing entry as well as an unassigned one, so a scene may give fewer than two texts.
eng::Text* BotonLvLUP::Texto(size_t i) const { return i < textos.size() ? textos[i].get() : nullptr; }

void BotonLvLUP::Pintar(eng::Color imagenes, eng::Color segundo) {
  // Multiplies the recorded colour, not the current one, so repeated looks do not darken the
  // picture: a base red of 0.8 under kGris gives 0.4 each time, and kBlanco brings back 0.8.
  for (const Tinte& t : tintes_)
    if (t.imagen)
      t.imagen->color = eng::Color(t.base.r * imagenes.r, t.base.g * imagenes.g, t.base.b * imagenes.b,
                                   t.base.a * imagenes.a);
  if (eng::Text* t = Texto(0)) t->color = imagenes;
  if (eng::Text* t = Texto(1)) t->color = segundo;
}

void BotonLvLUP::Refrescar(bool pintar) {
  const int nivel = eng::PlayerPrefs::GetInt(nivelPref, claves::nivelUpGrade12.defInt);
  const int precio = plata::Precio(preciosDeLeveo, nivel);
  const int dinero = plata::Dinero(dineroPref);
  eng::Button* boton = gameObject()->GetComponent<eng::Button>();
  if (dinero >= precio && nivel < plata::kNivelMaximo) {
    aspecto_ = Aspecto::Comprable;
    if (pintar) Pintar(kBlanco, kTextoComprable);
    if (boton) boton->SetEnabled(true);
  } else if (dinero >= precio) {
    aspecto_ = Aspecto::Maximo;
    Pintar(kGris, kTextoMaximo);
    if (boton) boton->SetEnabled(false);
    if (eng::Text* t = Texto(0)) t->text = "MAXED";
    if (eng::Text* t = Texto(1)) t->text = " ";
  } else {
    aspecto_ = Aspecto::Caro;
    if (boton) boton->SetEnabled(false);
    if (eng::Text* t = Texto(1)) t->text = " ";
    if (botonAd) botonAd->SetActive(true);
  }
  // The blink uses interactable, apart from the enabled state set above, so Desbloquear does not
  // enable a button that the look disabled.
  Invoke("Bloquear", 0.1f);
  Invoke("Desbloquear", 1.0f);
}

void BotonLvLUP::Bloquear() {
  if (auto* b = gameObject()->GetComponent<eng::Button>()) b->interactable = false;
}

void BotonLvLUP::Desbloquear() {
  if (auto* b = gameObject()->GetComponent<eng::Button>()) b->interactable = true;
}
