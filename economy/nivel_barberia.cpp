/*
 * Raises the barbershop's stored level, by payment or by a rewarded video, and tells the scene
 * about it. Both ways store the level first and then meet in Subio, so a listener that reads the
 * preference during an event finds the new level. The price list is fetched in Awake, and
 * SubirNivel charges from that copy.
 */
#include "economy/nivel_barberia.h"

#include "economy/plata.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scenes.h"
#include "presentation/sound_fx.h"
#include "services/video_recompensado.h"
#include "state/escenas.h"

void NivelBarberia::Describe(eng::TypeBuilder<NivelBarberia>& t) {
  t.Field("nivelPref", &NivelBarberia::nivelPref)
      .Field("dineroPref", &NivelBarberia::dineroPref)
      .Field("paneleveo", &NivelBarberia::paneleveo)
      .Field("panelista", &NivelBarberia::panelista)
      .Handler("SubirNivel", &NivelBarberia::SubirNivel)
      .Handler("VerVideoParaSubirNivel", &NivelBarberia::VerVideoParaSubirNivel)
      .Handler("VolverAlMenu", &NivelBarberia::VolverAlMenu)
      .Handler("Next", &NivelBarberia::Next)
      .Handler("CambiarPanel", &NivelBarberia::CambiarPanel);
}

void NivelBarberia::Awake() { preciosDeLeveo = plata::PreciosDeLeveo(); }

// Takes the level just reached, not the one left: going from 4 to 5 raises Nivel3.
eng::Event<>* NivelBarberia::EventoDeGrupo(int nivel) {
  if (nivel >= 1 && nivel <= 4) return &Nivel2;
  if (nivel >= 5 && nivel <= 13) return &Nivel3;
  if (nivel >= 14 && nivel <= plata::kNivelMaximo) return &Nivel4;
  return nullptr;
}

void NivelBarberia::SubirNivel() {
  if (SoundFX* s = SoundFX::Instance()) s->PlaySuccessStar();
  const int nivel = eng::PlayerPrefs::GetInt(nivelPref, claves::nivelUpGrade12.defInt);
  const int dinero = plata::Dinero(dineroPref);
  eng::Logf("nivel actual {}", nivel + 1);
  eng::Logf("plata actual {}", dinero);
  if (nivel + 1 > plata::kNivelMaximo) return;
  // The entry of the current level is the charge: at level 3, entry 3 is paid and 4 is stored.
  // With an empty list Precio gives the largest int, so ordinary balances buy nothing.
  const int precio = plata::Precio(preciosDeLeveo, nivel);
  if (dinero < precio) return;
  {
    // The new level and its payment land together or not at all.
    eng::PrefGroup compra;
    eng::PlayerPrefs::SetInt(nivelPref, nivel + 1);
    plata::Pagar(dineroPref, precio);
    compra.Commit();
  }
  Subio(nivel + 1);
}

void NivelBarberia::VerVideoParaSubirNivel() {
  MostrarVideoRecompensado(this, [this] { SubirPorVideo(); });
}

void NivelBarberia::SubirPorVideo() {
  // Read when the video has been granted rather than when the button was pressed, so the step up
  // starts from the level stored at that moment.
  const int nivel = eng::PlayerPrefs::GetInt(nivelPref, claves::nivelUpGrade12.defInt);
  eng::Logf("nivel actual {}", nivel + 1);
  eng::Logf("plata actual {}", plata::Dinero(dineroPref));
  if (nivel + 1 > plata::kNivelMaximo) return;
  eng::PlayerPrefs::SetInt(nivelPref, nivel + 1);
  Subio(nivel + 1);
}

void NivelBarberia::Subio(int nuevo) {
  SubioNivelBarberia.Raise();
  Invoke("CambiarPanel", kEsperaPanel);
  if (eng::Event<>* grupo = EventoDeGrupo(nuevo)) grupo->Raise();
}

void NivelBarberia::CambiarPanel() {
  if (paneleveo) paneleveo->SetActive(false);
  if (panelista) panelista->SetActive(true);
}

void NivelBarberia::Next() {
  if (paneleveo) paneleveo->SetActive(true);
  if (panelista) panelista->SetActive(false);
}

void NivelBarberia::VolverAlMenu() {
  if (SoundFX* s = SoundFX::Instance()) s->PlayBtTap();
  eng::Scenes::Load(escenas::kHub);
}
