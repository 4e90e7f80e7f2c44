// Pictures drawn headless through the offscreen driver: the frame is not blank and shows what
// the draw list asked for, where it asked for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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


DrawList Blank() {
  DrawList list;
  list.screenWidth = 540;
  list.screenHeight = 960;
  return list;
}

bool Coloured(Pixel p) { return p.r > 180 && p.g < 120 && p.b < 120; }

TEST_F(PictureTest, RadialAndHorizontalFillsShowOnlyTheirFilledPart) {
  DrawList list = Blank();
  UiDraw ring;
  ring.sprite = "circle";
  ring.rect = {170, 600, 200, 200};  // centre (270, 700), radius 100
  ring.color = {0.95f, 0.2f, 0.2f, 1};
  ring.fill = UiFill::Radial;
  ring.fillOrigin = 2;  // from the top, clockwise: a quarter is the top-right quadrant
  ring.fillAmount = 0.25f;
  list.ui.push_back(ring);
  UiDraw bar;
  bar.rect = {70, 200, 400, 60};
  bar.color = {0.95f, 0.2f, 0.2f, 1};
  bar.fill = UiFill::Horizontal;
  bar.fillAmount = 0.5f;
  list.ui.push_back(bar);
  const Picture pic = Render(list);
  EXPECT_TRUE(Coloured(pic.At(270 + 40, 700 + 40)));
  EXPECT_FALSE(Coloured(pic.At(270 - 40, 700 + 40)));
  EXPECT_FALSE(Coloured(pic.At(270 + 40, 700 - 40)));
  EXPECT_FALSE(Coloured(pic.At(270 - 40, 700 - 40)));
  EXPECT_TRUE(Coloured(pic.At(170, 230)));
  EXPECT_FALSE(Coloured(pic.At(370, 230)));
}

TEST_F(PictureTest, AButtonThatCannotBePressedIsDrawnDimmed) {
  DrawList list = Blank();
  UiDraw live;
  live.look = UiLook::Button;
  live.rect = {70, 600, 400, 150};
  live.color = {0.3f, 0.6f, 1.0f, 1};
  list.ui.push_back(live);
  UiDraw dead = live;
  dead.look = UiLook::ButtonDisabled;
  dead.rect.y = 300;
  list.ui.push_back(dead);
  const Picture pic = Render(list);
  auto saturation = [](Pixel p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}); };
  const Pixel a = pic.At(270, 650), b = pic.At(270, 350);
  EXPECT_GT(saturation(a), saturation(b) + 60) << "the dimmed button should look washed out";
}

TEST_F(PictureTest, APaintedTextureShowsAndOnlyItsChangedPartIsUploadedAgain) {
  DrawList list = Blank();
  LookAt(list, {0, 0, -2}, {0, 0, 0});
  std::vector<uint8_t> texels(64 * 64 * 4);
  for (size_t i = 0; i < texels.size(); i += 4) {
    texels[i] = 230;
    texels[i + 1] = 30;
    texels[i + 2] = 30;
    texels[i + 3] = 255;
  }
  TextureRef tex{77, 64, 64, texels.data(), {}};
  list.AddMesh(Primitive(PrimitiveType::Quad), tex, glm::scale(Mat4(1), Vec3(2)), Color::White(), /*unlit=*/true);
  Picture pic = Render(list);
  EXPECT_TRUE(Coloured(pic.At(270, 480))) << "the texture is not on the quad";
  EXPECT_EQ(renderer.stats().textureTexelsUploaded, 64 * 64);

  // Paint the middle blue; only that patch goes up.
  for (int y = 16; y < 48; ++y)
    for (int x = 16; x < 48; ++x) {
      uint8_t* t = &texels[(y * 64 + x) * 4];
      t[0] = 30;
      t[2] = 230;
    }
  list.batches[0].texture.dirty = {16, 16, 48, 48};
  pic = Render(list);
  EXPECT_EQ(renderer.stats().textureTexelsUploaded, 32 * 32);
  const Pixel mid = pic.At(270, 480);
  EXPECT_GT(mid.b, 150);
  EXPECT_LT(mid.r, 100);
  // Unchanged frames upload nothing.
  list.batches[0].texture.dirty = {};
  Render(list);
  EXPECT_EQ(renderer.stats().textureTexelsUploaded, 0);
}

TEST_F(PictureTest, ThousandsOfInstancesCostAHandfulOfDrawCalls) {
  DrawList list = Blank();
  LookAt(list, {0, 1.6f, -2}, {0, 1.6f, 0});
  list.AddMesh(Primitive(PrimitiveType::Sphere), {}, glm::translate(Mat4(1), Vec3(0, 1.6f, 0)), {1, 0.8f, 0.7f, 1});
  for (int i = 0; i < 3000; ++i) {
    const float a = i * 0.1f, y = 1.6f + 0.3f * std::sin(i * 0.37f);
    list.AddMesh(Primitive(PrimitiveType::Capsule), {},
                 glm::scale(glm::translate(Mat4(1), Vec3(0.35f * std::cos(a), y, 0.35f * std::sin(a))), Vec3(0.01f, 0.03f, 0.01f)),
                 {0.3f, 0.2f, 0.1f, 1});
  }
  UiDraw label;
  label.kind = UiDraw::Text;
  label.rect = {0, 800, 540, 100};
  label.text = "Hair: 3000";
  list.ui.push_back(label);
  Render(list);
  EXPECT_EQ(renderer.stats().instances, 3001);
  EXPECT_LE(renderer.stats().drawCalls, 5);
}

