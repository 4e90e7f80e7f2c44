// The window as the game's screen and pointer: the letterboxed picture, mouse buttons as
// touches, focus, closing; and the pointer in a resized window hitting what is drawn under it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "backends/sdl/sdl_window.h"
#include "backends/sdl/viewport.h"
#include "engine/input_state.h"
#include "engine/modules.h"
#include "engine/register_engine.h"
#include "engine/render/draw_list.h"
#include "engine/world.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "tests/window/gl_test_support.h"

namespace eng::testing {
namespace {

TEST(GameViewport, FitsThePortraitPictureInAnyWindow) {
  struct Case {
    int w, h;
    GameViewport want;
  } cases[] = {
      {540, 960, {0, 0, 540, 960}},      // the default window: the whole of it
      {1080, 1920, {0, 0, 1080, 1920}},
      {800, 960, {130, 0, 540, 960}},    // wider: bars left and right
      {540, 1200, {0, 120, 540, 960}},   // taller: bars above and below
      {1280, 720, {437, 0, 405, 720}},   // a landscape desktop window
      {0, 0, {0, 0, 1, 1}},              // minimised: never a zero-size picture
  };
  for (const Case& c : cases) {
    const GameViewport v = FitViewport(c.w, c.h);
    EXPECT_EQ(v.x, c.want.x) << c.w << "x" << c.h;
    EXPECT_EQ(v.y, c.want.y) << c.w << "x" << c.h;
    EXPECT_EQ(v.width, c.want.width) << c.w << "x" << c.h;
    EXPECT_EQ(v.height, c.want.height) << c.w << "x" << c.h;
  }
}

TEST(GameWindow, OpensAtTheLargestPortraitSizeTheDisplayFits) {
  struct Case {
    int usableW, usableH, w, h;
  };
  // A landscape laptop screen (with its panel), a tall phone-like one, a narrow one, a tiny one.
  for (const Case& c : {Case{1280, 690, 361, 642}, Case{1080, 1920, 1053, 1872}, Case{300, 1000, 275, 490},
                        Case{100, 100, 135, 240}}) {
    SCOPED_TRACE(::testing::Message() << c.usableW << "x" << c.usableH);
    int w = 0, h = 0;
    FitPortraitWindow(c.usableW, c.usableH, 48, w, h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}

TEST(GameViewport, WindowPointsBecomeGamePixelsFromTheBottomLeft) {
  const GameViewport vp = FitViewport(800, 960);  // picture at x 130..670
  Vec2 p;
  EXPECT_TRUE(DrawableToGame({130, 960}, 960, vp, p));
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, 0);
  EXPECT_TRUE(DrawableToGame({400, 10}, 960, vp, p));
  EXPECT_FLOAT_EQ(p.x, 270);
  EXPECT_FLOAT_EQ(p.y, 950);
  // On a bar: outside, and pinned to the picture's edge.
  EXPECT_FALSE(DrawableToGame({20, 480}, 960, vp, p));
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, 480);
}

// A world with the engine's modules and a hidden window over it.
class WindowWorldTest : public GlWindowTest {
 protected:
  void SetUp() override {
    GlWindowTest::SetUp();
    if (IsSkipped()) return;
    RegisterEngineComponents();
    InstallEngineModules(world);
    input = world.GetModule<InputState>();
    window.PumpEvents(input, &world);
  }

  void Click(Uint8 button, int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    window.HandleEvent(e, input, &world);
  }
  void WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    window.HandleEvent(e, input, &world);
  }

