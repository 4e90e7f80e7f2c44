/*
 * Animates the price when the intro customer arrives. A one-second tween runs from min to max,
 * each update rewrites the text through Tweening, and completion raises PrecioCalculado for
 * whatever has to wait for the final price.
 */
#include "cashier/mostrar_precio.h"

#include <string>

#include "cashier/cliente_intro.h"
#include "platform/tween.h"

void MostrarPrecio::Describe(eng::TypeBuilder<MostrarPrecio>& t) {
  t.Field("precio", &MostrarPrecio::precio)
      .Field("min", &MostrarPrecio::min)
      .Field("max", &MostrarPrecio::max)
      .Handler("CalcularPrecio", &MostrarPrecio::CalcularPrecio)
      .Handler("Tweening", &MostrarPrecio::Tweening)
      .Handler("TweenBotonStart", &MostrarPrecio::TweenBotonStart);
}

void MostrarPrecio::OnEnable() { Listen(ClienteIntro::LlegaAlMostrador, [this] { CalcularPrecio(); }); }

void MostrarPrecio::CalcularPrecio() {
  Tweens().Value(gameObject(), static_cast<float>(min), static_cast<float>(max), 1.0f)
      .OnUpdate([this](float v) { Tweening(v); })
      .OnComplete([this] { TweenBotonStart(); });
}

// Without a text the count still runs to its end, and PrecioCalculado is still raised.
void MostrarPrecio::Tweening(float valor) {
  // Truncated toward zero: 119.6 shows as 119.
  if (precio) precio->text = std::to_string(static_cast<int>(valor)) + " $";
}

void MostrarPrecio::TweenBotonStart() { PrecioCalculado.Raise(); }
