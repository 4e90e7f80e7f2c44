/*
 * Finds the part of a bill that can take a colour, and plays the refusal: a sound, a shake and a
 * red flash started together. The flash carries the completion callback; the shake runs beside it
 * for the same time.
 */
#include "cashier/sacudida.h"

#include "cashier/sonidos.h"
#include "platform/tween.h"

namespace {
// One way: PingPong(1) adds the way back, 0.4 s in total.
constexpr float kSegundosSacudida = 0.2f;
}

eng::Component* ColorDelBillete(eng::GameObject* billete) {
  eng::Component* found = nullptr;
  billete->WalkTree(false, [&](const eng::GameObject& g) {
    // A component being destroyed is passed over, and returning false ends the walk at the first
    // match.
    for (auto& c : g.components())
      if (!c->destroying() && dynamic_cast<eng::ColorTarget*>(c.get())) {
        found = c.get();
        return false;
      }
    return true;
  });
  return found;
}

void SacudirRechazo(eng::Component* owner, std::function<void()> alTerminar) {
  eng::GameObject* billete = owner->gameObject();
  Sonar(&SoundFX::PlayRefuseCash);
  eng::Tween::RotateLocal(billete, eng::Vec3(0, 2, 0), kSegundosSacudida).Ease(eng::Ease::Shake).PingPong(1).Owner(owner);
  // A bill without a picture still waits out the flash, so its refusal ends all the same.
  eng::Component* color = ColorDelBillete(billete);
  eng::Tween::Color(color ? color : owner, eng::Color::Red(), kSegundosSacudida)
      .PingPong(1)
      .Owner(owner)
      .OnComplete(std::move(alTerminar));
}
