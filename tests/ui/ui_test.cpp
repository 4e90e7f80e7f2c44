// The interface: layout on different screens, clicks through the pointer, toggles, sliders,
// fills, selection, and UI components written in scene files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content_store.h"
#include "engine/input_state.h"
#include "engine/modules.h"
#include "engine/register_engine.h"
#include "engine/ui/ui_module.h"
#include "engine/world.h"
#include "platform/input.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace {

using eng::Button;
using eng::GameObject;
using eng::Vec2;

// A scene component that buttons and toggles call by name.
struct Timbre : eng::Component {
  int llamadas = 0;
  int sumado = 0;
  std::vector<bool> valores;
  // Read inside the handler rather than after the tap, which shows that the selection is already
  // set when a click's calls run.
  GameObject* seleccionado = nullptr;
  static void Describe(eng::TypeBuilder<Timbre>& t) {
    // These strings are what a HandlerCall's handler field and a scene's "Timbre.Sonar" refer to;
    // renaming one here breaks those lookups even though the code still compiles.
    t.Handler("Sonar", &Timbre::Sonar).Handler("Sumar", &Timbre::Sumar).Handler("Cambio", &Timbre::Cambio);
  }
  void Sonar() {
    ++llamadas;
    seleccionado = eng::EventSystem::currentSelectedGameObject();
  }
  void Sumar(int n) { sumado += n; }
  // Keeps the order of the values as well as their number, so a repeated or swapped notification
  // shows up.
  void Cambio(bool on) { valores.push_back(on); }
};

// Counts the presses it sees in the raw pointer state.
struct Sondeo : eng::Component {
  int presses = 0;
  // The bool adds 1 for each update that sees the button go down, so one press held over several
  // steps should still count once.
  void Update() override { presses += eng::Input::GetMouseButtonDown(0); }
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::RegisterEngineComponents();
    // Timbre has to be registered before a scene file names it as a component type.
    eng::Registry::Get().Add<Timbre>("Timbre");
    eng::InstallEngineModules(world);
    input = world.GetModule<eng::InputState>();
    ui = world.GetModule<eng::UiModule>();
    // Half of a 1080 × 1920 reference, so 100 reference units become 50 pixels throughout these
    // tests; the screen centre is (270, 480) and y grows upwards.
    input->SetScreenSize(540, 960);
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
  }

  // An element under `parent` (the canvas by default), centred unless anchors say otherwise.
  GameObject* Element(const char* name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
    // A null parent means the fixture's canvas, so elements made without one become siblings in
    // creation order, which also decides which is drawn on top.
    GameObject* g = world.CreateObject(name, (parent ? parent : canvas)->transform());
    auto* rt = g->AddComponent<eng::RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return g;
  }
  Button* MakeButton(const char* name, Vec2 pos, Vec2 size) {
    GameObject* g = Element(name, pos, size);
    // The Image gives the button a graphic over its whole rectangle for the pointer to hit.
    g->AddComponent<eng::Image>();
    return g->AddComponent<Button>();
  }

  // Leaves the pointer down after one step, so a test can inspect or change the button before
  // calling Release.
  void Press(Vec2 p) {
    input->PointerDown(0, p);
    world.Step(eng::kFixedStep);
  }
  void Release(Vec2 p) {
    // The move comes first so that the release happens at p even when the press was somewhere
    // else.
    input->PointerMove(p);
    input->PointerUp(0, p);
    world.Step(eng::kFixedStep);
  }
  void Tap(Vec2 p) {
    Press(p);
    Release(p);
  }

  // Owns the objects and modules that the pointers below refer to. Googletest builds a new fixture
  // for each test, so no state carries over between them.
  eng::World world;
  eng::InputState* input = nullptr;
  eng::UiModule* ui = nullptr;
  GameObject* canvas = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Layout

