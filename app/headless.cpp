#include "app/headless.h"

#include <iostream>
#include <optional>

#include "app/memory_report.h"
#include "app/startup_clock.h"
#include "engine/content/content_store.h"
#include "platform/log.h"
#include "platform/scenes.h"

namespace app {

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
    eng::FixedStepper stepper = game.Stepper();
    long frames = eng::FramesIn(seconds);
    if (startupTime && frames > 0) {
      stepper.Frames(1);
      --frames;
      out << "first frame: " << MillisecondsSinceStart() << " ms after start (headless: stepped, not shown)\n";
    }
    stepper.Frames(frames);
  } catch (const eng::ContentError& e) {
    err << "Broken content: " << e.what() << "\n";
    return 2;
  }
  out << "Ran " << seconds << " s headless; scene " << eng::Scenes::ActiveIndex() << "\n";
  return 0;
}

}  // namespace app
