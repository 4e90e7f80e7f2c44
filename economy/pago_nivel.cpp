/*
 * Works out a level's payout, credits it, and animates the figure. In TweenDinerofFinal, Start
 * computes the bonus and stores the new money, so the count-up set off by the customer's leaving
 * is display only and can run again without paying twice. TweenTextoDineroAdicional works out its
 * bonus with the same formula and writes no preference. Start has to run before Contar, since the
 * count ends on a figure built from cantidadAdicional.
 */
#include "economy/pago_nivel.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "cashier/senales.h"
#include "economy/plata.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/tween.h"

namespace pago {

namespace {
// Truncation toward zero of a float, held within the 32-bit range.
int Truncar(float v) {
  // Converting a float outside the int range is undefined in C++, so NaN and both ends are handled
  // first. The largest int has no exact float, hence the test against 2147483648.
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
}  // namespace

// Base 100 at level 4 gives 500, 1500, 15, then 15.5, which truncates to 15. Base 50 at level 0
// gives 1.5 and then 2, the half rounded up.
int Bonus(float base, int nivel) {
  // Each step in single precision, in this order.
  float b = base * static_cast<float>(nivel + 1);
  b = b * 3.0f;
  b = b / 100.0f;
  b = b + 0.5f;
  return Truncar(b);
}

int DineroTrasPago(int antes, float base, int bonus) {
  // Changing the order of the additions can change the rounding of large sums. Money 16,777,217
  // with base 100 and bonus 6 becomes 16,777,322, one less than the exact total.
  float suma = base + static_cast<float>(antes);
  suma = suma + static_cast<float>(bonus);
  return Truncar(suma);
}

}  // namespace pago

namespace {
template <class T>
void DescribirPago(eng::TypeBuilder<T>& t) {
  t.Field("min", &T::min)
      .Field("max", &T::max)
      .Field("duracion", &T::duracion)
      .Field("delayConteo", &T::delayConteo)
      .Field("escalaOffset", &T::escalaOffset)
      .Field("textoDinero", &T::textoDinero)
      .Field("dineroPref", &T::dineroPref)
      .Field("dineroAdicionalPref", &T::dineroAdicionalPref)
      .Field("nivelPref", &T::nivelPref)
      .Handler("Contar", &T::Contar);
}

void MostrarMas(eng::Text* t, float v) {
  if (t) t->text = fmt::format("+ {}", static_cast<int>(v));
}
}  // namespace

// ---- TweenDinerofFinal

void TweenDinerofFinal::Describe(eng::TypeBuilder<TweenDinerofFinal>& t) { DescribirPago(t); }

void TweenDinerofFinal::OnEnable() { Listen(senales::ClientePago::SeVadelMostrador, [this] { Contar(); }); }

void TweenDinerofFinal::Start() {
  cantidadAnterior = plata::Dinero(dineroPref);
  const int nivel = eng::PlayerPrefs::GetInt(nivelPref, claves::nivelUpGrade12.defInt);
  cantidadAdicional = pago::Bonus(max, nivel);
  cantidadActual = pago::DineroTrasPago(cantidadAnterior, max, cantidadAdicional);
  eng::PlayerPrefs::SetInt(dineroPref, cantidadActual);
}

void TweenDinerofFinal::Contar() { RunSequence(Conteo()); }

eng::Sequence TweenDinerofFinal::Conteo() {
  const float hasta = max + static_cast<float>(cantidadAdicional);
  eng::Logf("{}", hasta);
  co_await eng::Wait(delayConteo);
  Tweens()
      .Value(gameObject(), static_cast<float>(min), hasta, duracion)
      .OnUpdate([this](float v) { MostrarMas(textoDinero.get(), v); })
      .OnComplete([this] { Remate(); });
}

void TweenDinerofFinal::Remate() {
  Tweens().Scale(gameObject(), escalaOffset, 0.2f).OnComplete([this] {
    if (textoDinero) textoDinero->color = eng::Color(0, 1, 0, 1);
    Tweens().Scale(gameObject(), 1.0f, 0.2f).Ease(eng::Ease::OutBack);
    // Matches the 0.2 s of the shrink, so the text turns white as it gets back to normal size.
    InvokeFn(0.2f, [this] {
      if (textoDinero) textoDinero->color = eng::Color(1, 1, 1, 1);
    });
  });
}

// ---- TweenTextoDineroAdicional

void TweenTextoDineroAdicional::Describe(eng::TypeBuilder<TweenTextoDineroAdicional>& t) { DescribirPago(t); }

void TweenTextoDineroAdicional::OnEnable() { Listen(senales::ClientePago::SeVadelMostrador, [this] { Contar(); }); }

void TweenTextoDineroAdicional::Start() {
  cantidadAdicional = pago::Bonus(max, eng::PlayerPrefs::GetInt(nivelPref, claves::nivelUpGrade12.defInt));
}

void TweenTextoDineroAdicional::Contar() { RunSequence(Conteo()); }

eng::Sequence TweenTextoDineroAdicional::Conteo() {
  co_await eng::Wait(delayConteo);
  Tweens()
      .Value(gameObject(), static_cast<float>(min), static_cast<float>(cantidadAdicional), duracion)
      .OnUpdate([this](float v) { MostrarMas(textoDinero.get(), v); });
}
