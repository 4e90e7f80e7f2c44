// Pointer input as the game polls it: the primary pointer (a touch, or the left mouse button)
// went down / is held / went up this frame, and where it is; the secondary button went down;
// the screen size; the system cursor.
//
// Positions are in screen pixels with (0, 0) at the bottom-left corner, y growing upwards.
// The raw state always reports a press, even one that lands on a UI button.
#pragma once

#include "platform/math.h"

namespace eng {

struct Input {
  // button 0 = primary pointer, 1 = secondary button
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition();
};

struct Screen {
  static int width();
  static int height();
};

struct Cursor {
  static bool visible();
  static void SetVisible(bool on);
};

}  // namespace eng
