#include "grooming/generador_de_cabello.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

bool EnElCuero(const eng::Vec3& d, float alturaMinima, float alturaFrente, bool cara) {
  // A beard: the face side (towards -Z, round to the cheeks) between the two heights.
  if (cara) return d.z < -0.2f && d.y >= alturaMinima && d.y <= alturaFrente;
  if (d.y < alturaMinima) return false;
  // The face: the front half (towards -Z) below the hairline.
  const bool deFrente = d.z < -0.35f;
  return !(deFrente && d.y < alturaFrente);
}

// Points spread evenly over the unit sphere (a golden-angle spiral from top to bottom).
std::vector<eng::Vec3> Espiral(int n) {
  std::vector<eng::Vec3> out;
  out.reserve(static_cast<size_t>(n));
  const float angulo = 3.14159265f * (3.0f - std::sqrt(5.0f));
  for (int i = 0; i < n; ++i) {
    const float y = 1.0f - (static_cast<float>(i) + 0.5f) * 2.0f / static_cast<float>(n);
    const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    const float a = angulo * static_cast<float>(i);
    out.emplace_back(std::cos(a) * r, y, std::sin(a) * r);
  }
  return out;
}

}  // namespace

std::vector<eng::Vec3> GeneradorDeCabello::Direcciones(int cantidad, float alturaMinima, float alturaFrente,
                                                       bool cara) {
  std::vector<eng::Vec3> dentro;
  cantidad = std::min(cantidad, kMaxPelos);
  if (cantidad <= 0) return dentro;
  // Grow the spiral until the scalp holds enough points, then thin the extras out evenly.
  for (int n = cantidad; n < cantidad * 64; n += 1 + n / 64) {
    dentro.clear();
    for (const eng::Vec3& d : Espiral(n))
      if (EnElCuero(d, alturaMinima, alturaFrente, cara)) dentro.push_back(d);
    if (static_cast<int>(dentro.size()) >= cantidad) break;
  }
  if (static_cast<int>(dentro.size()) <= cantidad) return dentro;
  std::vector<eng::Vec3> out;
  out.reserve(static_cast<size_t>(cantidad));
  const double paso = static_cast<double>(dentro.size()) / cantidad;
  for (int i = 0; i < cantidad; ++i) out.push_back(dentro[static_cast<size_t>(i * paso)]);
  return out;
}

void GeneradorDeCabello::Describe(eng::TypeBuilder<GeneradorDeCabello>& t) {
  t.CustomField("cantidad", "a hair count", [](GeneradorDeCabello& g, const eng::Json& j, eng::LoadContext& ctx) {
     eng::FieldCodec<int>::Decode(j, g.cantidad, ctx);
     if (g.cantidad < 0 || g.cantidad > kMaxPelos) ctx.Fail(fmt::format("a hair count from 0 to {}", kMaxPelos));
   })
      .Field("radio", &GeneradorDeCabello::radio)
      .Field("centro", &GeneradorDeCabello::centro)
      .Field("plantilla", &GeneradorDeCabello::plantilla)
      .Field("alturaMinima", &GeneradorDeCabello::alturaMinima)
      .Field("alturaFrente", &GeneradorDeCabello::alturaFrente)
      .Field("cara", &GeneradorDeCabello::cara);
}

void GeneradorDeCabello::Awake() {
  if (!plantilla) return;
  const int n = std::clamp(cantidad, 0, kMaxPelos);
  eng::Transform* t = transform();
  int i = 0;
  for (const eng::Vec3& d : Direcciones(n, alturaMinima, alturaFrente, cara)) {
    const eng::Vec3 local = centro + d * radio;
    // Each hair stands along the scalp's normal: its local +Y points out of the head.
    const eng::Quat giroLocal = glm::rotation(eng::Vec3(0, 1, 0), d);
    eng::GameObject* pelo = eng::Instantiate(plantilla, t->TransformPoint(local), t->rotation() * giroLocal, t);
    if (pelo) pelo->name = "Pelo" + std::to_string(i++);
  }
}
