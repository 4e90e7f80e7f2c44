// The persistent object that holds the barbershop templates the level scenes spawn, and counts
// and reports every level's progression to analytics.
//
// The first AdsManager registers itself as Instance, loads the two templates and survives scene
// loads; a copy in a later scene destroys itself at once. The level counters are read from the
// store when the instance starts and saved at every increment; they only grow.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scenes.h"
#include "state/claves.h"

class AdsManager : public eng::Component {
 public:
  static AdsManager* Instance();

  // Spawned by the intro scenes and by the grooming controller.
  eng::TemplateRef levelBarberiaIntro;
  eng::TemplateRef levelBarberia;

  int levelPlayed = 0;     // normal levels started
  int levelVIPPlayed = 0;  // VIP levels started
  // "Level " or "LevelVIP ": the kind of the level being played; empty until one starts.
  std::string levelPrefStr;

  std::string levelPlayedPref = claves::levelPlayed.nombre;
  std::string levelVIPPlayedPref = claves::levelVIPPlayed.nombre;

  // A normal level starts (the intro scene's start button).
  void PlayNewLevel();
  // A VIP level starts (after its start video succeeded).
  void PlayVipLevel();
  // The grooming stage of the current level is done (the photo's continue button).
  void CompleteLevelBarber();
  // The cashier stage is done (the unlock panel's next button).
  void CompleteLevelCashier();

  static void Describe(eng::TypeBuilder<AdsManager>& t);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CompleteStage(const char* logPrefix, const char* subLevel);
};
