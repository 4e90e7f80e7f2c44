/*
 * Turns the stored barbershop level and money into what the player sees. The level displays are
 * not handed a level: they read it from the preferences at each refresh, so it must be stored
 * before the event that announces it is raised. The price follows the level-up itself, while the
 * level text follows the cameras. The upgrade button also writes, keeping a flag once it has been
 * revealed.
 */
#include "economy/textos_nivel.h"

#include <fmt/format.h>

#include "economy/nivel_barberia.h"
#include "economy/plata.h"
#include "platform/prefs.h"
#include "platform/tween.h"

namespace {
// The default is that of nivelUpGrade12, even when the scene gives a component another key.
int Nivel(const std::string& clave) { return eng::PlayerPrefs::GetInt(clave, claves::nivelUpGrade12.defInt); }
}  // namespace

// ---- MontoLevelUpBarberia

void MontoLevelUpBarberia::Describe(eng::TypeBuilder<MontoLevelUpBarberia>& t) {
  t.Field("texto", &MontoLevelUpBarberia::texto).Field("nivelPref", &MontoLevelUpBarberia::nivelPref);
}

void MontoLevelUpBarberia::Awake() {
  preciosDeLeveo = plata::PreciosDeLeveo();
  if (!texto) texto = gameObject()->GetComponent<eng::Text>();
}

void MontoLevelUpBarberia::OnEnable() { Listen(NivelBarberia::SubioNivelBarberia, [this] { Mostrar(); }); }

void MontoLevelUpBarberia::Mostrar() {
  if (!texto) return;
  const int nivel = Nivel(nivelPref);
  texto->text = nivel < plata::kNivelMaximo ? fmt::format("{} $", plata::Precio(preciosDeLeveo, nivel)) : " ";
}

// ---- TextoNivel

void TextoNivel::Describe(eng::TypeBuilder<TextoNivel>& t) {
  t.Field("numero", &TextoNivel::numero)
      .Field("decriptcion", &TextoNivel::decriptcion)
      .Field("porcentaje", &TextoNivel::porcentaje)
      .Field("nivelPref", &TextoNivel::nivelPref);
}

void TextoNivel::OnEnable() {
  using C = senales::CamarasLeveo;
  for (eng::Event<>* e : {&C::camaraG1EnPosicion, &C::camaraG2EnPosicion, &C::camaraG3EnPosicion,
                          &C::camaraG3IzqEnPosicion, &C::camaraG3DerEnPosicion, &C::camaraG3SdEEnPosicion})
    Listen(*e, [this] { Mostrar(); });
}

void TextoNivel::Mostrar() {
  const int nivel = Nivel(nivelPref);
  if (numero) numero->text = fmt::format("Level {}", nivel + 1);
  if (decriptcion) decriptcion->text = fmt::format("% {} per client", porcentaje * static_cast<float>(nivel + 1));
}

// ---- Panelista

void Panelista::Describe(eng::TypeBuilder<Panelista>& t) {
  t.Field("cuadroCyan", &Panelista::cuadroCyan).Field("nivelPref", &Panelista::nivelPref);
}

void Panelista::OnEnable() {
  const int nivel = Nivel(nivelPref);
  // Level 3 lights elements 1, 2 and 3. A list shorter than the level ends the loop early, and an
  // empty one skips it.
  for (int i = 1; i <= nivel && i < static_cast<int>(cuadroCyan.size()); ++i)
    if (eng::Image* c = cuadroCyan[static_cast<size_t>(i)].get()) c->SetEnabled(true);
}

// ---- PopUPLeveo

void PopUPLeveo::Describe(eng::TypeBuilder<PopUPLeveo>& t) {
  t.Field("escalaX", &PopUPLeveo::escalaX)
      .Field("escalaY", &PopUPLeveo::escalaY)
      .Field("escalaZ", &PopUPLeveo::escalaZ)
      .Field("duracion", &PopUPLeveo::duracion);
}

void PopUPLeveo::OnEnable() {
  Tweens().Scale(gameObject(), eng::Vec3(escalaX, escalaY, escalaZ), duracion).Ease(eng::Ease::OutBack);
}

// ---- BotonUpradeBarber

void BotonUpradeBarber::Describe(eng::TypeBuilder<BotonUpradeBarber>& t) {
  t.Field("dineroPref", &BotonUpradeBarber::dineroPref)
      .Field("sePuedeSubirPref", &BotonUpradeBarber::sePuedeSubirPref)
      .Field("boton", &BotonUpradeBarber::boton)
      .Handler("Activar", &BotonUpradeBarber::Activar);
}

// The flag is looked at first, so primerUpgrade is raised only on the start that finds it unset
// with enough money: 100 reveals the button, 99 hides it. The flag is stored before the event, so
// a listener that reads it already finds 1. Money is compared only here, not while the scene runs.
void BotonUpradeBarber::Start() {
  if (eng::PlayerPrefs::GetInt(sePuedeSubirPref, claves::sePuedeSubirBarberia12.defInt) == 1) {
    Activar();
  } else if (plata::Dinero(dineroPref) >= kDineroParaMostrar) {
    Activar();
    eng::PlayerPrefs::SetInt(sePuedeSubirPref, 1);
    primerUpgrade.Raise();
  } else {
    Boton()->SetActive(false);
  }
}

void BotonUpradeBarber::Activar() { Boton()->SetActive(true); }
