// The game's own scenes drawn headless through the offscreen driver: the hub, the first
// level's intro, grooming and cashier scenes each make a picture that is not blank and differs
// from the others, and the intro's price screen shows its counted price.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/game.h"
#include "engine/world.h"
#include "platform/camera.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "tests/window/gl_test_support.h"

namespace eng::testing {
namespace {

class ScenePictures : public GlWindowTest {
 protected:
  void SetUp() override {
    GlWindowTest::SetUp();
    if (IsSkipped()) return;
    // A folder of its own: the tests of this suite may run side by side.
    std::string pattern = (std::filesystem::temp_directory_path() / "trimvale_scene_pictures-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
  }
  void TearDown() override {
    game.reset();
    std::filesystem::remove_all(dataDir);
    GlWindowTest::TearDown();
  }
  // Boots the game at a scene and plays `seconds` of it; false when that scene has no content
  // yet.
  bool Play(int scene, double seconds) {
    game.reset();
    app::GameConfig cfg;
    cfg.dataDir = dataDir;
    cfg.startScene = scene;
    game = std::make_unique<app::Game>(cfg);
    std::string error;
    EXPECT_EQ(game->Boot(error), 0) << error;
    game->input().SetScreenSize(540, 960);
    game->CreateSharedObjects();
    game->Start();
    game->Frame(eng::kFixedStep);
    if (Scenes::ActiveIndex() != scene) return false;
    for (double t = 0; t < seconds; t += 1 / 60.0) game->Frame(eng::kFixedStep);
    return true;
  }
  Picture Shoot() { return Render(BuildDrawList(game->world())); }

  std::filesystem::path dataDir;
  std::unique_ptr<app::Game> game;
};

int Difference(const Picture& a, const Picture& b) {
  int n = 0;
  for (size_t i = 0; i + 2 < a.rgba.size() && i + 2 < b.rgba.size(); i += 4 * 7)
    if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) + std::abs(a.rgba[i + 2] - b.rgba[i + 2]) > 40) ++n;
  return n;
}

TEST_F(ScenePictures, EachSceneIsDrawnAndLooksUnlikeTheOthers) {
  const std::map<int, const char*> scenes = {{1, "hub"}, {3, "intro"}, {4, "grooming"}, {5, "cashier"}};
  std::map<int, Picture> shots;
  for (auto [index, name] : scenes) {
    if (!Play(index, 3.0)) {
      std::printf("  (the %s scene, build index %d, has no content yet)\n", name, index);
      continue;
    }
    Picture p = Shoot();
    EXPECT_GT(p.DistinctColours(), 200) << "the " << name << " picture is blank";
    shots[index] = std::move(p);
  }
  ASSERT_GE(shots.size(), 2u);
  for (auto a = shots.begin(); a != shots.end(); ++a)
    for (auto b = std::next(a); b != shots.end(); ++b)
      EXPECT_GT(Difference(a->second, b->second), 2000) << "scenes " << a->first << " and " << b->first << " look alike";
}

TEST_F(ScenePictures, TheIntroPriceScreenShowsThePriceOnceItHasCounted) {
  ASSERT_TRUE(Play(3, 6.0));
  GameObject* price = FindObject("Precio");
  ASSERT_NE(price, nullptr);
  auto* text = price->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text->text, "0 $") << "the price did not count";
  // The price's box on screen: its canvas lies in the scene, so project its corners.
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  GameObject* screen = FindObject("PantallaPrecio");
  ASSERT_NE(screen, nullptr);
  const Vec3 c = screen->transform()->position();
  const Vec3 lo = cam->WorldToScreenPoint(c + Vec3(-0.2f, -0.13f, 0));
  const Vec3 hi = cam->WorldToScreenPoint(c + Vec3(0.2f, 0.0f, 0));
  const int x0 = std::clamp(static_cast<int>(std::min(lo.x, hi.x)), 0, 539), x1 = std::clamp(static_cast<int>(std::max(lo.x, hi.x)), 0, 540);
  const int y0 = std::clamp(static_cast<int>(std::min(lo.y, hi.y)), 0, 959), y1 = std::clamp(static_cast<int>(std::max(lo.y, hi.y)), 0, 960);
  ASSERT_GT(x1 - x0, 5);
  ASSERT_GT(y1 - y0, 5);
  const Picture pic = Shoot();
  // Digits in the price's green, not just the screen's dark background.
  int green = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Pixel p = pic.At(x, y);
      if (p.g > 150 && p.g > p.r + 40 && p.g > p.b + 30) ++green;
    }
  EXPECT_GT(green, 30) << "no price digits in the price screen";
}

}  // namespace
}  // namespace eng::testing
