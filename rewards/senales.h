// The static events of the timed rewards, the keys and the chest room that other subsystems
// (the hub's money display, the customer bar, the tool inventory) hear. Each component class
// inherits its struct, so `Timer::OnResetear` names the same event.
#pragma once

#include "platform/events.h"

namespace senales {

struct RecompensasOffline {
  // Minutes away, when they are at least one.
  static inline eng::Event<float> OnPopUp{"RecompensasOffline.OnPopUp"};
};

struct CuadroRecompensa {
  // The offline earnings were taken with the video (the money display pulses).
  static inline eng::Event<> OnRecompensOffCobrada{"CuadroRecompensa.OnRecompensOffCobrada"};
};

struct BotonesDailyReward {
  static inline eng::Event<> OnSeCobroRecompensa{"BotonesDailyReward.OnSeCobroRecompensa"};
  // The money of the first two steps: the hub's money display adds it.
  static inline eng::Event<int> OnRecompensa1{"BotonesDailyReward.OnRecompensa1"};
  static inline eng::Event<int> OnRecompensa2{"BotonesDailyReward.OnRecompensa2"};
  // The special clipper model was won.
  static inline eng::Event<> OnRecompensa3{"BotonesDailyReward.OnRecompensa3"};
  static inline eng::Event<> OnTodasRecompensasCobradas{"BotonesDailyReward.OnTodasRecompensasCobradas"};
};

struct TimerDailyReward {
  static inline eng::Event<> OnTiempoDeEsperaFin{"TimerDailyReward.OnTiempoDeEsperaFin"};
};

struct Timer {
  // A period of the customer cycle's countdown ended (always true).
  static inline eng::Event<bool> OnResetear{"Timer.OnResetear"};
};

struct LlaveGameplay {
  static inline eng::Event<> OnAgarrarLlave{"LlaveGameplay.OnAgarrarLlave"};
};

struct BotonCofre {
  // The ID of the chest pressed while a key was held.
  static inline eng::Event<int> onBotonPresionado{"BotonCofre.onBotonPresionado"};
  static inline eng::Event<> OnLlavesExtra{"BotonCofre.OnLlavesExtra"};
};

struct Cofres {
  static inline eng::Event<> OnLlavesTerminadas{"Cofres.OnLlavesTerminadas"};
};

struct RecompensaCofres {
  static inline eng::Event<int> OnRecompensaCobrada{"RecompensaCofres.OnRecompensaCobrada"};
};

}  // namespace senales