TEST_F(UiTest, ReferenceLayoutScalesToAPortraitPhone) {
  GameObject* centred = Element("Centro", {100, 0}, {200, 100});
  GameObject* corner = Element("Esquina", {-20, -40}, {100, 100});
  auto* rt = corner->GetComponent<eng::RectTransform>();
  // With anchors and pivot all in the top right corner, the position (-20, -40) is the gap from
  // that corner to the element's own: 10 and 20 pixels at half scale.
  rt->anchorMin = rt->anchorMax = Vec2(1, 1);
  rt->pivot = Vec2(1, 1);
  GameObject* bar = Element("Barra", {0, 0}, {-40, 60});  // stretched across, 20 in from each side
  auto* brt = bar->GetComponent<eng::RectTransform>();
  // When the anchors are apart, sizeDelta is added to the distance between them: 1080 - 40 = 1040
  // units, or 520 pixels, from x 10 to 530. In y the anchors coincide, so 60 is the plain height.
  brt->anchorMin = Vec2(0, 0);
  brt->anchorMax = Vec2(1, 0);
  brt->pivot = Vec2(0.5f, 0);

  EXPECT_FLOAT_EQ(eng::UiScaleFactor(), 0.5f);
  eng::ScreenRect r;
  ASSERT_TRUE(eng::ScreenRectOf(centred, r));
  EXPECT_FLOAT_EQ(r.center().x, 270 + 50);
  EXPECT_FLOAT_EQ(r.center().y, 480);
  EXPECT_FLOAT_EQ(r.size().x, 100);
  EXPECT_FLOAT_EQ(r.size().y, 50);
  ASSERT_TRUE(eng::ScreenRectOf(corner, r));
  EXPECT_FLOAT_EQ(r.max.x, 540 - 10);
  EXPECT_FLOAT_EQ(r.max.y, 960 - 20);
  EXPECT_FLOAT_EQ(r.min.x, 540 - 10 - 50);
  ASSERT_TRUE(eng::ScreenRectOf(bar, r));
  EXPECT_FLOAT_EQ(r.min.x, 10);
  EXPECT_FLOAT_EQ(r.max.x, 530);
  EXPECT_FLOAT_EQ(r.min.y, 0);
  EXPECT_FLOAT_EQ(r.max.y, 30);
}

TEST_F(UiTest, WiderScreenFollowsTheHeightAndKeepsCornersInTheirCorners) {
  // The width ratio is 1920 / 1080 = 1.78 and the height ratio 1080 / 1920 = 0.5625. The smaller
  // one wins, so the reference layout still fits on the screen.
  input->SetScreenSize(1920, 1080);
  GameObject* centred = Element("Centro", {100, 0}, {200, 100});
  GameObject* corner = Element("Esquina", {-20, -40}, {100, 100});
  auto* rt = corner->GetComponent<eng::RectTransform>();
  rt->anchorMin = rt->anchorMax = Vec2(1, 1);
  rt->pivot = Vec2(1, 1);
  const float s = 1080.0f / 1920.0f;
  EXPECT_FLOAT_EQ(eng::UiScaleFactor(), s);
  eng::ScreenRect r;
  ASSERT_TRUE(eng::ScreenRectOf(centred, r));
  EXPECT_FLOAT_EQ(r.center().x, 960 + 100 * s);
  EXPECT_FLOAT_EQ(r.center().y, 540);
  EXPECT_FLOAT_EQ(r.size().x, 200 * s);
  ASSERT_TRUE(eng::ScreenRectOf(corner, r));
  EXPECT_FLOAT_EQ(r.max.x, 1920 - 20 * s);
  EXPECT_FLOAT_EQ(r.max.y, 1080 - 40 * s);
  // A tall phone follows the width instead.
  EXPECT_FLOAT_EQ(eng::UiScaleFactor(1080, 2400), 1.0f);
}

TEST_F(UiTest, ChildrenFollowTheirParentsScaleAndRotation) {
  GameObject* panel = Element("Panel", {0, 0}, {400, 400});
  GameObject* child = Element("Icono", {100, 0}, {50, 50}, panel);
  // The parent's scale applies to the child's offset as well as its size: 50 units × 0.5 × 2 gives
  // the 50 pixels expected below.
  panel->transform()->SetLocalScale(eng::Vec3(2, 2, 1));
  eng::ScreenRect r;
  ASSERT_TRUE(eng::ScreenRectOf(child, r));
  EXPECT_FLOAT_EQ(r.center().x, 270 + 100);  // 100 reference px × 0.5 × the parent's 2
  EXPECT_FLOAT_EQ(r.size().x, 50);
  // A positive angle turns counter-clockwise, so the child's offset of 100 pixels to the right
  // becomes 100 pixels up.
  panel->transform()->SetLocalEulerAngles(eng::Vec3(0, 0, 90));
  ASSERT_TRUE(eng::ScreenRectOf(child, r));
  EXPECT_NEAR(r.center().x, 270, 1e-3);
  EXPECT_NEAR(r.center().y, 480 + 100, 1e-3);
  // What a text is drawn at: reference size × the screen's factor × the scales above it.
  const eng::UiNode* node = ui->FindNode(child);
  ASSERT_NE(node, nullptr);
  EXPECT_FLOAT_EQ(node->scaleFactor * node->scale, 0.5f * 2.0f);
  EXPECT_NEAR(node->rotationDeg, 90, 1e-3);
  // Hidden elements have no rectangle.
  panel->SetActive(false);
  EXPECT_FALSE(eng::ScreenRectOf(child, r));
  // (-1, -1) stands for "no position" and lies outside the screen, so callers can tell it from a
  // real centre.
  EXPECT_EQ(eng::ScreenCenterOf(child), Vec2(-1, -1));
}

