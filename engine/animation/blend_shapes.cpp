/*
 * Keeps blend-shape weights by index. Writes clamp to 0–100 and extend the list when needed, while
 * reads outside it give 0, so callers need not size it first.
 */
#include <algorithm>

#include "platform/animation.h"
#include "platform/log.h"
#include "platform/registry.h"

namespace eng {

int BlendShapes::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

void BlendShapes::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= kMaxShapes) {
    Logf("BlendShapes: \"{}\" has no blend shape {} (0 to {})",
         gameObject() ? gameObject()->name : std::string(), index, kMaxShapes - 1);
    return;
  }
  // Writing index 5 into an empty list makes six entries, with 0 to 4 at zero.
  if (index >= blendShapeCount()) weights.resize(static_cast<size_t>(index) + 1, 0.0f);
  weights[static_cast<size_t>(index)] = std::clamp(weight, 0.0f, 100.0f);
}

float BlendShapes::GetBlendShapeWeight(int index) const {
  return index >= 0 && index < blendShapeCount() ? weights[static_cast<size_t>(index)] : 0.0f;
}

void BlendShapes::Describe(TypeBuilder<BlendShapes>& t) {
  t.Field("names", &BlendShapes::names).Field("weights", &BlendShapes::weights);
}

}  // namespace eng
