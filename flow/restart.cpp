/*
 * Ends the level in one of three ways, all working on progress kept in PlayerPrefs under the key
 * names held in the fields. The counted exit passes everything to fin_de_nivel. Claim and decline
 * write their changes here inside a preference group, commit it, and only then call Salir, which
 * picks the next scene from those same keys.
 */
#include "flow/restart.h"

#include "platform/prefs.h"
#include "platform/scenes.h"
#include "presentation/sound_fx.h"
#include "services/ads_manager.h"
#include "services/video_recompensado.h"
#include "state/saturar.h"
#include "state/variables_estaticas.h"

using eng::PlayerPrefs;

void Restart::Describe(eng::TypeBuilder<Restart>& t) {
  t.Field("nivelesPasadosPref", &Restart::nivelesPasadosPref)
      .Field("ultimoNivelPref", &Restart::ultimoNivelPref)
      .Field("clientesPref", &Restart::clientesPref)
      .Field("llavesPref", &Restart::llavesPref)
      .Field("herramientasListasPref", &Restart::herramientasListasPref)
      .Field("desbloqueableActualPref", &Restart::desbloqueableActualPref)
      .Field("equipadaPref", &Restart::equipadaPref)
      .Field("porcentajePref", &Restart::porcentajePref)
      .Field("herramientasPrefs", &Restart::herramientasPrefs)
      .Handler("RestartNivel", &Restart::RestartNivel)
      .Handler("BotonClaimNow", &Restart::BotonClaimNow)
      .Handler("BotonNoThanks", &Restart::BotonNoThanks);
}

fin_de_nivel::Claves Restart::ClavesFin() const {
  return {nivelesPasadosPref, ultimoNivelPref, clientesPref, llavesPref};
}

void Restart::RestartNivel() {
  if (SoundFX* s = SoundFX::Instance()) s->PlayBtTap();
  if (AdsManager* ads = AdsManager::Instance()) ads->CompleteLevelCashier();
  // Does not go through AnotarFinSinContar or Salir, which serve the two exits that leave the
  // level uncounted.
  fin_de_nivel::CerrarNivelContado(eng::Scenes::ActiveIndex(), ClavesFin());
}

void Restart::BotonClaimNow() {
  // Nothing is written at the tap; all the changes sit in the callback.
  MostrarVideoRecompensado(this, [this] { ReclamarHerramienta(); });
}

void Restart::ReclamarHerramienta() {
  eng::PrefGroup grupo;
  PlayerPrefs::SetInt(herramientasListasPref,
                      saturar::Suma(PlayerPrefs::GetInt(herramientasListasPref, claves::herramientasListas.defInt), 1));
  PlayerPrefs::SetInt(desbloqueableActualPref,
                      saturar::Suma(PlayerPrefs::GetInt(desbloqueableActualPref, claves::herramientaDesbloqueableActual.defInt), 1));
  // The lowest model not owned yet, which need not be the one the panel showed: a model
  // declined earlier comes first. With all of them owned nothing is granted.
  for (size_t i = 0; i < herramientasPrefs.size(); ++i) {
    // A missing key reads as 0, which counts as not owned. If model 1 is owned and model 2 is not,
    // the loop stops at i = 1, sets the second key and stores 2 as the equipped model, since the
    // list starts at 0 and models at 1.
    if (PlayerPrefs::GetInt(herramientasPrefs[i], 0) == 0) {
      PlayerPrefs::SetInt(herramientasPrefs[i], 1);
      PlayerPrefs::SetInt(equipadaPref, static_cast<int>(i) + 1);
      break;
    }
  }
  AnotarFinSinContar(eng::Scenes::ActiveIndex());
  grupo.Commit();
  Salir();
}

void Restart::BotonNoThanks() {
  eng::PrefGroup grupo;
  // Moves the offer on without touching an ownership key, and that is what keeps the model
  // claimable in the hub: an offer going from 0 to 1 makes the hub show the claim button of model
  // 1.
  PlayerPrefs::SetInt(desbloqueableActualPref,
                      saturar::Suma(PlayerPrefs::GetInt(desbloqueableActualPref, claves::herramientaDesbloqueableActual.defInt), 1));
  AnotarFinSinContar(eng::Scenes::ActiveIndex());
  grupo.Commit();
  Salir();
}

void Restart::AnotarFinSinContar(int buildIndex) {
  // On other levels the stored last level stays put, so normal play resumes from where it was.
  if (fin_de_nivel::EsNivelNormal(buildIndex)) PlayerPrefs::SetInt(ultimoNivelPref, buildIndex);
  PlayerPrefs::SetInt(clientesPref, saturar::Suma(PlayerPrefs::GetInt(clientesPref, claves::cantidadDeClientes.defInt), 1));
  PlayerPrefs::SetInt(porcentajePref, 0);
}

void Restart::Salir() {
  VariablesEstaticas::ReiniciarFinDeNivel();
  // The next scene is chosen from the stored keys, so callers must have committed their writes
  // first.
  eng::Scenes::Load(fin_de_nivel::EscenaSiguiente(ClavesFin()));
}