TEST_F(UiTest, SetScreenPositionPutsThePivotThere) {
  GameObject* panel = Element("Panel", {50, 50}, {400, 400});
  GameObject* bubble = Element("Dialogo", {0, 0}, {80, 40}, panel);
  // The target is in screen pixels while the bubble sits inside an offset panel. The panel's
  // centre is at (295, 505), so the bubble has to end up (-390, 390) reference units from it.
  eng::SetScreenPosition(bubble, {100, 700});
  const Vec2 c = eng::ScreenCenterOf(bubble);
  EXPECT_NEAR(c.x, 100, 1e-3);
  EXPECT_NEAR(c.y, 700, 1e-3);
}

// ---------------------------------------------------------------------------------------------
// The pointer

struct ClickCase {
  const char* name;
  // Both points are in screen pixels, not reference units.
  Vec2 press, release;
  bool interactable;
  // Clicks expected on the button at the centre; those on the other button are not counted.
  int clicks;
};

class ButtonClicks : public UiTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClicks, ClickNeedsPressAndReleaseOnTheSameInteractableButton) {
  const ClickCase& c = GetParam();
  Button* b = MakeButton("Start", {0, 0}, {300, 200});  // 150 × 100 on screen, centred
  MakeButton("Otro", {0, 300}, {300, 200});             // centred at y 480 + 150 = 630
  b->interactable = c.interactable;
  int clicks = 0;
  b->AddListener([&] { ++clicks; });
  auto* probe = world.CreateObject("Sondeo")->AddComponent<Sondeo>();
  Press(c.press);
  // pressed() follows where the press landed, even with interactable off; only the click is
  // withheld. The comparison works because (270, 480) is the table's only press point on this
  // button, so a new row pressing elsewhere inside it would need a different check.
  EXPECT_EQ(b->pressed(), c.press == Vec2(270, 480));
  Release(c.release);
  EXPECT_EQ(clicks, c.clicks);
  EXPECT_FALSE(b->pressed());
  // Whatever the UI made of it, the raw pointer reported the press to everyone who polls.
  EXPECT_EQ(probe->presses, 1);
}

