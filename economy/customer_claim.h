// The customer reward cycle in the hub, panel front-end: the customer bar fills a twelfth per
// customer; at 4, 8 and 12 customers a milestone button appears; its press opens a claim panel
// that pays the milestone's amount, or three times it for a watched video. The third claim of
// a cycle raises every amount by 100 and starts a wait (the repeating countdown), after which
// the bar comes back and counting starts again from 0.
#pragma once

#include <string>
#include <vector>

#include "economy/senales.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "state/claves.h"

class CustomerUIController : public eng::Behaviour, public senales::CustomerUIController {
 public:
  static void Describe(eng::TypeBuilder<CustomerUIController>& t);

  eng::Ref<eng::Image> relleno;
  eng::Ref<eng::Image> claqueOn;
  eng::Ref<eng::Image> claqueOff;
  eng::Ref<eng::GameObject> barra;
  eng::Ref<eng::GameObject> timer;  // carries the repeating countdown of the wait
  eng::Ref<eng::GameObject> boton1, boton2, boton3;
  float _constanteRelleno = 0;
  std::string clientesPref = claves::cantidadDeClientes.nombre;
  std::string esperandoPref = claves::esperando.nombre;

  static constexpr float kRellenoPorCliente = 1.0f / 12.0f;

  // The milestone buttons (milestones 0, 1, 2).
  void ReclmarDinero4() { Reclamar(0); }
  void ReclamarDinero8() { Reclamar(1); }
  void ReclamarDinero12() { Reclamar(2); }
  // The repeating countdown ran out: the wait is over.
  void TerminoLaEspera(bool valor);

 protected:
  void OnEnable() override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Reclamar(int indice);
  eng::GameObject* Boton(int indice) const;
};

class CustomerClaimController : public eng::Behaviour, public senales::CustomerClaimController {
 public:
  static void Describe(eng::TypeBuilder<CustomerClaimController>& t);

  short _id = 0;  // the milestone it serves
  eng::Ref<eng::GameObject> panel;
  eng::Ref<eng::Text> monto;
  eng::Ref<eng::GameObject> botonclaim;
  std::string dineroPref = claves::dineroBarberShop12.nombre;
  std::string idActualPref = claves::idActual.nombre;

  static constexpr int kMultiplicador = 3;

  // The amount this panel shows (taken when it was created).
  int montoMostrado() const { return montoMostrado_; }

  void Cobrar();
  void CobrarMultiplicado();
  void Apagar(int indice);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Acreditar(int veces);
  int montoMostrado_ = 0;
};

// Closes a milestone's panel once its claim is done.
class Claims : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<Claims>& t);
  std::vector<eng::Ref<eng::GameObject>> paneles;

 protected:
  void OnEnable() override;
};

// Grows in 3 s after it opens (the plain claim comes after the video's offer).
class ClaimPopUp : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<ClaimPopUp>&) {}
  static constexpr float kEspera = 3.0f;

 protected:
  void OnEnable() override;
};

// The texts shown during the wait.
class TextoEvento : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<TextoEvento>& t);
  eng::Ref<eng::Text> texto;
  eng::Ref<eng::Text> timer;

  // The repeating countdown ran out (it passes true: both texts hide).
  void AlResetear(bool valor);

 protected:
  void OnEnable() override;
};
