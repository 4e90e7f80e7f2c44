// Where things are, as the beard cream records them: the centre of the box around a renderer's
// mesh or a collider, in world space.
#pragma once

#include "platform/math.h"

namespace eng {
class Collider;
class Renderer;
}  // namespace eng

eng::Vec3 CentroDeLimites(const eng::Renderer& r);
eng::Vec3 CentroDeLimites(const eng::Collider& c);
// Two places are the same when they are closer than a hundred-thousandth of a unit: a place
// recorded from a renderer and the same hair's collider may differ by rounding.
bool MismoLugar(const eng::Vec3& a, const eng::Vec3& b);
