#include "app/autoplay.h"

#include <iostream>

namespace app {

int RunAutoplay(GameConfig cfg, int levels, std::ostream& out, std::ostream& err) {
  (void)cfg;
  (void)levels;
  (void)out;
  err << "The built-in player cannot play yet.\n";
  return 1;
}

}  // namespace app
