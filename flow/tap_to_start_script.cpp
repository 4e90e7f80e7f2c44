#include "flow/tap_to_start_script.h"

#include "platform/prefs.h"
#include "platform/scenes.h"
#include "presentation/sound_fx.h"
#include "state/escenas.h"

namespace {
constexpr int kNivelesAntesDeVip = 4;
constexpr int kPrimerNivel = 3;         // intro scene of level 1
constexpr int kUltimoCajero = 59;       // cashier scene of the last normal level
constexpr int kUltimoVip = 73;          // intro scene of the last VIP level
constexpr int kAntesDelPrimerVip = 58;  // + 3 = 61, the first VIP intro scene
constexpr int kPasoVip = 3;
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
    if (vip == 0 || vip == kUltimoVip) {
      vip = kAntesDelPrimerVip;
      PlayerPrefs::SetInt(nivelVipPref, vip);
    }
    vip += kPasoVip;
    PlayerPrefs::SetInt(nivelVipPref, vip);
    return vip;
  }
  int ultimo = PlayerPrefs::GetInt(ultimoNivelPref, claves::ultimoNivelJugado.defInt);
  // A value no finished level could have left (hand-edited, damaged) reads as a fresh store's,
  // rather than leading to a scene outside the plan and a start button that does nothing.
  if (!escenas::EsEscenaDeNivelNormal(ultimo)) ultimo = claves::ultimoNivelJugado.defInt;
  if (ultimo != 0 && ultimo != kUltimoCajero) return ultimo + 1;
  return kPrimerNivel;
}

void TapToStartScript::Empezar() {
  if (SoundFX* s = SoundFX::Instance()) s->PlayBtTap();
  eng::Scenes::Load(ElegirSiguienteEscena());
}
