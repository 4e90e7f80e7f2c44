#include "flow/intro_prefab_loader.h"

#include "platform/scenes.h"
#include "services/ads_manager.h"

void IntroPrefabLoader::Describe(eng::TypeBuilder<IntroPrefabLoader>&) {}

void IntroPrefabLoader::Start() {
  AdsManager* ads = AdsManager::Instance();
  // A missing template spawns nothing: the scene goes on without the barbershop model.
  if (!ads || !ads->levelBarberiaIntro) return;
  eng::Instantiate(ads->levelBarberiaIntro, eng::Vec3(2.879f, 0.806f, 0.79f), eng::Quat(1, 0, 0, 0));
}
