/*
 * Counts the levels started in two saved counters and reports starts and finished stages to
 * analytics. PlayNewLevel and PlayVipLevel raise their counter and leave their prefix in
 * levelPrefStr; CompleteStage later rebuilds the level's name from both, so the start call has to
 * come first. The counters hold the saved totals only once Start has run: a level begun earlier
 * would count from 0 and overwrite the stored total.
 */
#include "services/ads_manager.h"

#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/shared_instance.h"
#include "state/saturar.h"
#include "state/variables_estaticas.h"

namespace {
// The trailing space belongs to the reported name, because the number is appended directly: "Level
// " and 7 give "Level 7".
constexpr const char* kPrefijoNormal = "Level ";
constexpr const char* kPrefijoVip = "LevelVIP ";
}  // namespace

AdsManager* AdsManager::Instance() { return eng::SharedInstance<AdsManager>::Get(); }

void AdsManager::Awake() {
  // A later copy leaves here, before it loads the templates a second time.
  if (!eng::SharedInstance<AdsManager>::Claim(this, eng::LaterCopy::DestroyItself, true)) return;
  levelBarberiaIntro = eng::Resources::LoadTemplate("Levels/BarberiaIntro");
  levelBarberia = eng::Resources::LoadTemplate("Levels/BarberiaModular");
}

void AdsManager::Start() {
  levelPlayed = eng::PlayerPrefs::GetInt(levelPlayedPref, claves::levelPlayed.defInt);
  levelVIPPlayed = eng::PlayerPrefs::GetInt(levelVIPPlayedPref, claves::levelVIPPlayed.defInt);
}

void AdsManager::OnDestroy() { eng::SharedInstance<AdsManager>::Release(this); }

void AdsManager::PlayNewLevel() {
  levelPlayed = saturar::Suma(levelPlayed, 1);
  levelPrefStr = kPrefijoNormal;
  const std::string nivel = kPrefijoNormal + std::to_string(levelPlayed);
  eng::Log("PlayNewLevel " + nivel);
  eng::PlayerPrefs::SetInt(levelPlayedPref, levelPlayed);
  eng::Analytics::ProgressionEvent(eng::ProgressionStatus::Start, nivel, "", -1);
}

void AdsManager::PlayVipLevel() {
  levelVIPPlayed = saturar::Suma(levelVIPPlayed, 1);
  levelPrefStr = kPrefijoVip;
  const std::string nivel = kPrefijoVip + std::to_string(levelVIPPlayed);
  eng::Log("PlayVipLevel " + nivel);
  eng::PlayerPrefs::SetInt(levelVIPPlayedPref, levelVIPPlayed);
  eng::Analytics::ProgressionEvent(eng::ProgressionStatus::Start, nivel, "", -1);
}

// Before any level started in this run the prefix is empty, and the VIP counter is used.
void AdsManager::CompleteStage(const char* logPrefix, const char* subLevel) {
  // The counter is read, not raised, so both stages of a level report the name its start used and
  // differ only in the sub-level: after the third VIP start, both say "LevelVIP 3".
  const int contador = levelPrefStr == kPrefijoNormal ? levelPlayed : levelVIPPlayed;
  const std::string nivel = levelPrefStr + std::to_string(contador);
  eng::Log(std::string(logPrefix) + nivel);
  eng::Analytics::ProgressionEvent(eng::ProgressionStatus::Complete, nivel, subLevel, -1);
}

void AdsManager::CompleteLevelBarber() { CompleteStage("CompleteLevelBarber ", "Barber"); }

void AdsManager::CompleteLevelCashier() {
  // Only the cashier stage resets this shared value; finishing the barber stage leaves it alone.
  VariablesEstaticas::herramientaActual = 0;
  CompleteStage("CompleteLevelCashier ", "Cashier");
}

void AdsManager::Describe(eng::TypeBuilder<AdsManager>& t) {
  t.Handler("PlayNewLevel", &AdsManager::PlayNewLevel)
      .Handler("PlayVipLevel", &AdsManager::PlayVipLevel)
      .Handler("CompleteLevelBarber", &AdsManager::CompleteLevelBarber)
      .Handler("CompleteLevelCashier", &AdsManager::CompleteLevelCashier);
}
