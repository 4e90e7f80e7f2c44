/*
 * While the pointer is held, converts a horizontal screen position into a signed speed and adds
 * it, scaled by frame time, to the heading of the orbit that CamaraControllerV2 supplies. Signals
 * only flip flags that Update reads on its next run: one changes the source of the position from
 * the tool to the pointer, the other stops the turning, and no method here undoes either.
 */
#include "camera/camara_input.h"

#include "camera/camara_controller_v2.h"
#include "camera/senales.h"
#include "grooming/senales.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/timing.h"

namespace {
eng::Ref<CamaraInput> g_instancia;

constexpr float kZonaMuerta = 0.2f;     // a fifth of the width around the centre: no turn
constexpr float kVelocidadExtra = 80.0f;
constexpr float kVelocidadMinima = 10.0f;
}  // namespace

CamaraInput* CamaraInput::Instance() { return g_instancia.get(); }

void CamaraInput::Describe(eng::TypeBuilder<CamaraInput>& t) {
  t.Field("moveSpeed", &CamaraInput::moveSpeed)
      .Field("_mover", &CamaraInput::_mover)
      .Field("waitTime", &CamaraInput::waitTime)
      .Field("toolObjectPos", &CamaraInput::toolObjectPos)
      .Field("_takingPhoto", &CamaraInput::_takingPhoto)
      .Handler("DetenerMovimientoCamara", &CamaraInput::DetenerMovimientoCamara)
      .Handler("CamaraFoto", &CamaraInput::CamaraFoto);
}

void CamaraInput::Awake() { g_instancia = this; }

void CamaraInput::OnDestroy() {
  if (g_instancia.get() == this) g_instancia = nullptr;
}

void CamaraInput::OnEnable() {
  Listen(senales::BotonCamara::SacoFoto, [this] { DetenerMovimientoCamara(); });
  Listen(senales::CambiarDeHerramienta::UltimaTareaTerminada, [this] { CamaraFoto(); });
}

void CamaraInput::DetenerMovimientoCamara() { _mover = false; }
void CamaraInput::CamaraFoto() { _takingPhoto = true; }

float CamaraInput::VelocidadOrbita(float x, int mitad) {
  const float h = static_cast<float>(mitad);
  // A screen less than two pixels wide gives a half of 0, which would be a divisor below.
  if (h <= 0) return 0.0f;
  // With h = 500, x = 0 gives 90, x = 250 gives 50, and just under 400 gives about 26. The speed
  // therefore starts at about 26 on leaving the dead zone, not at the minimum of 10.
  if (x < (1.0f - kZonaMuerta) * h) return (1.0f - x / h) * kVelocidadExtra + kVelocidadMinima;
  // The mirror image with the sign reversed: for h = 500, x = 750 gives -50 and x = 1000 gives
  // -90.
  if (x > h + kZonaMuerta * h) return -(((x - h) / h) * kVelocidadExtra + kVelocidadMinima);
  return 0.0f;
}

void CamaraInput::Update() {
  if (!_mover) return;
  if (!eng::Input::GetMouseButton(0)) {
    // Each new press counts from zero; moveSpeed keeps its last value after the release.
    waitTime = 0.0f;
    return;
  }
  const float dt = eng::Time::deltaTime();
  waitTime += dt;
  const int mitad = eng::Screen::width() / 2;
  const float x = _takingPhoto ? eng::Input::mousePosition().x : toolObjectPos.x;
  moveSpeed = VelocidadOrbita(x, mitad);
  CamaraControllerV2* controller = CamaraControllerV2::Instance();
  if (eng::OrbitalBody* orbita = controller ? controller->GetOrbitalTransposer() : nullptr)
    orbita->headingBias += moveSpeed * dt;
}
