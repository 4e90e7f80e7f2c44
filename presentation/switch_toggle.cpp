/*
 * Turns each change of a toggle into a short slide of its handle, with the background colour set
 * at the end. Awake finds the parts and subscribes OnSwitch, which starts Anim as a per-frame
 * sequence. Anim and OnDisable both end in Finish, the one place that clears isRunning and lets
 * the next slide start.
 */
#include "presentation/switch_toggle.h"

namespace {
constexpr float kDuracion = 0.2f;
}

void SwitchToggle::Awake() {
  toggle = gameObject()->GetComponent<eng::Toggle>();
  if (eng::RectTransform* handle = uiHandleRectTransform.get()) {
    handlePosition = handle->anchoredPosition();
    handleImage = handle->gameObject()->GetComponent<eng::Image>();
    if (eng::Transform* parent = handle->transform()->parent())
      backgroundImage = parent->gameObject()->GetComponent<eng::Image>();
  }
  // Colours are read before OnSwitch can run below, so the default is the original one, not the
  // active one.
  if (backgroundImage) backgroundDefaultColor = backgroundImage->color;
  if (handleImage) handleDefaultColor = handleImage->color;
  if (eng::Toggle* t = toggle.get()) {
    listener_ = t->AddListener([this](bool on) { OnSwitch(on); });
    // A toggle that starts on sends no change, so the slide is started here; the authored handle
    // position is therefore the off side.
    if (t->isOn()) OnSwitch(true);
  }
}

void SwitchToggle::OnDestroy() {
  if (eng::Toggle* t = toggle.get()) t->RemoveListener(listener_);
}

void SwitchToggle::OnSwitch(bool on) {
  if (isRunning || !uiHandleRectTransform) return;
  anim_ = RunSequence(Anim(eng::Time::time(), kDuracion, on));
}

eng::Sequence SwitchToggle::Anim(double startTime, float length, bool on) {
  isRunning = true;
  animOn_ = on;
  const float x0 = uiHandleRectTransform->anchoredPosition().x;
  // The parent's centre is x = 0: from -20 the distance is 40 and the end is 20.
  const float dist = -2.0f * x0;  // over to the mirror position
  animEndX_ = x0 + dist;
  const float p0 = 0, p1 = dist / 2, p2 = dist / 2, p3 = dist;
  float t = 0;
  while (eng::Time::time() < startTime + length) {
    eng::RectTransform* handle = uiHandleRectTransform.get();
    if (!handle) break;
    t += eng::Time::deltaTime() / length;
    const float u = 1 - t;
    // Cubic Bezier with both middle points at half the distance. For x0 = -20 and t = 0.5 the
    // terms add 7.5 + 7.5 + 5 = 20, so x is 0, the middle.
    const float x = x0 + u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    handle->SetAnchoredPosition({x, handle->anchoredPosition().y});
    co_await eng::NextFrame();
  }
  // Frame times seldom add up to exactly the length, so the handle is set on its end position
  // here.
  Finish(on, animEndX_);
}

void SwitchToggle::Finish(bool on, float endX) {
  if (eng::RectTransform* handle = uiHandleRectTransform.get())
    handle->SetAnchoredPosition({endX, handle->anchoredPosition().y});
  if (eng::Image* bg = backgroundImage.get()) bg->color = on ? backgroundActiveColor : backgroundDefaultColor;
  isRunning = false;
  anim_ = 0;
}

// Switched off halfway (its panel closed): the animation cannot resume, so the switch jumps to
// where it was going; otherwise it would stay "running" and never move again.
void SwitchToggle::OnDisable() {
  if (!isRunning) return;
  eng::StopSequence(anim_);
  Finish(animOn_, animEndX_);
}

void SwitchToggle::Describe(eng::TypeBuilder<SwitchToggle>& t) {
  t.Field("uiHandleRectTransform", &SwitchToggle::uiHandleRectTransform)
      .Field("backgroundActiveColor", &SwitchToggle::backgroundActiveColor)
      .Field("handleActiveColor", &SwitchToggle::handleActiveColor)
      .Handler("OnSwitch", &SwitchToggle::OnSwitch);
}
