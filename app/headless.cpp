#include "app/headless.h"

#include <cmath>
#include <iostream>

#include "engine/content/content_store.h"
#include "platform/log.h"
#include "platform/scenes.h"

namespace app {

int RunHeadless(GameConfig cfg, double seconds, std::ostream& out, std::ostream& err) {
  cfg.headless = true;
  Game game(cfg);
  if (int rc = game.BootReporting(err); rc != 0) return rc;
  try {
    game.Start();
    const float dt = 1.0f / 60.0f;
    const long frames = std::lround(seconds / dt);
    for (long i = 0; i < frames; ++i) game.Frame(dt);
  } catch (const eng::ContentError& e) {
    err << "Broken content: " << e.what() << "\n";
    return 2;
  }
  out << "Ran " << seconds << " s headless; scene " << eng::Scenes::ActiveIndex() << "\n";
  return 0;
}

}  // namespace app