  World world;
  InputState* input = nullptr;
};

struct FocusProbe : Component {
  std::vector<bool> seen;
  void OnApplicationFocus(bool f) override { seen.push_back(f); }
};

TEST_F(WindowWorldTest, MouseButtonsAreTouchesFocusFollowsTheWindowAndClosingQuits) {
  auto* probe = world.CreateObject("probe")->AddComponent<FocusProbe>();
  world.Step(eng::kFixedStep);

  Click(SDL_BUTTON_LEFT, 100, 200, true);
  world.Step(eng::kFixedStep);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // y is flipped: 200 points from the top of a 960-high window is 759.5 from the bottom.
  EXPECT_NEAR(Input::mousePosition().x, 100.5f, 0.01f);
  EXPECT_NEAR(Input::mousePosition().y, 759.5f, 0.01f);
  Click(SDL_BUTTON_LEFT, 100, 200, false);
  world.Step(eng::kFixedStep);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  Click(SDL_BUTTON_RIGHT, 50, 50, true);
  world.Step(eng::kFixedStep);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Click(SDL_BUTTON_RIGHT, 50, 50, false);

  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // some window systems repeat themselves
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));

  EXPECT_TRUE(window.PumpEvents(input, &world));
  WindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(window.PumpEvents(input, &world));
}

TEST_F(WindowWorldTest, APressOnALetterboxBarIsNotATouch) {
  window.Resize(800, 960);
  window.PumpEvents(input, &world);
  ASSERT_EQ(Screen::width(), 540);
  Click(SDL_BUTTON_LEFT, 40, 300, true);  // on the left bar
  world.Step(eng::kFixedStep);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Click(SDL_BUTTON_LEFT, 40, 300, false);
  world.Step(eng::kFixedStep);
  EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "no release without a press";
}

// The pointer over the drawn object, in a window resized away from the picture's shape, casts
// a ray from the main camera that hits that very object.
TEST_F(WindowWorldTest, ThePointerInAResizedWindowHitsTheObjectDrawnUnderIt) {
  GameObject* camObj = world.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform()->SetPosition({0, 1, -6});
  camObj->AddComponent<Camera>();
  GameObject* target = world.CreateObject("target");
  target->transform()->SetPosition({1.2f, 2.0f, 0});
  auto* r = target->AddComponent<MeshRenderer>();
  r->primitive = PrimitiveType::Cube;
  r->material.color = {0.95f, 0.15f, 0.15f, 1};
  target->AddComponent<BoxCollider>();
  GameObject* other = world.CreateObject("other");
  other->transform()->SetPosition({-1.0f, 0.0f, 0});
  other->AddComponent<MeshRenderer>()->material.color = {0.2f, 0.3f, 0.95f, 1};
  other->AddComponent<BoxCollider>();

  window.Resize(900, 700);  // wide: the picture is 394 x 700 in the middle
  window.PumpEvents(input, &world);
  const GameViewport vp = window.viewport();
  ASSERT_EQ(vp.height, 700);
  ASSERT_EQ(Screen::width(), vp.width);
  world.Step(eng::kFixedStep);

  const Picture pic = Render(BuildDrawList(world));
  ASSERT_EQ(pic.width, vp.width);
  // Where the red cube came out in the picture.
  long sx = 0, sy = 0, n = 0;
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < pic.width; ++x) {
      const Pixel p = pic.At(x, y);
      if (p.r > 150 && p.g < 90 && p.b < 90) {
        sx += x;
        sy += y;
        ++n;
      }
    }
  ASSERT_GT(n, 50) << "the red cube is not in the picture";
  const int gx = static_cast<int>(sx / n), gy = static_cast<int>(sy / n);
  // It is right of centre and above it, as placed.
  EXPECT_GT(gx, pic.width / 2);
  EXPECT_GT(gy, pic.height / 2);

  // The same spot as a window point: the picture's offset, and y from the top.
  const int wx = gx + vp.x, wy = window.drawableHeight() - 1 - (gy + vp.y);
  Click(SDL_BUTTON_LEFT, wx, wy, true);
  world.Step(eng::kFixedStep);
  ASSERT_TRUE(Input::GetMouseButtonDown(0));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Camera::main()->ScreenPointToRay(Input::mousePosition()), hit));
  ASSERT_NE(hit.collider, nullptr);
  EXPECT_EQ(hit.collider->gameObject(), target);
  Click(SDL_BUTTON_LEFT, wx, wy, false);
}

}  // namespace
}  // namespace eng::testing