// A frame where only an interface item changed is drawn again only around it; the picture is
// the one a whole redraw gives, to the last bit, where the item was, where it is and elsewhere.
TEST_F(PictureTest, AFrameWhereOnlyAButtonChangedIsTheSameAsOneDrawnWhole) {
  DrawList before = HandBuiltScene();
  UiDraw button;
  button.look = UiLook::Button;
  button.rect = {120, 120, 300, 110};
  button.color = {1, 0.6f, 0.3f, 1};
  before.ui.push_back(button);
  UiDraw label;
  label.kind = UiDraw::Text;
  label.rect = button.rect;
  label.text = "TAP TO START";
  label.fontSize = 48;
  label.color = {1, 1, 1, 1};
  before.ui.push_back(label);
  DrawList after = before;
  // The button pulses: a little bigger and moved, its label with it.
  after.ui[2].rect = after.ui[3].rect = {110, 116, 322, 120};
  after.ui[2].color = {1, 0.55f, 0.25f, 1};

  Render(before);
  const Picture partly = Render(after);
  EXPECT_LT(renderer.stats().pixelsRedrawn, 540 * 960 / 2);
  DrawList elsewhere = after;
  elsewhere.background = {0.2f, 0.3f, 0.4f, 1};  // another scene: the next frame is drawn whole
  Render(elsewhere);
  const Picture whole = Render(after);
  EXPECT_EQ(renderer.stats().pixelsRedrawn, 540 * 960);
  ASSERT_EQ(partly.rgba.size(), whole.rgba.size());
  size_t differing = 0;
  for (size_t i = 0; i < whole.rgba.size(); ++i) differing += partly.rgba[i] != whole.rgba[i];
  EXPECT_EQ(differing, 0u);
  EXPECT_GT(partly.CountDifferent(120, 120, 420, 230, {255, 255, 255}, 30), 100) << "the button is not there";
}

// An open card shows both its sides lit alike: each as the side facing the camera.
TEST_F(PictureTest, BothSidesOfACardAreLitAlike) {
  auto card = [&](float turnDeg) {
    DrawList list;
    list.screenWidth = 540;
    list.screenHeight = 960;
    LookAt(list, {0, 1, -5}, {0, 1, 0});
    list.keyLightDirection = {0, 0, 1};  // from behind the camera
    const Mat4 m = glm::rotate(glm::translate(Mat4(1), Vec3(0, 1, 0)), turnDeg * kDeg2Rad, Vec3(0, 1, 0));
    list.AddMesh(Primitive(PrimitiveType::Quad), {}, glm::scale(m, Vec3(2)), {0.8f, 0.5f, 0.3f, 1});
    return Render(list).At(270, 480);
  };
  const Pixel front = card(0), back = card(180);
  EXPECT_GT(front.r, 150);
  EXPECT_NEAR(back.r, front.r, 3);
  EXPECT_NEAR(back.g, front.g, 3);
  EXPECT_NEAR(back.b, front.b, 3);
}

// Where ES is refused the window falls back to desktop GL 3.3 core; the picture is the same.
TEST(DesktopGlFallback, DrawsTheSamePictureAsGlEs) {
  auto shoot = [](bool desktop, Picture& pic, std::string& version) {
    SdlWindow window;
    WindowConfig c;
    c.hidden = true;
    c.forceOffscreen = true;
    c.vsync = false;
    c.desktopGl = desktop;
    if (!window.Open(c)) return false;
    version = window.glVersion();
    GlRenderer r;
    if (!r.Init(window.isGles(), 0)) return false;
    EXPECT_EQ(window.isGles(), !desktop);
    r.Render(HandBuiltScene());
    return r.ReadPixels(pic.rgba, pic.width, pic.height);
  };
  Picture es, core;
  std::string esVersion, coreVersion;
  if (!shoot(false, es, esVersion)) GTEST_SKIP() << "no GL ES context can be made here";
  if (!shoot(true, core, coreVersion)) GTEST_SKIP() << "no desktop GL context can be made here";
  ASSERT_EQ(es.width, core.width);
  int off = 0;
  for (size_t i = 0; i < es.rgba.size(); ++i)
    if (std::abs(es.rgba[i] - core.rgba[i]) > 8) ++off;
  EXPECT_LT(off, static_cast<int>(es.rgba.size() / 200)) << esVersion << " vs " << coreVersion;
}

}  // namespace
}  // namespace eng::testing
