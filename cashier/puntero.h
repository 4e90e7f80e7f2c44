// The pointer seen from the main camera, as the bill drags use it.
#pragma once

#include <optional>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/physics.h"

// Distance in front of the main camera of a world point (0 without a camera).
float ProfundidadEnPantalla(const eng::Vec3& mundo);
// The world point under the pointer at that distance in front of the main camera; nothing
// without a camera.
std::optional<eng::Vec3> PunteroEnProfundidad(float profundidad);
// The pointer at the depth of a world point: where that point would be if it slid under the
// finger parallel to the screen.
std::optional<eng::Vec3> PunteroALaAlturaDe(const eng::Vec3& mundo);
// Where the pointer's line of sight meets the horizontal plane at `altura`: the point that shows
// right under the finger. Nothing without a camera or when the finger looks away from the plane.
std::optional<eng::Vec3> PunteroEnPlanoHorizontal(float altura);
// A ray from the pointer's point on the near clip plane toward its point on the far one,
// against the default ray layers, without length limit.
bool RayoDesdePuntero(eng::RaycastHit& hit);
