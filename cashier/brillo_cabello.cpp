#include "cashier/brillo_cabello.h"

#include "cashier/cajonde100.h"
#include "cashier/mover_billetes.h"
#include "grooming/afeitar_maquina.h"
#include "platform/tween.h"

namespace {
constexpr eng::Color kMitadDeBrillo{0.5f, 0.5f, 0.5f, 1.0f};
constexpr float kSegundosPulso = 1.0f;
}  // namespace

void BrilloCabello::Describe(eng::TypeBuilder<BrilloCabello>& t) {
  t.Handler("CambiarColor", &BrilloCabello::CambiarColor).Handler("ApagarBrillo", &BrilloCabello::ApagarBrillo);
}

void BrilloCabello::OnEnable() {
  Listen(AfeitarMaquina::AfeitadoraPuesta, [this] { CambiarColor(); });
  Listen(Cajonde100::todosBilletesEnCaja, [this] { CambiarColor(); });
  Listen(MoverBilletes::onApagarBrillo, [this] { ApagarBrillo(); });
}

void BrilloCabello::CambiarColor() {
  Brillando.Raise();
  eng::Tween::Color(gameObject(), kMitadDeBrillo, kSegundosPulso).PingPongForever().Owner(this);
}

void BrilloCabello::ApagarBrillo() {
  // Stops every tween of the scene, this pulse among them.
  eng::Tween::CancelAll();
  // White at once. Set directly rather than by a zero-length tween: with several glowing
  // objects the next one's cancel-all would drop that tween before it ran, leaving this one
  // tinted.
  if (auto* color = gameObject()->GetComponent<eng::ColorTarget>()) color->SetColor(eng::Color::White());
}
