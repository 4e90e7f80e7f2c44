// The ease table: every ease the tweens and the camera blender know, by value and by name.
#include <cmath>

#include "platform/tween.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // how far the back eases overshoot (about 10 %)

float Linear(float t) { return t; }
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return t * (2.0f - t); }
// Two parabolas that meet in the middle: at t = 0.5 the second gives 1 - 2 * 0.25 = 0.5, where the
// first arrives.
float InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t); }
float InSine(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
// Negative until t reaches kBack / (kBack + 1), about 0.63, so the value backs away from its start
// first.
float InBack(float t) { return t * t * ((kBack + 1.0f) * t - kBack); }
float OutBack(float t) {
  const float u = t - 1.0f;
  return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
}
// Four parabolas of the same steepness, each shifted to its own low point: the first reaches 1 at
// t = 1/2.75, the second dips to 0.75 at 1.5/2.75 and is back at 1 by 2/2.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
// One whole sine wave: 1 at a quarter, -1 at three quarters, then back to 0, hence the 0 in its
// table row.
float Shake(float t) { return std::sin(2.0f * kPi * t); }

struct EaseEntry {
  Ease ease;
  std::string_view name;
  float (*fn)(float);
  float atEnd;  // exact value at t = 1
};

// Indexed by the enumeration's value.
constexpr EaseEntry kEases[] = {
    {Ease::Linear, "Linear", Linear, 1.0f},
    {Ease::InQuad, "InQuad", InQuad, 1.0f},
    {Ease::OutQuad, "OutQuad", OutQuad, 1.0f},
    {Ease::InOutQuad, "InOutQuad", InOutQuad, 1.0f},
    {Ease::InSine, "InSine", InSine, 1.0f},
    {Ease::InBack, "InBack", InBack, 1.0f},
    {Ease::OutBack, "OutBack", OutBack, 1.0f},
    {Ease::OutBounce, "OutBounce", OutBounce, 1.0f},
    {Ease::Shake, "Shake", Shake, 0.0f},
};
constexpr size_t kEaseCount = sizeof(kEases) / sizeof(kEases[0]);

constexpr bool TableInOrder() {
  for (size_t i = 0; i < kEaseCount; ++i)
    if (static_cast<size_t>(kEases[i].ease) != i) return false;
  return true;
}
static_assert(TableInOrder(), "the ease table follows the enumeration's order");

const EaseEntry& Entry(Ease e) {
  const auto i = static_cast<size_t>(e);
  // A value outside the table reads as Linear instead of running past the array.
  return i < kEaseCount ? kEases[i] : kEases[0];
}

}  // namespace

// Progress that is not a number fails the first test's comparison and gives 0 too.
float Evaluate(Ease ease, float t) {
  const EaseEntry& e = Entry(ease);
  // The ends are exact, whatever rounding the formula would give there.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return e.atEnd;
  return e.fn(t);
}

bool EaseFromName(std::string_view name, Ease& out) {
  for (const EaseEntry& e : kEases)
    if (e.name == name) {
      // Written only on a match, so the caller's value survives an unknown name.
      out = e.ease;
      return true;
    }
  return false;
}

std::string_view EaseName(Ease ease) { return Entry(ease).name; }

}  // namespace eng
