#pragma once
#include <iosfwd>
#include <string>

#include "app/game.h"

namespace app {

struct WindowRun {
  std::string screenshot;  // write a PNG after screenshotAfter seconds, then quit
  double screenshotAfter = 2;
  bool stats = false;
  bool startupTime = false;  // print the time from the program's start to the first frame shown
  std::string notificationData;
};

// The game in a window; on a machine with no window at all it says so and returns 1.
// Lets the scenario runner's screenshot step draw through the renderer.
void InstallScreenshotter();

int RunWindowed(GameConfig cfg, const WindowRun& run, std::ostream& out, std::ostream& err);

}  // namespace app
