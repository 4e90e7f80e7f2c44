/*
 * Turns the mouse position into world points and a physics ray through the main camera. One group
 * of functions works at a depth from the camera; the other builds the line of sight from the
 * pointer's points on the near and far clip planes. The camera is looked up on each call and not
 * kept.
 */
#include "cashier/puntero.h"

#include <glm/geometric.hpp>

#include <cmath>

float ProfundidadEnPantalla(const eng::Vec3& mundo) {
  eng::Camera* cam = eng::Camera::main();
  return cam ? cam->WorldToScreenPoint(mundo).z : 0.0f;
}

std::optional<eng::Vec3> PunteroEnProfundidad(float profundidad) {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return std::nullopt;
  const eng::Vec2 p = eng::Input::mousePosition();
  return cam->ScreenToWorldPoint(eng::Vec3(p.x, p.y, profundidad));
}

std::optional<eng::Vec3> PunteroALaAlturaDe(const eng::Vec3& mundo) {
  return PunteroEnProfundidad(ProfundidadEnPantalla(mundo));
}

std::optional<eng::Vec3> PunteroEnPlanoHorizontal(float altura) {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return std::nullopt;
  const eng::Vec2 p = eng::Input::mousePosition();
  const eng::Vec3 cerca = cam->ScreenToWorldPoint(eng::Vec3(p.x, p.y, cam->nearClipPlane));
  const eng::Vec3 lejos = cam->ScreenToWorldPoint(eng::Vec3(p.x, p.y, cam->farClipPlane));
  const eng::Vec3 d = lejos - cerca;
  // A line of sight level with the plane has no single crossing, and d.y is the divisor below.
  if (std::abs(d.y) < 1e-6f) return std::nullopt;
  // t is the share of the way from near to far: cerca.y = 10, lejos.y = -10 and altura = 5 give -5
  // / -20 = 0.25. Outside 0 to 1 the crossing is not between the two clip planes.
  const float t = (altura - cerca.y) / d.y;
  if (t < 0.0f || t > 1.0f) return std::nullopt;
  return cerca + d * t;
}

bool RayoDesdePuntero(eng::RaycastHit& hit) {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return false;
  const eng::Vec2 p = eng::Input::mousePosition();
  const eng::Vec3 cerca = cam->ScreenToWorldPoint(eng::Vec3(p.x, p.y, cam->nearClipPlane));
  const eng::Vec3 lejos = cam->ScreenToWorldPoint(eng::Vec3(p.x, p.y, cam->farClipPlane));
  const eng::Vec3 d = lejos - cerca;
  // A zero vector has no direction, and normalizing it would divide by zero.
  if (glm::length(d) <= 0.0f) return false;
  return eng::Physics::Raycast(cerca, glm::normalize(d), eng::kInfinity, eng::LayerMask::kDefaultRaycastLayers, hit);
}
