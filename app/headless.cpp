#include "app/headless.h"

#include <algorithm>
#include <iostream>

#include "engine/content/content_store.h"
#include "engine/fixed_step.h"
#include "platform/log.h"
#include "platform/scenes.h"

namespace app {

namespace {
constexpr double kLongRun = 600;  // game seconds
}

int RunHeadless(GameConfig cfg, double seconds, std::ostream& out, std::ostream& err) {
  cfg.headless = true;
  Game game(cfg);
  if (int rc = game.BootReporting(err); rc != 0) return rc;
  try {
    game.Start();
    // A long run says how far it is, a tenth at a time, so it does not look hung.
    const long frames = eng::FramesIn(seconds);
    const long tenth = seconds >= kLongRun ? frames / 10 : frames;
    for (long done = 0; done < frames;) {
      const long now = std::min(tenth > 0 ? tenth : frames, frames - done);
      game.Stepper().Frames(now);
      done += now;
      if (done < frames)
        out << "headless: " << static_cast<long>(seconds * done / frames) << " of " << seconds << " s, scene "
            << eng::Scenes::ActiveIndex() << std::endl;
    }
  } catch (const eng::ContentError& e) {
    err << "Broken content: " << e.what() << "\n";
    return 2;
  }
  out << "Ran " << seconds << " s headless; scene " << eng::Scenes::ActiveIndex() << "\n";
  return 0;
}

}  // namespace app
