#include "cashier/brillo_cabello.h"

#include "cashier/senales.h"
#include "grooming/senales.h"
#include "platform/tween.h"

namespace {
constexpr eng::Color kMitadDeBrillo{0.5f, 0.5f, 0.5f, 1.0f};
constexpr float kSegundosPulso = 1.0f;
}  // namespace

void BrilloCabello::Describe(eng::TypeBuilder<BrilloCabello>& t) {
  t.Handler("CambiarColor", &BrilloCabello::CambiarColor).Handler("ApagarBrillo", &BrilloCabello::ApagarBrillo);
}

void BrilloCabello::OnEnable() {
  Listen(senales::AfeitarMaquina::AfeitadoraPuesta, [this] { CambiarColor(); });
  Listen(senales::Cajonde100::todosBilletesEnCaja, [this] { CambiarColor(); });
  Listen(senales::MoverBilletes::onApagarBrillo, [this] { ApagarBrillo(); });
}

void BrilloCabello::CambiarColor() {
  Brillando.Raise();
  Tweens().Color(gameObject(), kMitadDeBrillo, kSegundosPulso).PingPongForever();
}

void BrilloCabello::ApagarBrillo() {
  // Stops every tween of the scene, this pulse among them.
  eng::Tween::CancelAll();
  // White at once. Set directly rather than by a zero-length tween: with several glowing
  // objects the next one's cancel-all would drop that tween before it ran, leaving this one
  // tinted.
  if (auto* color = gameObject()->GetComponent<eng::ColorTarget>()) color->SetColor(eng::Color::White());
}
