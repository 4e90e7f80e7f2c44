/*
 * Runs a number tween from min to max each time the object is enabled and writes every step into
 * the text. A missing text is looked up on this object in Awake, and without one the steps show
 * nothing.
 */
#include "camera/tween_likes.h"

#include <string>

#include "platform/tween.h"

void TweenLikes::Describe(eng::TypeBuilder<TweenLikes>& t) {
  t.Field("min", &TweenLikes::min)
      .Field("max", &TweenLikes::max)
      .Field("duracion", &TweenLikes::duracion)
      .Field("texto", &TweenLikes::texto)
      .Handler("Tween", &TweenLikes::Tween)
      .Handler("ActualizarTexto", &TweenLikes::ActualizarTexto);
}

void TweenLikes::Awake() {
  if (!texto) texto = gameObject()->GetComponent<eng::Text>();
}

void TweenLikes::OnEnable() { Tween(); }

void TweenLikes::Tween() {
  Tweens().Value(gameObject(), static_cast<float>(min), static_cast<float>(max), duracion)
      .OnUpdate([this](float v) { ActualizarTexto(v); });
}

void TweenLikes::ActualizarTexto(float likes) {
  // The cast drops the fraction, so 41.9 shows as "41 likes".
  if (texto) texto->text = std::to_string(static_cast<int>(likes)) + " likes";
}
