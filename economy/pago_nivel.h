// The level payout of a cashier scene: the level's base payment plus a bonus of 3 % per
// barbershop level (3 % × (L + 1), to the nearest unit, halves up), credited once when the
// scene starts and counted up on screen when the customer leaves the counter.
//
// The sums run in single precision as they always have: above 16,777,216 the new money lands
// on the float grid (saves rely on that), and a result past the 32-bit range stays at its top.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/timing.h"
#include "platform/ui.h"
#include "state/claves.h"

namespace pago {
// The bonus for base payment `base` at barbershop level `nivel`.
int Bonus(float base, int nivel);
// Money after the payout.
int DineroTrasPago(int antes, float base, int bonus);
}  // namespace pago

class TweenDinerofFinal : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<TweenDinerofFinal>& t);

  int min = 0;            // where the count-up starts
  float max = 100;        // the level's base payment (scenes take it from the level's row)
  float duracion = 1;     // count-up seconds
  float delayConteo = 0.6f;
  float escalaOffset = 1.3f;
  eng::Ref<eng::Text> textoDinero;
  std::string dineroPref = claves::dineroBarberShop12.nombre;
  std::string dineroAdicionalPref = claves::dineroAdicionalBarberShop12.nombre;  // held, never used
  std::string nivelPref = claves::nivelUpGrade12.nombre;

  int cantidadAnterior = 0;
  int cantidadActual = 0;
  int cantidadAdicional = 0;

  void Contar();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  eng::Sequence Conteo();
  void Remate();
};

// The bonus alone, counted up beside the payout; it credits nothing.
class TweenTextoDineroAdicional : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<TweenTextoDineroAdicional>& t);

  int min = 0;
  float max = 100;
  float duracion = 1;
  float delayConteo = 0.6f;
  float escalaOffset = 1.3f;
  eng::Ref<eng::Text> textoDinero;
  std::string dineroPref = claves::dineroBarberShop12.nombre;
  std::string dineroAdicionalPref = claves::dineroAdicionalBarberShop12.nombre;
  std::string nivelPref = claves::nivelUpGrade12.nombre;

  int cantidadAnterior = 0;
  int cantidadActual = 0;
  int cantidadAdicional = 0;

  void Contar();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  eng::Sequence Conteo();
};
