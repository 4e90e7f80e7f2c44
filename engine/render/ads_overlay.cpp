/*
 * Builds the draw entries of a rewarded video overlay: a dimmed screen, a card with a title and
 * countdown ring, and a skip button. Entries are appended from background to foreground, and sizes
 * scale with screen height alone, 1920 being scale 1.
 */
#include "engine/render/ads_overlay.h"

#include <cmath>
#include <string>

namespace eng {

// At 1080 by 1920 this gives x 730, y 1730, width 300 and height 120. The button and its label
// both take their place from here.
UiRect AdsSkipButtonRect(int w, int h) {
  const float s = static_cast<float>(h) / 1920.0f;
  const float bw = 300 * s, bh = 120 * s;
  return {static_cast<float>(w) - bw - 50 * s, static_cast<float>(h) - bh - 70 * s, bw, bh};
}

void AddAdsOverlay(DrawList& list, float secondsLeft, float totalSeconds) {
  const float w = static_cast<float>(list.screenWidth), h = static_cast<float>(list.screenHeight);
  const float s = h / 1920.0f;
  UiDraw dim;
  dim.rect = {0, 0, w, h};
  dim.color = {0.16f, 0.12f, 0.26f, 0.88f};
  list.ui.push_back(dim);

  UiDraw card;
  card.look = UiLook::Panel;
  card.rect = {w * 0.5f - 420 * s, h * 0.5f - 330 * s, 840 * s, 660 * s};
  card.color = {1.0f, 0.97f, 0.93f, 1};
  list.ui.push_back(card);

  UiDraw title;
  title.kind = UiDraw::Text;
  title.rect = {card.rect.x, card.rect.y + card.rect.h - 190 * s, card.rect.w, 150 * s};
  title.text = "Rewarded video";
  title.fontSize = 70 * s;
  title.bold = true;
  title.color = {0.35f, 0.25f, 0.5f, 1};
  list.ui.push_back(title);

  // The countdown in a ring that empties as the seconds run out.
  const float left = std::max(0.0f, secondsLeft);
  const float ring = 300 * s;
  UiDraw track;
  track.rect = {w * 0.5f - ring * 0.5f, card.rect.y + 80 * s, ring, ring};
  track.sprite = "ring";
  track.color = {0.9f, 0.86f, 0.95f, 1};
  list.ui.push_back(track);
  // Copied from the track so both rings share one rectangle and sprite.
  UiDraw fill = track;
  fill.color = {1.0f, 0.55f, 0.45f, 1};
  fill.fill = UiFill::Radial;
  fill.fillOrigin = 2;
  // With 2.5 of 10 seconds left the ring is a quarter full. A total of zero or less shows it full
  // instead of dividing by it.
  fill.fillAmount = totalSeconds > 0 ? std::min(1.0f, left / totalSeconds) : 1.0f;
  list.ui.push_back(fill);
  UiDraw count;
  count.kind = UiDraw::Text;
  count.rect = track.rect;
  // Rounded up, so 4.2 shows 5 and 0 appears only when no time is left.
  count.text = std::to_string(static_cast<int>(std::ceil(left)));
  count.fontSize = 130 * s;
  count.bold = true;
  count.color = {0.35f, 0.25f, 0.5f, 1};
  list.ui.push_back(count);

  UiDraw skip;
  skip.look = UiLook::Button;
  skip.rect = AdsSkipButtonRect(list.screenWidth, list.screenHeight);
  skip.color = {0.55f, 0.75f, 1.0f, 1};
  list.ui.push_back(skip);
  UiDraw label;
  label.kind = UiDraw::Text;
  label.rect = skip.rect;
  label.text = "Skip";
  label.fontSize = 54 * s;
  label.bold = true;
  label.color = {1, 1, 1, 1};
  list.ui.push_back(label);
}

}  // namespace eng
