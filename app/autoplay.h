#pragma once
#include <iosfwd>

#include "app/game.h"

namespace app {
// The built-in player: plays `levels` levels through pointer input only, a line per level.
int RunAutoplay(GameConfig cfg, int levels, std::ostream& out, std::ostream& err);
}  // namespace app
