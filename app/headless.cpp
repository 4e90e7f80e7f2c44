#include "app/headless.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include "app/memory_report.h"
#include "app/startup_clock.h"
#include "engine/content/content_store.h"
#include "engine/fixed_step.h"
#include "platform/log.h"
#include "platform/scenes.h"

namespace app {

namespace {
constexpr double kLongRun = 600;  // game seconds
}

int RunHeadless(GameConfig cfg, double seconds, std::ostream& out, std::ostream& err, bool startupTime) {
  cfg.headless = true;
  Game game(cfg);
  if (int rc = game.BootReporting(err); rc != 0) return rc;
  std::optional<MemoryReporter> memory;
  if (MemoryReportWanted()) memory.emplace(game.world(), out);
  try {
    // Started past the splash: the shared objects it would have left alive come first.
    if (cfg.startScene != 0) game.CreateSharedObjects();
    game.Start();
    // A long run says how far it is, a tenth at a time, so it does not look hung.
    const long frames = eng::FramesIn(seconds);
    const long tenth = seconds >= kLongRun ? frames / 10 : frames;
    long done = 0;
    if (startupTime && frames > 0) {
      game.Stepper().Frames(1);
      done = 1;
      out << "first frame: " << MillisecondsSinceStart() << " ms after start (headless: stepped, not shown)\n";
    }
    while (done < frames) {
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
