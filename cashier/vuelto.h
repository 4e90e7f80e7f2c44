// The change tray: counts the change given, tells the change bills and the change counter how
// far along it is, and ends the cashier stage when the change is exact.
#pragma once

#include "cashier/senales.h"
#include "platform/events.h"
#include "platform/object.h"
#include "platform/registry.h"

class Vuelto : public eng::Behaviour, public senales::Vuelto {
 public:
  static void Describe(eng::TypeBuilder<Vuelto>& t);

  // The change due, and the amount given so far (its authored value is the starting amount).
  int vueltoADar = 0;
  int vuelto = 0;
  bool _terminoVuelto = false;

  void SumarVuelto(int valor);
  void EncenderCollider();
  void ApagarCollider();

  // Bills of 10 and 20 are counted only when they land, half a second after the tray took
  // them. A bill in flight reserves its value here so that a second bill dropped meanwhile is
  // measured against everything already taken: the change given can never exceed the change
  // due.
  void ReservarEnCamino(int valor) { enCamino_ += valor; }
  void LiberarEnCamino(int valor) { enCamino_ -= valor; }
  int vueltoEnCamino() const { return enCamino_; }
  // Counted plus in flight.
  int VueltoComprometido() const { return vuelto + enCamino_; }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  int enCamino_ = 0;
};
