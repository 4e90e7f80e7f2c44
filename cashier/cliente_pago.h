// The customer of the cashier scene: walks to the counter, lays its money down, waits for the
// change, dances, and after the change is complete turns round and walks out.
#pragma once

#include "platform/animation.h"
#include "platform/events.h"
#include "platform/object.h"
#include "platform/registry.h"

class ClientePago : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<ClientePago>& t);

  float distancia = 0.0f;
  float duracion = 1.0f;
  eng::Ref<eng::Animator> _animatorCliente;

  // At the counter: the cashier stage begins.
  static inline eng::Event<> LlegaAlMostrador{"ClientePago.LlegaAlMostrador"};
  // Leaving, 3 s after the change is complete: the level-complete presentation begins.
  static inline eng::Event<> SeVadelMostrador{"ClientePago.SeVadelMostrador"};

  void MoverAdelante();
  void LlegoAlMostrador();
  void Irse();
  void PantallFinal();
  void DarseVuelta();
  void AnimacionCaminar();
  void RecargarNivel();

 protected:
  void Awake() override;
  void OnEnable() override;
};
