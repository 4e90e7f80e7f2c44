// The game in a window: the real-time loop around a booted World.
//
// Each frame: window events become pointer input and focus changes; the world steps by the
// real time that passed (clamped, so a stall does not fast-forward the game); the frame is
// drawn, the rewarded-video stand-in on top while a video shows, and presented. With vsync the
// swap paces the loop; where there is none (Xvfb, the offscreen driver) the loop sleeps to
// about 60 frames a second, so an idle hub does not spin a core.
#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>

#include "app/startup_clock.h"

namespace eng {
class World;
}

namespace app {

struct WindowOptions {
  std::string title = "Trimvale";
  int width = 540;
  int height = 960;
  bool hidden = false;          // no window on screen (tests)
  bool forceOffscreen = false;  // SDL's offscreen driver even when a display exists
  bool vsync = true;
  // Open at the largest portrait size the display fits (the game's own window; tests keep
  // their fixed sizes).
  bool fitDisplay = false;
  bool audio = true;
  int maxFps = 60;
  // Write a PNG of the frame once `screenshotAfter` game seconds have passed, then quit.
  std::string screenshot;
  double screenshotAfter = 2;
  // Quit after this many game seconds (0 = run until the window is closed).
  double quitAfter = 0;
  // Print frame time and draw calls once a second.
  bool stats = false;
  // Print the time from the program's start (ProgramStart()) to the first frame shown.
  bool startupTime = false;
  // Called after every step of the world (before drawing); returning false quits.
  std::function<bool(eng::World&)> onFrame;
};


// Runs until the window is closed (or a screenshot / quitAfter ends it). Returns 0, or 1 with
// a one-line message on `err` when no window can be opened.
int RunWindow(eng::World& world, const WindowOptions& options, std::ostream& out, std::ostream& err);
// The same, for a world still being made (on another thread): the window opens and the drawing
// gets ready first, then `worldWhenReady` is asked for the world. When it gives none the window
// closes and kNoWorld is returned (the caller reports why).
inline constexpr int kNoWorld = -1;
int RunWindow(const std::function<eng::World*()>& worldWhenReady, const WindowOptions& options,
              std::ostream& out, std::ostream& err);

// A PNG of the world as it stands, drawn in a hidden window of width x height (made once and
// kept; no display needed). For the scenario step that takes a screenshot. False with
// `problem` set when no picture can be made.
bool RenderWorldScreenshot(eng::World& world, const std::string& file, std::string& problem,
                           int width = 540, int height = 960);
// Closes the hidden window RenderWorldScreenshot keeps.
void ReleaseScreenshotWindow();

}  // namespace app
