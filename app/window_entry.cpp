#include "app/window_entry.h"

#include <iostream>

namespace app {

int RunWindowed(GameConfig cfg, const WindowRun& run, std::ostream& out, std::ostream& err) {
  (void)cfg;
  (void)run;
  (void)out;
  err << "This build has no window yet; try --headless or autoplay.\n";
  return 1;
}

}  // namespace app
