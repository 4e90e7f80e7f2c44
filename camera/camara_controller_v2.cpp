/*
 * Publishes the orbiting camera of the scene through a single shared instance and turns its
 * heading on request. Awake sets the instance and OnDestroy withdraws it, so callers need to
 * handle null outside that span. A missing camera or orbital body comes back as null too, and
 * MoverCamara then does nothing.
 */
#include "camera/camara_controller_v2.h"

#include "platform/timing.h"
#include "state/variables_estaticas.h"

// A direction passed by a binding or a scenario arrives as its number (0, 1, 2).
template <>
inline CamaraInput::Direccion eng::detail::ArgAs<CamaraInput::Direccion>(const eng::Value& v) {
  return static_cast<CamaraInput::Direccion>(ArgAs<int>(v));
}

namespace {
eng::Ref<CamaraControllerV2> g_instancia;
constexpr float kVelocidad = 30.0f;
constexpr float kVelocidadAfeitando = 10.0f;
}  // namespace

CamaraControllerV2* CamaraControllerV2::Instance() { return g_instancia.get(); }

void CamaraControllerV2::Describe(eng::TypeBuilder<CamaraControllerV2>& t) {
  t.Field("_camara", &CamaraControllerV2::_camara)
      .Handler("MoverCamara", &CamaraControllerV2::MoverCamara);
}

void CamaraControllerV2::Awake() {
  g_instancia = this;
  if (!_camara) _camara = gameObject()->GetComponent<eng::VirtualCamera>();
}

void CamaraControllerV2::OnDestroy() {
  // Another controller's Awake may have taken over the instance already; clearing it
  // unconditionally would drop the newer one.
  if (g_instancia.get() == this) g_instancia = nullptr;
}

eng::OrbitalBody* CamaraControllerV2::GetOrbitalTransposer() {
  return _camara ? _camara->GetOrbitalBody() : nullptr;
}

void CamaraControllerV2::MoverCamara(CamaraInput::Direccion direccion) {
  eng::OrbitalBody* orbita = GetOrbitalTransposer();
  if (!orbita || direccion == CamaraInput::Direccion::Centro) return;
  const float velocidad = VariablesEstaticas::CheckAfeitando ? kVelocidadAfeitando : kVelocidad;
  const float signo = direccion == CamaraInput::Direccion::Izquierda ? 1.0f : -1.0f;
  // Scaling by frame time keeps the turn independent of frame rate: a 0.02 s frame adds 0.6 at
  // speed 30, or 0.2 while shaving.
  orbita->headingBias += signo * velocidad * eng::Time::deltaTime();
}
