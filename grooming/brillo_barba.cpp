/*
 * Starts an endless colour tween on CuchillaPuesta and cancels it when the object is disabled.
 */
#include "grooming/brillo_barba.h"

#include "grooming/senales.h"
#include "platform/log.h"
#include "platform/tween.h"

namespace {
// Alpha stays at 1, so the pulse halves only the colour channels.
constexpr eng::Color kMitadDeBrillo{0.5f, 0.5f, 0.5f, 1.0f};
constexpr float kSegundosPulso = 1.0f;
}  // namespace

void BrilloBarba::Describe(eng::TypeBuilder<BrilloBarba>& t) { t.Handler("CambiarColor", &BrilloBarba::CambiarColor); }

void BrilloBarba::OnEnable() {
  Listen(senales::UsarCuchilla::CuchillaPuesta, [this] { CambiarColor(); });
}

void BrilloBarba::CambiarColor() {
  eng::Log("Deberia Brillar");
  Tweens().Color(gameObject(), kMitadDeBrillo, kSegundosPulso).PingPongForever();
}

// The tween has no end of its own, so it has to be cancelled here.
void BrilloBarba::OnDisable() { eng::Tween::Cancel(gameObject()); }