// The centre button covers x 195 to 345 and y 430 to 530, so (330, 520) is still inside it. (270,
// 630) is the middle of the other button and (270, 100) touches neither. The names become test
// name suffixes, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonClicks,
    ::testing::Values(ClickCase{"TapOnButton", {270, 480}, {270, 480}, true, 1},
                      ClickCase{"ReleaseInsideAfterMoving", {270, 480}, {330, 520}, true, 1},
                      ClickCase{"ReleaseOnEmptyScreen", {270, 480}, {270, 100}, true, 0},
                      ClickCase{"ReleaseOnAnotherButton", {270, 480}, {270, 630}, true, 0},
                      ClickCase{"PressElsewhereReleaseOnButton", {270, 100}, {270, 480}, true, 0},
                      ClickCase{"NotInteractable", {270, 480}, {270, 480}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, SceneHandlersRunOnClickWithTheButtonSelected) {
  Button* b = MakeButton("Cofre", {0, 0}, {300, 200});
  auto* timbre = world.CreateObject("Cerebro")->AddComponent<Timbre>();
  eng::HandlerCall sonar;
  // A call is found in three steps: the target object, the component type on it, then the handler
  // name registered in Describe.
  sonar.target = timbre->gameObject();
  sonar.type = "Timbre";
  sonar.handler = "Sonar";
  eng::HandlerCall sumar = sonar;
  sumar.handler = "Sumar";
  sumar.args = {eng::Value(5)};
  // One click runs both entries of the list; the 5 reaches Sumar through args.
  b->onClick = {sonar, sumar};
  Tap({270, 480});
  EXPECT_EQ(timbre->llamadas, 1);
  EXPECT_EQ(timbre->sumado, 5);
  EXPECT_EQ(timbre->seleccionado, b->gameObject());
  // A press on nothing clears the selection.
  Tap({10, 10});
  EXPECT_EQ(eng::EventSystem::currentSelectedGameObject(), nullptr);
}

TEST_F(UiTest, TopmostGraphicTakesThePressAndCaptionsLetItThrough) {
  Button* under = MakeButton("Abajo", {0, 0}, {300, 200});
  Button* over = MakeButton("Arriba", {0, 0}, {300, 200});  // a later sibling: drawn on top
  // The caption covers the whole button, so if text took presses, neither button would get the
  // tap.
  GameObject* caption = Element("Texto", {0, 0}, {300, 200}, over->gameObject());
  caption->AddComponent<eng::Text>()->text = "Start";
  int a = 0, b = 0;
  under->AddListener([&] { ++a; });
  over->AddListener([&] { ++b; });
  Tap({270, 480});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  // The raycast gives the button's object, not the caption lying over it.
  EXPECT_EQ(eng::UiRaycast({270, 480}), over->gameObject());
  // Switched off, the top one lets the press reach the one below.
  over->gameObject()->SetActive(false);
  Tap({270, 480});
  EXPECT_EQ(a, 1);
  // A disabled canvas hides and blocks nothing.
  EXPECT_TRUE(eng::UiBlocksPointer({270, 480}));
  canvas->GetComponent<eng::Canvas>()->SetEnabled(false);
  EXPECT_FALSE(eng::UiBlocksPointer({270, 480}));
  Tap({270, 480});
  EXPECT_EQ(a, 1);
}

TEST_F(UiTest, ScaledToNothingTakesNoPress) {
  Button* b = MakeButton("Pop", {0, 0}, {300, 200});
  // A zero scale leaves no area to hit although the object stays active; restoring the scale is
  // enough to bring it back.
  b->transform()->SetLocalScale(eng::Vec3(0));
  EXPECT_FALSE(eng::UiBlocksPointer({270, 480}));
  b->transform()->SetLocalScale(eng::Vec3(1));
  EXPECT_TRUE(eng::UiBlocksPointer({270, 480}));
}

TEST_F(UiTest, ButtonSwitchedOffBetweenPressAndReleaseDoesNotClick) {
  Button* b = MakeButton("Start", {0, 0}, {300, 200});
  int clicks = 0;
  b->AddListener([&] { ++clicks; });
  Press({270, 480});
  // interactable is checked again at release, so turning it off in mid-press cancels a click that
  // had already begun.
  b->interactable = false;
  Release({270, 480});
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, ToggleFlipsOnClickAndTellsItsHandlers) {
  GameObject* g = Element("Sonido", {0, 0}, {200, 100});
  g->AddComponent<eng::Image>();
  auto* toggle = g->AddComponent<eng::Toggle>();
  auto* timbre = world.CreateObject("Cerebro")->AddComponent<Timbre>();
  eng::ToggleHandler h;
  h.call.target = timbre->gameObject();
  h.call.type = "Timbre";
  h.call.handler = "Cambio";
  // The written argument is a placeholder: passValue puts the toggle's new value in its stead. The
  // first tap shows it, since the handler hears true and not this false.
  h.call.args = {eng::Value(false)};
  h.passValue = true;
  toggle->onValueChanged = {h};
  std::vector<bool> heard;
  toggle->AddListener([&](bool on) { heard.push_back(on); });
  Tap({270, 480});
  Tap({270, 480});
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_EQ(timbre->valores, (std::vector<bool>{true, false}));
  toggle->SetIsOn(false);  // no change: nobody is told
  // Changes the state silently, so heard keeps its two entries from the taps while isOn() turns
  // true.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(UiTest, SliderValueStaysInRangeAndDrivesItsFill) {
  GameObject* g = Element("Progreso", {0, 0}, {600, 40});
  auto* slider = g->AddComponent<eng::Slider>();
  GameObject* fill = Element("Fill", {0, 0}, {0, 0}, g);
  auto* frt = fill->GetComponent<eng::RectTransform>();
  // With a zero sizeDelta the fill is exactly as large as the span between its anchors, so the
  // slider can size it by moving anchorMax.x alone.
  frt->anchorMin = Vec2(0, 0);
  frt->anchorMax = Vec2(1, 1);
  fill->AddComponent<eng::Image>();
  slider->fillRect = frt;
  EXPECT_EQ(slider->maxValue, 100);
  slider->SetValue(50);
  EXPECT_FLOAT_EQ(frt->anchorMax.x, 0.5f);
  eng::ScreenRect r;
  ASSERT_TRUE(eng::ScreenRectOf(fill, r));
  EXPECT_FLOAT_EQ(r.size().x, 150);  // half of 300 on screen
  slider->SetValue(150);
  EXPECT_EQ(slider->value(), 100);
  slider->SetValue(-3);
  EXPECT_EQ(slider->value(), 0);
  slider->wholeNumbers = true;
  // Whole numbers round to the nearest, so 33.6 becomes 34; cutting off the fraction would give
  // 33.
  slider->SetValue(33.6f);
  EXPECT_EQ(slider->value(), 34);
  // An empty range would make the normalized value 0 / 0; the slider reports 0 instead.
  slider->minValue = slider->maxValue = 10;
  slider->SetValue(10);
  EXPECT_EQ(slider->normalizedValue(), 0);
}

TEST_F(UiTest, ImageFillAmountIsKeptWithinZeroAndOne) {
  auto* img = Element("Circulo", {0, 0}, {100, 100})->AddComponent<eng::Image>();
  img->fillMethod = eng::FillMethod::Radial;
  img->SetFillAmount(1.3f);
  EXPECT_EQ(img->fillAmount(), 1.0f);
  img->SetFillAmount(-0.5f);
  EXPECT_EQ(img->fillAmount(), 0.0f);
  img->SetFillAmount(0.25f);
  EXPECT_EQ(img->fillAmount(), 0.25f);
  // Setting the colour through the base interface must change the same field that the image
  // exposes directly.
  eng::ColorTarget* target = img;
  target->SetColor(eng::Color(1, 0, 0, 1));
  EXPECT_EQ(img->color, eng::Color(1, 0, 0, 1));
}

// ---------------------------------------------------------------------------------------------
// Scene files

TEST_F(UiTest, UiFromASceneFile) {
  const auto root = std::filesystem::temp_directory_path() / "trimvale-ui-test";
  // Clears whatever an interrupted earlier run left behind, so only the files written below are
  // read.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "scenes");
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the store reads it.
  std::ofstream(root / "scenes/ui.json") << R"({"name": "UI", "objects": [
    {"name": "Cerebro", "components": [{"type": "Timbre"}]},
    {"name": "Hud", "components": [{"type": "Canvas", "sortOrder": 2}], "children": [
      {"name": "Circulo", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 200], "anchoredPosition": [0, -400]},
        {"type": "Image", "fillMethod": "Radial", "fillAmount": 0.5, "fillOrigin": 2, "color": "#ff8800"}]},
      {"name": "Precio", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1]},
        {"type": "Text", "text": "120 $", "fontSize": 64, "alignment": "UpperLeft"}]},
      {"name": "Start", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 160]},
        {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Cerebro", "call": "Timbre.Sonar"},
                                       {"target": "Cerebro", "call": "Timbre.Sumar", "args": [3]}]}]},
      {"name": "Switch", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [0, 400]},
        {"type": "Image"},
        {"type": "Toggle", "isOn": true, "onValueChanged": [{"target": "Cerebro", "call": "Timbre.Cambio"}]}]},
      {"name": "Barra", "components": [
        {"type": "Slider", "value": 250, "fillRect": "Hud/Barra/Fill"}],
       "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]}
    ]}]})";
  std::ofstream(root / "scenes/bad.json") << R"({"name": "B", "objects": [
    {"name": "X", "components": [{"type": "Image", "fillMethod": "Spiral"}]}]})";
  eng::ContentStore store(root);
  store.BuildSceneFile(world, "scenes/ui.json");

  auto* img = world.Find("Circulo", false)->GetComponent<eng::Image>();
  EXPECT_EQ(img->fillMethod, eng::FillMethod::Radial);
  EXPECT_EQ(img->fillAmount(), 0.5f);
  EXPECT_EQ(img->fillOrigin, 2);
  EXPECT_EQ(eng::ScreenCenterOf(img->gameObject()), Vec2(270, 480 - 200));
  auto* text = world.Find("Precio", false)->GetComponent<eng::Text>();
  EXPECT_EQ(text->alignment, eng::TextAnchor::UpperLeft);
  // The 250 in the file goes through the same clamp as SetValue, so it becomes 100 and the fill
  // below spans the full width. fillRect is a path to a child written after the slider itself.
  EXPECT_EQ(world.Find("Barra", false)->GetComponent<eng::Slider>()->value(), 100);
  EXPECT_FLOAT_EQ(world.Find("Fill", false)->GetComponent<eng::RectTransform>()->anchorMax.x, 1.0f);

  auto* timbre = world.Find("Cerebro", false)->GetComponent<Timbre>();
  Tap({270, 480});
  EXPECT_EQ(timbre->llamadas, 1);
  EXPECT_EQ(timbre->sumado, 3);
  // A toggle handler written without arguments gets the new value.
  Tap({270, 680});
  EXPECT_EQ(timbre->valores, std::vector<bool>{false});
  // An unknown enum name is reported as an error instead of falling back to a default fill method.
  EXPECT_THROW(store.BuildSceneFile(world, "scenes/bad.json"), eng::ContentError);
  std::filesystem::remove_all(root);
}

}  // namespace
