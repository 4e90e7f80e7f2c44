// The windowed run loop: it starts and quits cleanly with no sound device, writes its
// screenshot, and while a rewarded video shows it draws the stand-in whose skip button ends
// the video without the reward.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/window_main.h"
#include "engine/modules.h"
#include "engine/register_engine.h"
#include "engine/render/ads_overlay.h"
#include "engine/world.h"
#include "platform/ads.h"
#include "platform/render.h"

namespace app {
namespace {

// A machine without sound, as SDL sees one: the configured driver cannot open.
struct NoSound {
  NoSound() { setenv("SDL_AUDIODRIVER", "no-such-sound-driver", 1); }
  ~NoSound() {
    unsetenv("SDL_AUDIODRIVER");
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
};

WindowOptions Headless() {
  WindowOptions o;
  o.hidden = true;
  o.forceOffscreen = true;
  o.vsync = false;
  return o;
}

struct FocusProbe : eng::Component {
  std::vector<bool> seen;
  void OnApplicationFocus(bool f) override { seen.push_back(f); }
};

class RunWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::RegisterEngineComponents();
    eng::ModuleOptions m;
    m.headless = false;  // the window's services: videos show the stand-in
    eng::InstallEngineModules(world, m);
    auto* cube = world.CreateObject("cube");
    cube->AddComponent<eng::MeshRenderer>()->material.color = {1, 0.6f, 0.2f, 1};
  }
  eng::World world;
  std::ostringstream out, err;
};

TEST_F(RunWindowTest, StartsAndQuitsWithNoSoundDeviceAndTakesItsScreenshot) {
  NoSound noSound;
  auto* probe = world.CreateObject("probe")->AddComponent<FocusProbe>();
  const auto shot = std::filesystem::temp_directory_path() / "trimvale_window_test" / "run.png";
  std::filesystem::remove(shot);
  WindowOptions o = Headless();
  o.screenshot = shot.string();
  o.screenshotAfter = 0.25;
  const int rc = RunWindow(world, o, out, err);
  if (rc != 0 && err.str().find("no window could be opened") != std::string::npos)
    GTEST_SKIP() << "no GL context can be made here: " << err.str();
  EXPECT_EQ(rc, 0) << err.str();
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_NE(out.str().find("screenshot: "), std::string::npos);
  EXPECT_GE(world.time(), 0.25);
  // Closing the game is leaving it: the game heard it lose the focus, once.
  EXPECT_EQ(probe->seen, std::vector<bool>{false});
}

TEST_F(RunWindowTest, TheSkipButtonOfTheVideoStandInEndsItWithoutTheReward) {
  NoSound noSound;
  std::string status;
  int frames = 0;
  bool sawOverlay = false;
  WindowOptions o = Headless();
  o.audio = false;
  o.quitAfter = 8;  // longer than any stand-in video
  o.onFrame = [&](eng::World& w) {
    ++frames;
    if (frames == 2) eng::Ads::ShowRewarded([&](std::string s, std::string, int) { status = s; }, "gained", 100);
    if (frames == 6) {
      sawOverlay = eng::Ads::IsShowing() && eng::Ads::SecondsLeft() > 0;
      // A click on the skip button, as the window would see it.
      const eng::UiRect b = eng::AdsSkipButtonRect(540, 960);
      for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(b.center().x);
        e.button.y = 960 - static_cast<int>(b.center().y);
        SDL_PushEvent(&e);
      }
    }
    return status.empty();
  };
  const int rc = RunWindow(world, o, out, err);
  if (rc != 0 && err.str().find("no window could be opened") != std::string::npos)
    GTEST_SKIP() << "no GL context can be made here: " << err.str();
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(sawOverlay);
  EXPECT_EQ(status, "skipped");
  EXPECT_LT(world.time(), 3.0) << "the video ran to its end instead of being skipped";
}

// The real program, with no display and no sound device: it opens its window offscreen, takes
// its screenshot and quits cleanly.
TEST(TrimvaleProgram, StartsAndQuitsWithNoDisplayAndNoSoundDevice) {
  const auto dir = std::filesystem::temp_directory_path() / "trimvale_window_program";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto shot = dir / "hub.png";
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=no-such-sound-driver '";
  cmd += TRIMVALE_BINARY;
  cmd += "' --screenshot '";
  cmd += shot.string();
  cmd += "' --after 0.5 --data-dir '";
  cmd += (dir / "data").string();
  cmd += "' > '";
  cmd += (dir / "out.txt").string();
  cmd += "' 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_NE(status, -1);
  const int rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream log(dir / "out.txt");
  const std::string output((std::istreambuf_iterator<char>(log)), {});
  if (rc == 1 && output.find("no window could be opened") != std::string::npos)
    GTEST_SKIP() << "no GL context can be made here: " << output;
  EXPECT_EQ(rc, 0) << output;
  EXPECT_TRUE(std::filesystem::exists(shot)) << output;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
