// A change bill in the till. Once the till opens it can be dragged onto the change tray; the
// tray takes it when it fits (the amount given plus its value does not pass the change due)
// and refuses it with a red shake otherwise. Bills of 10 and 20 fly onto their stack and are
// counted when they land; a bill of 50 is counted at once and vanishes.
#pragma once

#include <memory>

#include "cashier/dinero.h"
#include "cashier/senales.h"
#include "platform/events.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/registry.h"

class Vuelto;

class BilleteVuelto : public eng::Behaviour, public senales::BilleteVuelto {
 public:
  static void Describe(eng::TypeBuilder<BilleteVuelto>& t);

  std::shared_ptr<const Dinero> denominacion;
  int valor = 0;          // copied from denominacion when created
  int vueltoEnCaja = 0;   // this bill's copy of the amount given
  int vueltoADar = 0;     // this bill's copy of the change due
  bool _billeteEntregado = false;
  bool _checkTween = false;
  // Where given bills of 10 and of 20 land, in their parent's space (each stack grows along -Z).
  eng::Vec3 _posicionVuelto{0.253f, -0.01f, 0.156f};
  eng::Vec3 _posicionVuelto20{0.1f, -0.01f, 0.156f};

  void PonerEnMesa10();
  void PonerEnMesa20();
  void ActualizarValor10();
  void ActualizarValor20();
  void VueltoEnLaCaja(int dado, int aDar);
  void PrenderColider();
  void Tween();
  void ResetCheck();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  // The amount given as the tray counts it, bills still in flight included.
  int VueltoYaDado() const;
  void Rechazar();
  void SetColliderEnabled(bool on);

  // The tray that took this bill while it flies there; its reservation ends on landing.
  eng::Ref<Vuelto> bandeja_;
};
