// The hub's daily track: three rewards (200 money, 400 money, then the special clipper model),
// each claim starting a 24-hour wait before the next; it opens once a level has been finished.
//
// - BotonesDailyReward: the claim button of the daily panel, and the panel's close button.
// - DailyRewardController: which steps show as claimed.
// - TimerDailyReward: the wait's countdown, taken again from the last claim's moment each time
//   the hub opens and counted with frame time while it stays open. A clock set back makes the
//   wait longer by as much, but never longer than the table's longest wait (48 hours), so a
//   player who moved the clock can always wait it out in at most one more day.
// - MontoDaily: a step panel's money text.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "rewards/senales.h"
#include "state/claves.h"

class BotonesDailyReward : public eng::Behaviour, public senales::BotonesDailyReward {
 public:
  static void Describe(eng::TypeBuilder<BotonesDailyReward>& t);

  int cantidadDeRecompensas = 3;
  eng::Ref<eng::GameObject> PanelPrincipal;
  eng::Ref<eng::Image> imagenFondoNegro;
  eng::Ref<eng::GameObject> mensaje;
  std::vector<eng::Ref<eng::GameObject>> panelesDeRecompensa;
  bool _noHayRecompensas = false;

  std::string cobradaPref = claves::dailyrewardcobrada.nombre;
  std::string botonPref = claves::botonHabiliado.nombre;
  std::string finEsperaPref = claves::finEspera.nombre;
  std::string checkPref = claves::dailyRewardCheck.nombre;
  std::string especialPref = claves::herramientasEspecial.nombre;
  std::string equipadaPref = claves::herramientasEquipada.nombre;

  // The special clipper model's index among the equipped models.
  static constexpr int kModeloEspecial = 8;

  void Claim();
  // The calendar button: shows the panel again once the track is open.
  void AbrirVentana();
  void CerrarVentana();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Boton(bool on);
};

class DailyRewardController : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<DailyRewardController>& t);

  std::vector<eng::Ref<eng::GameObject>> recompensasOff;
  std::vector<eng::Ref<eng::GameObject>> recompensasON;
  eng::Ref<eng::GameObject> mensaje;

  std::string checkPref = claves::dailyRewardCheck.nombre;
  std::string nivelesPref = claves::Nivelespasados.nombre;
  std::string cobradaPref = claves::dailyrewardcobrada.nombre;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void MarcarCobrado(int i);
};

class TimerDailyReward : public eng::Behaviour, public senales::TimerDailyReward {
 public:
  static void Describe(eng::TypeBuilder<TimerDailyReward>& t);

  // 0 = claim available, 1 = countdown running, 2 = track finished.
  std::vector<eng::Ref<eng::GameObject>> paneles;
  eng::Ref<eng::Text> texto;
  bool _botonHabilitado = true;
  float _tiempo = 0;  // seconds left; the full wait until the hub derives it

  std::string botonPref = claves::botonHabiliado.nombre;
  std::string corriendoPref = claves::timercorriendo.nombre;
  std::string cobradaPref = claves::dailyrewardcobrada.nombre;
  std::string finEsperaPref = claves::finEspera.nombre;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void Panel(size_t i, bool on);
  void SeCobro();
};

class MontoDaily : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<MontoDaily>& t);

  // The step (1 or 2) whose money the panel shows, from the reward table; 0 = show `dinero`.
  int paso = 0;
  int dinero = 0;

 protected:
  void Start() override;
};
