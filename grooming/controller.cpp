/*
 * Places the barbershop model in Start and relays the cream count: PelosConCrema stores it, and
 * AfeitadoraPuesta sends the stored value on through PasarPelos.
 */
#include "grooming/controller.h"

#include "grooming/senales.h"
#include "platform/scenes.h"
#include "services/ads_manager.h"

void Controller::Describe(eng::TypeBuilder<Controller>& t) {
  t.Field("_pelosBlancos", &Controller::_pelosBlancos)
      .Handler("PelosBlancos", &Controller::PelosBlancos)
      .Handler("PasarPelosBlancos", &Controller::PasarPelosBlancos);
}

void Controller::OnEnable() {
  Listen(senales::PonerCremaBarba::PelosConCrema, [this](int v) { PelosBlancos(v); });
  // If no cream was announced, _pelosBlancos still has its starting value and that is what goes
  // out.
  Listen(senales::AfeitarMaquina::AfeitadoraPuesta, [this] { PasarPelosBlancos(); });
}

void Controller::Start() {
  AdsManager* ads = AdsManager::Instance();
  // Without the template the scene goes on without the barbershop model.
  if (!ads || !ads->levelBarberia) return;
  eng::Instantiate(ads->levelBarberia, kPosicionBarberia, eng::Quat(1, 0, 0, 0));
}
