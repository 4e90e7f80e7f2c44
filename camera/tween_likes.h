// The like counter of the photo's post: counts from min to max over duracion seconds as soon
// as the post shows, "N likes".
#pragma once

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"

class TweenLikes : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<TweenLikes>& t);

  int min = 0;
  int max = 100;
  float duracion = 1.0f;
  eng::Ref<eng::Text> texto;  // the text on this object

  void Tween();
  void ActualizarTexto(float likes);

 protected:
  void Awake() override;
  void OnEnable() override;
};
