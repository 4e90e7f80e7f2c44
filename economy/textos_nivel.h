// The small displays of the barbershop level: the price of the next level, the level and its
// bonus per customer, the list of levels reached, the level-up pop-up, and the hub's upgrade
// button that appears the first time the player owns 100.
#pragma once

#include <string>
#include <vector>

#include "economy/senales.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "state/claves.h"

// The price of the next level, "<price> $", or " " at the top level.
class MontoLevelUpBarberia : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<MontoLevelUpBarberia>& t);

  eng::Ref<eng::Text> texto;  // this object's text unless the scene names another
  std::vector<int> preciosDeLeveo;
  std::string nivelPref = claves::nivelUpGrade12.nombre;

  void Mostrar();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override { Mostrar(); }
};

// "Level <L + 1>" and "% <3 × (L + 1)> per client", from the stored level, when it starts and
// whenever a level-up camera has reached its place.
class TextoNivel : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<TextoNivel>& t);

  eng::Ref<eng::Text> numero;
  eng::Ref<eng::Text> decriptcion;
  float porcentaje = 3;
  std::string nivelPref = claves::nivelUpGrade12.nombre;

  void Mostrar();

 protected:
  void OnEnable() override;
  void Start() override { Mostrar(); }
};

// The list of levels: the step of every level reached lights up when the list opens.
class Panelista : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<Panelista>& t);

  std::vector<eng::Ref<eng::Image>> cuadroCyan;  // one per level step; element 0 stays as it is
  std::string nivelPref = claves::nivelUpGrade12.nombre;

 protected:
  void OnEnable() override;
};

// Grows to its scale with a little overshoot whenever it opens.
class PopUPLeveo : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<PopUPLeveo>& t);

  float escalaX = 1, escalaY = 1, escalaZ = 1;
  float duracion = 0.3f;

 protected:
  void OnEnable() override;
};

// The hub's way to the upgrade scene: hidden until the money first reaches 100, shown for good
// from then on.
class BotonUpradeBarber : public eng::Behaviour, public senales::BotonUpradeBarber {
 public:
  static void Describe(eng::TypeBuilder<BotonUpradeBarber>& t);

  std::string dineroPref = claves::dineroBarberShop12.nombre;
  std::string sePuedeSubirPref = claves::sePuedeSubirBarberia12.nombre;
  // The object shown or hidden: this one unless the scene names another.
  eng::Ref<eng::GameObject> boton;

  static constexpr int kDineroParaMostrar = 100;

  void Activar();

 protected:
  void Start() override;

 private:
  eng::GameObject* Boton() { return boton ? boton.get() : gameObject(); }
};
