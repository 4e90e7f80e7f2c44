#pragma once
#include <iosfwd>

#include "app/game.h"

namespace app {
// The game with no window, at a fixed step, for `seconds` of game time.
int RunHeadless(GameConfig cfg, double seconds, std::ostream& out, std::ostream& err);
}  // namespace app
