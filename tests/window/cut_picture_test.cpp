// The finished cut as the player sees it: once the built-in player has clipped the first
// customer's hair, the top of his head is drawn in his new cut's colours, not as bare scalp,
// while his face stays skin.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/bot/grooming_bot.h"
#include "app/game.h"
#include "platform/camera.h"
#include "platform/prefs.h"
#include "platform/scenes.h"
#include "state/claves.h"
#include "tests/window/gl_test_support.h"

namespace eng::testing {
namespace {

class CortePicture : public GlWindowTest {
 protected:
  void SetUp() override {
    GlWindowTest::SetUp();
    if (IsSkipped()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "trimvale_cut_picture-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
  }
  void TearDown() override {
    game.reset();
    std::filesystem::remove_all(dataDir);
    GlWindowTest::TearDown();
  }
  std::filesystem::path dataDir;
  std::unique_ptr<app::Game> game;
};

// The share of the pixels in a box that are much darker than lit skin.
float Oscuros(const Picture& pic, int x0, int y0, int x1, int y1) {
  int n = 0, oscuros = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Pixel p = pic.At(std::clamp(x, 0, pic.width - 1), std::clamp(y, 0, pic.height - 1));
      ++n;
      oscuros += p.r + p.g + p.b < 430;
    }
  return n ? static_cast<float>(oscuros) / static_cast<float>(n) : 0.0f;
}

TEST_F(CortePicture, TheTopOfHisHeadShowsTheNewCutOnceTheLastHairIsGone) {
  app::GameConfig cfg;
  cfg.dataDir = dataDir;
  cfg.startScene = 4;
  game = std::make_unique<app::Game>(cfg);
  std::string error;
  ASSERT_EQ(game->Boot(error), 0) << error;
  PlayerPrefs::SetInt(claves::tutochek.nombre, 1);  // straight to the clipper
  game->input().SetScreenSize(540, 960);
  game->CreateSharedObjects();
  game->Start();
  game->Frame(kFixedStep);
  std::ostringstream out;
  ASSERT_TRUE(app::PlayGroomingStage(*game, 240.0, out));
  for (int i = 0; i < 180; ++i) game->Frame(kFixedStep);  // the cameras settle on the photo framing

  GameObject* craneo = FindObject("Craneo");
  ASSERT_NE(craneo, nullptr);
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  // The skull on screen: its centre and the top of it.
  const Vec3 centro = cam->WorldToScreenPoint(craneo->transform()->position());
  const Vec3 cima = cam->WorldToScreenPoint(craneo->transform()->TransformPoint(Vec3(0, 0.5f, 0)));
  const float alto = cima.y - centro.y;
  ASSERT_GT(alto, 20.0f) << "the head is too small on screen to look at";
  const int cx = static_cast<int>(centro.x), ancho = static_cast<int>(alto * 0.3f);
  const Picture pic = Render(BuildDrawList(game->world()));
  // The crown of his head, a little below its outline: the cut.
  const float corte = Oscuros(pic, cx - ancho, static_cast<int>(cima.y - alto * 0.4f), cx + ancho,
                              static_cast<int>(cima.y - alto * 0.15f));
  // His cheeks, below his eyes: skin.
  const float cara = Oscuros(pic, cx - ancho, static_cast<int>(centro.y - alto * 0.45f), cx + ancho,
                             static_cast<int>(centro.y - alto * 0.3f));
  EXPECT_GT(corte, 0.6f) << "bare scalp where the cut should be";
  EXPECT_LT(cara, 0.4f) << "his face is not drawn as skin";
}

}  // namespace
}  // namespace eng::testing
