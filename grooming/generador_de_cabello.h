// Grows the customer's hair: spawns `cantidad` copies of a hair template as children of its own
// object, spread evenly over a sphere of radius `radio` around `centro` (local), each standing
// along the scalp's normal. Hairs cover the head above `alturaMinima` (the height on the unit
// sphere, -1 bottom .. 1 top) and leave the face free below `alturaFrente` on the face side
// (local -Z, the side that looks at the camera when the customer sits facing it).
//
// With `cara` it grows a beard instead: the pieces cover the face side between `alturaMinima`
// and `alturaFrente`, from cheek to cheek (the template says which layer they are on).
//
// A scene gives it the level's hair count with "cantidad": "$level.hairs". Content may ask for
// 0 to kMaxPelos hairs. The hairs are there from the moment the object is created, so the
// clipper counts them when its step starts.
#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scenes.h"

class GeneradorDeCabello : public eng::Behaviour {
 public:
  static constexpr int kMaxPelos = 10000;

  int cantidad = 0;
  float radio = 0.11f;
  eng::Vec3 centro{0};
  eng::TemplateRef plantilla;
  float alturaMinima = -0.2f;
  float alturaFrente = 0.45f;
  bool cara = false;

  static void Describe(eng::TypeBuilder<GeneradorDeCabello>& t);

  // Where the hairs go, as unit directions from the centre (local), in spawn order.
  static std::vector<eng::Vec3> Direcciones(int cantidad, float alturaMinima, float alturaFrente,
                                            bool cara = false);

 protected:
  void Awake() override;
};
