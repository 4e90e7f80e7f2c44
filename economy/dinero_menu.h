// Idle income and the money on screen.
//
// DineroMenu is the money display: it shows the money whenever anything that changes it says
// so, pulses when a reward lands, lights the level-up hint once the next level is affordable
// and, in the hub, pays the hired barbers every `timer` seconds. GenerarDineroInGame pays them
// during levels, counting towards a payment across scenes. DineroGeneradoBarberos is the
// barbers' money pop-up; GananciasPorSegundo the earning rate; AnimatorBarberos keeps the
// barber figures out of step.
#pragma once

#include <string>
#include <vector>

#include "economy/senales.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/timing.h"
#include "platform/ui.h"
#include "state/claves.h"

class DineroMenu : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<DineroMenu>& t);

  std::string dineroPref = claves::dineroBarberShop12.nombre;
  std::string nivelPref = claves::nivelUpGrade12.nombre;
  std::string barberosPref = claves::barberosGenerados12.nombre;
  std::vector<int> preciosDeLeveo;
  eng::Ref<eng::GameObject> noti;  // the level-up hint; may be absent
  int dineroGenerado = 10;         // per barber and payment
  float timer = 5;                 // seconds between payments in the hub

  // Handlers of the events that change the money; each ends by showing it.
  void MostrarDinero();
  void AumentarDinero();
  void DailyReward(int cantidad);
  void Tween();
  // Starts one more payment routine with this period.
  void GenerarDinero(float periodo);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  eng::Sequence Pagar(float periodo);
};

class GenerarDineroInGame : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<GenerarDineroInGame>& t);

  int tiempoAacumular = 10;  // seconds per tick
  int tiempoLimite = 30;     // seconds per payment
  int dineroGenerado = 10;
  std::string dineroPref = claves::dineroBarberShop12.nombre;
  std::string barberosPref = claves::barberosGenerados12.nombre;

  // Starts one more counting routine with this tick.
  void AcumularTiempo(int periodo);

 protected:
  void OnEnable() override;

 private:
  eng::Sequence Acumular(int periodo);
};

class DineroGeneradoBarberos : public eng::Behaviour, public senales::DineroGeneradoBarberos {
 public:
  static void Describe(eng::TypeBuilder<DineroGeneradoBarberos>& t);

  float timer = 5;
  eng::Ref<eng::GameObject> plata;  // carries the animator of the pop-up
  eng::Ref<eng::GameObject> texto;  // shown with each payment, hidden when the pop-up ends
  eng::Animator* _animacionUp = nullptr;
  std::vector<eng::AnimationClip> _animacion;
  bool _prenderAnim = false;

  void GenerarDinero(float periodo);
  void ApagarAC();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  eng::Sequence Generar(float periodo);
};

class GananciasPorSegundo : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<GananciasPorSegundo>& t);

  std::string barberosPref = claves::barberosGenerados12.nombre;
  eng::Ref<eng::Text> texto;  // this object's text unless the scene names another

 protected:
  void Awake() override;
  void Update() override;

 private:
  int mostrados_ = -1;  // the barbers the text shows
};

class AnimatorBarberos : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<AnimatorBarberos>& t);

  eng::Ref<eng::Animator> _animatorBarbero;  // this object's animator unless named
  int _timer = 0;

  void IniciarAnimacion(int espera);
  void Arrancar();

 protected:
  void Awake() override;
  void Start() override;
};
