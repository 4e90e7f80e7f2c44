// Drags a bill under the finger, lifted, across the counter; a bill let go where nothing took
// it slides back to its place. The first press on a change bill in a level switches the hint
// glow off.
#pragma once

#include "cashier/senales.h"
#include "platform/events.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"

class MoverBilletes : public eng::Behaviour, public senales::MoverBilletes {
 public:
  static void Describe(eng::TypeBuilder<MoverBilletes>& t);

  float altura = 0.0f;            // how high a carried bill is lifted
  float _posicionOriginal = 0.0f; // world height when created
  float _posicionSeleccion = 0.0f;
  eng::Vec3 _posicionDefault{0};  // local position when created

  // On release: back to its place unless the till or the tray took it.
  void CheckPosBillete();

 protected:
  void Awake() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

 private:
  void SeguirAlDedo();
};
