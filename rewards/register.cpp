/*
 * Binds each component class of the rewards to a string name in the one shared registry, so that a
 * component can be looked up by that name.
 */
#include "rewards/register.h"

#include "platform/registry.h"
#include "rewards/cofres.h"
#include "rewards/daily_first_time_show.h"
#include "rewards/daily_reward.h"
#include "rewards/llaves.h"
#include "rewards/recompensas_offline.h"
#include "rewards/timer.h"
#include "rewards/timer_offline.h"

void RegisterRewardsComponents() {
  auto& r = eng::Registry::Get();
  // Time across launches.
  r.Add<TimerOffline>("TimerOffline");
  // The watcher measures through the TimerOffline instance and does nothing while there is none;
  // CuadroRecompensa hears its result through OnPopUp.
  r.Add<RecompensasOffline>("RecompensasOffline");
  r.Add<CuadroRecompensa>("CuadroRecompensa");
  r.Add<BotonesDailyReward>("BotonesDailyReward");
  r.Add<DailyRewardController>("DailyRewardController");
  r.Add<TimerDailyReward>("TimerDailyReward");
  r.Add<MontoDaily>("MontoDaily");
  r.Add<Timer>("Timer");
  r.Add<DailyFirstTimeShow>("DailyFirstTimeShow");
  // Keys and the chest room.
  r.Add<LlaveGameplay>("LlaveGameplay");
  r.Add<TweeLlaveGamePlay>("TweeLlaveGamePlay");
  r.Add<HolderLlavesUI>("HolderLlavesUI");
  r.Add<Cofres>("Cofres");
  r.Add<BotonCofre>("BotonCofre");
  r.Add<Llaves>("Llaves");
  r.Add<CanvasCofres>("CanvasCofres");
  r.Add<RecompensaCofres>("RecompensaCofres");
  r.Add<DineroEscenaCofre>("DineroEscenaCofre");
}
