#include "flow/tap_to_start_script.h"

#include "platform/prefs.h"
#include "platform/scenes.h"
#include "presentation/sound_fx.h"
#include "state/escenas.h"

namespace {
constexpr int kNivelesAntesDeVip = 4;
// One step before the first VIP intro, so the first step lands on it.
constexpr int kAntesDelPrimerVip = escenas::kPrimeraVip - escenas::kEscenasPorNivel;
}  // namespace

void TapToStartScript::Describe(eng::TypeBuilder<TapToStartScript>& t) {
  t.Field("nivelesPasadosPref", &TapToStartScript::nivelesPasadosPref)
      .Field("nivelVipPref", &TapToStartScript::nivelVipPref)
      .Field("ultimoNivelPref", &TapToStartScript::ultimoNivelPref)
      .Handler("Empezar", &TapToStartScript::Empezar);
}

int TapToStartScript::ElegirSiguienteEscena() {
  using eng::PlayerPrefs;
  if (PlayerPrefs::GetInt(nivelesPasadosPref, claves::Nivelespasados.defInt) == kNivelesAntesDeVip) {
    // The VIP level is due now, whether or not the player goes through with it.
    PlayerPrefs::SetInt(nivelesPasadosPref, 0);
    int vip = PlayerPrefs::GetInt(nivelVipPref, claves::nivelVIP.defInt);
    if (vip == 0 || vip == escenas::kUltimaIntroVip) {
      vip = kAntesDelPrimerVip;
      PlayerPrefs::SetInt(nivelVipPref, vip);
    }
    vip += escenas::kEscenasPorNivel;
    PlayerPrefs::SetInt(nivelVipPref, vip);
    return vip;
  }
  int ultimo = PlayerPrefs::GetInt(ultimoNivelPref, claves::ultimoNivelJugado.defInt);
  // A value no finished level could have left (hand-edited, damaged) reads as a fresh store's,
  // rather than leading to a scene outside the plan and a start button that does nothing.
  if (!escenas::EsEscenaDeNivelNormal(ultimo)) ultimo = claves::ultimoNivelJugado.defInt;
  if (ultimo != 0 && ultimo != escenas::kUltimaCaja) return ultimo + 1;
  return escenas::kPrimeraIntro;
}

void TapToStartScript::Empezar() {
  if (SoundFX* s = SoundFX::Instance()) s->PlayBtTap();
  eng::Scenes::Load(ElegirSiguienteEscena());
}
