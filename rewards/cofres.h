// The chest room (build index 60), entered after a level that ends with three keys. Entering
// gives three keys; each opens one chest, which pays 10, 30, 60, 100 or 200. When they run
// out the player may watch a rewarded video once for three more, or leave; after the second
// set the room goes back to the hub on its own.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "rewards/senales.h"
#include "state/claves.h"

// One chest: its button is on this object.
class Cofres : public eng::Behaviour, public senales::Cofres {
 public:
  static void Describe(eng::TypeBuilder<Cofres>& t);

  int ID = 0;
  eng::Ref<eng::GameObject> cofres;  // the closed chest
  eng::Ref<eng::GameObject> dinero;  // the money shown once open (it carries RecompensaCofres)
  eng::TemplateRef particula;        // the opening burst
  bool _yaSeReinicio = false;
  std::string llavesPref = claves::llaves.nombre;

  static constexpr float kVuelveBoton = 2.0f;
  static constexpr float kVueltaAlHub = 1.0f;

  void HabilitarBoton();
  void VolverAlHub();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Presionado(int id);
  void Abrir();
  void Boton(bool on);
};

// The chest buttons' handler, the extra-keys button and the way out.
class BotonCofre : public eng::Behaviour, public senales::BotonCofre {
 public:
  static void Describe(eng::TypeBuilder<BotonCofre>& t);

  std::string llavesPref = claves::llaves.nombre;

  void BotonPresionado();
  void GanarLlaveExtra();
  void NoThanks();
};

// The room's three key icons.
class Llaves : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<Llaves>& t);

  std::vector<eng::Ref<eng::GameObject>> llaves;
  std::vector<eng::Ref<eng::GameObject>> destellos;
  std::vector<eng::Ref<eng::GameObject>> llavesOff;
  int _indice = 0;

 protected:
  void OnEnable() override;

 private:
  void Usada();
  void Recargar();
};

class CanvasCofres : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<CanvasCofres>& t);

  // 0 = the extra-keys offer, 1 = its no-thanks button.
  std::vector<eng::Ref<eng::GameObject>> PanelLlaveExtra;
  std::string llavesPref = claves::llaves.nombre;

  static constexpr int kLlavesAlEntrar = 3;
  static constexpr float kEsperaNoThanks = 3.0f;

  void MostrarNoThanks();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Ofrecer();
  void Ocultar();
};

// An opened chest's money: drawn when it first shows.
class RecompensaCofres : public eng::Behaviour, public senales::RecompensaCofres {
 public:
  static void Describe(eng::TypeBuilder<RecompensaCofres>& t);

  std::vector<int> _recompensasPosibles;
  int montoRecompensa = 0;
  eng::Ref<eng::Text> textoRecompensa;

  RecompensaCofres();

 protected:
  void Awake() override;
};

// The room's money text; credits what each chest pays.
class DineroEscenaCofre : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<DineroEscenaCofre>& t);

  std::string dineroPref = claves::dineroBarberShop12.nombre;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Mostrar();
};
