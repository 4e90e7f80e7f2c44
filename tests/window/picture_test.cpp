// Pictures drawn headless through the offscreen driver: the frame is not blank and shows what
// the draw list asked for, where it asked for it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "tests/window/gl_test_support.h"

namespace eng::testing {
namespace {

using PictureTest = GlWindowTest;

DrawList HandBuiltScene() {
  DrawList list;
  list.screenWidth = 540;
  list.screenHeight = 960;
  LookAt(list, {0, 1, -5}, {0, 1, 0});
  // A red cube in the middle and a green sphere to its right (x > 0 shows right of centre).
  list.AddMesh(Primitive(PrimitiveType::Cube), {}, glm::translate(Mat4(1), Vec3(0, 1, 0)), {0.95f, 0.2f, 0.2f, 1});
  list.AddMesh(Primitive(PrimitiveType::Sphere), {}, glm::translate(Mat4(1), Vec3(1.1f, 1, 0)), {0.2f, 0.8f, 0.3f, 1});
  // A panel with a price near the top of the screen.
  UiDraw panel;
  panel.rect = {70, 760, 400, 150};
  panel.look = UiLook::Panel;
  panel.color = {1, 1, 1, 1};
  list.ui.push_back(panel);
  UiDraw price;
  price.kind = UiDraw::Text;
  price.rect = panel.rect;
  price.text = "$ 120";
  price.fontSize = 90;
  price.color = {0.2f, 0.2f, 0.35f, 1};
  list.ui.push_back(price);
  return list;
}

TEST_F(PictureTest, ShowsTheObjectsAndTheTextWhereTheyWereDrawn) {
  const DrawList list = HandBuiltScene();
  const Picture pic = Render(list);
  ASSERT_EQ(pic.width, 540);
  ASSERT_EQ(pic.height, 960);
  EXPECT_GT(pic.DistinctColours(), 50) << "the frame is blank";

  // The cube sits at the centre of the picture: strongly red there.
  const Pixel centre = pic.At(270, 480);
  EXPECT_GT(centre.r, 150);
  EXPECT_LT(centre.g, 110);
  EXPECT_LT(centre.b, 110);
  // The sphere shows to the right of the cube, green.
  const Pixel right = pic.At(270 + 183, 480);
  EXPECT_GT(right.g, right.r + 40);
  EXPECT_GT(right.g, right.b + 40);
  // The price's glyphs darken the white panel.
  const Pixel white{255, 255, 255};
  EXPECT_GT(pic.CountDifferent(120, 790, 420, 880, white, 90), 800);
  // A corner far from everything is background, not an object.
  const Pixel corner = pic.At(10, 10);
  EXPECT_GT(corner.r + corner.g + corner.b, 500);
}

TEST_F(PictureTest, ScreenshotWritesAPng) {
  renderer.Render(HandBuiltScene());
  const auto path = std::filesystem::temp_directory_path() / "trimvale_window_test" / "shot.png";
  std::filesystem::remove(path);
  ASSERT_TRUE(SaveScreenshot(path.string()));
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char sig[8] = {0};
  EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
  std::fclose(f);
  EXPECT_EQ(sig[1], 'P');
  EXPECT_EQ(sig[2], 'N');
  EXPECT_EQ(sig[3], 'G');
}

}  // namespace
}  // namespace eng::testing
