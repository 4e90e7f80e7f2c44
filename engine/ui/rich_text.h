// How wide a line of text is and how tall its lines are, for finding the character under the
// pointer in a text element. The renderer installs its font's measures; without a renderer a
// plain estimate of the interface font stands in.
#pragma once

#include <functional>
#include <string_view>

namespace eng {

struct TextMeasures {
  std::function<float(std::string_view line, float px)> lineWidth;
  std::function<float(float px)> lineHeight;
};

// Empty measures go back to the estimate.
void SetTextMeasures(TextMeasures m);

}  // namespace eng
