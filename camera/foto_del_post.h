// The picture in the post after the shot: at the press of the photo button it becomes what the
// camera sees at that moment (the customer with his new cut), taken at `ancho` x `alto` pixels,
// `acercamiento` times closer than the screen shows it.
// Where nothing can draw it (no window) the post keeps its own card.
#pragma once

#include "platform/object.h"
#include "platform/registry.h"

class FotoDelPost : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<FotoDelPost>& t);

  int ancho = 820;  // pixels of the picture
  int alto = 780;
  float acercamiento = 1;  // how much closer than the screen shows it (1 = as wide as the screen)

  // Takes the picture now, from the camera that shows the scene, into this object's image.
  void Tomar();
};
