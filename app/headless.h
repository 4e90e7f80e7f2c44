#pragma once
#include <iosfwd>

#include "app/game.h"

namespace app {
// The game with no window, at a fixed step, for `seconds` of game time. With `startupTime` it
// prints the time from the program's start to the end of the first frame.
int RunHeadless(GameConfig cfg, double seconds, std::ostream& out, std::ostream& err, bool startupTime = false);
}  // namespace app
