// What BuildDrawList makes of a world: renderers grouped for instancing, only what is shown,
// painted textures with their changed rectangle, and the interface in drawing order with its
// looks (a button that cannot be pressed is drawn dimmed).
#include <gtest/gtest.h>

#include "engine/input_state.h"
#include "engine/modules.h"
#include "engine/register_engine.h"
#include "engine/render/draw_list.h"
#include "engine/world.h"
#include "platform/paint.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace eng {
namespace {

// Builds small worlds by hand, steps them once and checks the fields of the resulting DrawList, so
// no window or GL context is needed. The fixture gives each test a fresh world, with component
// types registered and modules installed before the first object is created. Objects are set up
// before the step, and BuildDrawList then reads the world. Some tests change something afterwards
// and build again without stepping, to compare the two lists.
class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineComponents();
    InstallEngineModules(world);
  }
  MeshRenderer* Renderer(const char* name, PrimitiveType p, Color c) {
    auto* r = world.CreateObject(name)->AddComponent<MeshRenderer>();
    r->primitive = p;
    r->material.color = c;
    return r;
  }
  World world;
};

// The numbers tell the failures apart: 2000 capsules and one sphere make 2001 instances in two
// batches. If the disabled capsule leaked in, it would join the hair batch and only the instance
// count would rise; the inactive cube would add a third batch.
TEST_F(DrawListTest, ThousandsOfHairsOfOneMeshAreOneBatch) {
  for (int i = 0; i < 2000; ++i) Renderer("hair", PrimitiveType::Capsule, {0.3f, 0.2f, 0.1f, 1});
  Renderer("head", PrimitiveType::Sphere, {1, 0.8f, 0.7f, 1});
  Renderer("cut", PrimitiveType::Capsule, {0.3f, 0.2f, 0.1f, 1})->SetEnabled(false);
  auto* gone = Renderer("gone", PrimitiveType::Cube, {1, 1, 1, 1});
  // Hides the renderer through its object, while the capsule above is hidden through the
  // component's own switch. Both ways must keep it out of the list.
  gone->gameObject()->SetActive(false);
  world.Step(eng::kFixedStep);

  const DrawList list = BuildDrawList(world);
  ASSERT_EQ(list.batches.size(), 2u) << "one batch per mesh and material look";
  EXPECT_EQ(list.instanceCount(), 2001u) << "disabled and inactive renderers are not drawn";
  EXPECT_TRUE(list.hasCamera);
}

TEST_F(DrawListTest, APaintedTextureCarriesOnlyWhatChangedSinceTheLastFrame) {
  auto* r = Renderer("face", PrimitiveType::Quad, {1, 1, 1, 1});
  auto* tex = r->gameObject()->AddComponent<PaintableTexture>();
  tex->width = 64;
  tex->height = 32;
  r->material.paintTexture = tex;
  world.Step(eng::kFixedStep);

  DrawList first = BuildDrawList(world);
  ASSERT_EQ(first.batches.size(), 1u);
  // A reference into `first`, which has to stay alive until the key is compared with the second
  // list's.
  const TextureRef& t = first.batches[0].texture;
  ASSERT_TRUE(t);
  EXPECT_EQ(t.width, 64);
  EXPECT_EQ(t.height, 32);

  // A stroke over a 4 x 3 patch.
  Rgba8* px = tex->MutablePixels(false);
  std::vector<uint32_t> touched;
  TexelRect rect;
  // Covers columns 20 to 23 and rows 10 to 12, twelve texels in all. Texels are indexed row by
  // row, so (20, 10) is 10 * 64 + 20 = 660; the 64 must match the width set above.
  for (int y = 10; y < 13; ++y)
    for (int x = 20; x < 24; ++x) {
      px[y * 64 + x] = {255, 0, 0, 255};
      touched.push_back(static_cast<uint32_t>(y * 64 + x));
      rect.Add(x, y);
    }
  tex->CommitStroke(touched, rect, false);
  const DrawList second = BuildDrawList(world);
  const IntRect d = second.batches[0].texture.dirty;
  // The far edges are exclusive: the last texel added is (23, 12), which gives x1 = 24 and y1 =
  // 13.
  EXPECT_EQ(d.x0, 20);
  EXPECT_EQ(d.y0, 10);
  EXPECT_EQ(d.x1, 24);
  EXPECT_EQ(d.y1, 13);
  EXPECT_EQ(second.batches[0].texture.key, t.key) << "the same texture keeps its cache key";
  // Building a list uses up the changed rectangle, so this third build finds it empty. An extra
  // build between the stroke and `second` would take the rectangle away from the checks above.
  EXPECT_TRUE(BuildDrawList(world).batches[0].texture.dirty.empty()) << "nothing new to upload";
}

TEST_F(DrawListTest, TheInterfaceIsListedInDrawingOrderWithItsLooks) {
  GameObject* canvasObj = world.CreateObject("Canvas");
  canvasObj->AddComponent<Canvas>();
  // Makes a child of the canvas, placed by its offset from the canvas centre. The checks below
  // index the list by creation order: Play, Locked, Price.
  auto element = [&](const char* name, Vec2 pos, Vec2 size) {
    GameObject* g = world.CreateObject(name, canvasObj->transform());
    auto* rt = g->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return g;
  };
  GameObject* ok = element("Play", {0, -600}, {600, 200});
  ok->AddComponent<Image>()->color = {1, 0.6f, 0.3f, 1};
  ok->AddComponent<Button>();
  GameObject* locked = element("Locked", {0, -300}, {600, 200});
  locked->AddComponent<Image>()->color = {1, 0.6f, 0.3f, 1};
  locked->AddComponent<Button>()->interactable = false;
  GameObject* label = element("Price", {0, 600}, {800, 200});
  auto* text = label->AddComponent<Text>();
  text->text = "120 $";
  text->fontSize = 100;
  world.Step(eng::kFixedStep);

  const DrawList list = BuildDrawList(world);  // a 1080 x 1920 screen unless told otherwise
  ASSERT_EQ(list.ui.size(), 3u);
  EXPECT_EQ(list.ui[0].look, UiLook::Button);
  EXPECT_EQ(list.ui[1].look, UiLook::ButtonDisabled);
  EXPECT_EQ(list.ui[2].kind, UiDraw::Text);
  EXPECT_EQ(list.ui[2].text, "120 $");
  // At the reference size an element sits where it was authored: the centre plus its position.
  EXPECT_NEAR(list.ui[0].rect.center().x, 540, 0.5f);
  // Screen y counts up from the bottom, so an offset of -600 from the middle of a 1920 high screen
  // lands at 360.
  EXPECT_NEAR(list.ui[0].rect.center().y, 960 - 600, 0.5f);
  EXPECT_NEAR(list.ui[0].rect.w, 600, 0.5f);

  // On a half-size screen everything, text included, is half the size.
  world.GetModule<InputState>()->SetScreenSize(540, 960);
  // No step is needed after the resize. 540 / 1080 gives a scale of 0.5, so the 600 wide button
  // becomes 300 and the font size 100 becomes 50.
  const DrawList half = BuildDrawList(world);
  ASSERT_EQ(half.ui.size(), 3u);
  EXPECT_NEAR(half.ui[0].rect.w, 300, 0.5f);
  EXPECT_NEAR(half.ui[2].fontSize, 50, 0.01f);
}

TEST_F(DrawListTest, AWorldSpaceCanvasIsDrawnInTheSceneNotOverIt) {
  GameObject* canvasObj = world.CreateObject("Bubble");
  canvasObj->transform()->SetPosition({0, 2, 0});
  canvasObj->transform()->SetLocalScale(Vec3(0.01f));
  canvasObj->AddComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
  GameObject* panel = world.CreateObject("Panel", canvasObj->transform());
  panel->AddComponent<RectTransform>()->sizeDelta = {200, 100};
  panel->AddComponent<Image>()->color = {1, 1, 1, 1};
  // An image and a text on one object become two sprites, the shape first and the label after it.
  panel->AddComponent<Text>()->text = "50 $";
  world.Step(eng::kFixedStep);

  const DrawList list = BuildDrawList(world);
  EXPECT_TRUE(list.ui.empty());
  ASSERT_EQ(list.sprites.size(), 2u);
  EXPECT_TRUE(list.sprites[0].showShape);
  EXPECT_FALSE(list.sprites[1].showShape);
  EXPECT_EQ(list.sprites[1].label, "50 $");
  // The panel's centre is at the canvas object's position, its size in the canvas's units.
  const Vec3 centre(list.sprites[0].model * Vec4(0, 0, 0, 1));
  EXPECT_NEAR(centre.y, 2.0f, 1e-4f);
  // The sprite's size stays in canvas units, here 200, and the canvas scale of 0.01 turns it into
  // 2 world units.
  EXPECT_NEAR(list.sprites[0].size.x * 0.01f, 2.0f, 1e-3f);
}

TEST_F(DrawListTest, BlendShapesParticlesAndBeamsReachTheList) {
  auto* mask = world.CreateObject("mascara")->AddComponent<SkinnedMeshRenderer>();
  mask->primitive = PrimitiveType::Sphere;
  ASSERT_TRUE(mask->GenerateTargets({"shrink"}));
  mask->SetBlendShapeWeight(0, 0);
  auto* burst = world.CreateObject("pelos")->AddComponent<ParticleSystem>();
  burst->Stop(true);  // it started on creation, before these settings
  // Twelve particles at once, no steady emission and a five second life: after one step exactly
  // twelve are alive, which the billboard count relies on.
  burst->burst = 12;
  burst->emissionRate = 0;
  burst->startLifetime = 5;
  burst->Play();
  auto* beam = world.CreateObject("spray")->AddComponent<LineRenderer>();
  beam->positions = {Vec3(0), Vec3(0, 1, 0), Vec3(1, 1, 0)};
  world.Step(eng::kFixedStep);

  const DrawList before = BuildDrawList(world);
  ASSERT_EQ(before.batches.size(), 1u);
  const MeshRef shape0 = before.batches[0].mesh;
  // Copied by value, because the data behind the mesh pointer may be rewritten when the shape
  // changes under the same key.
  const Vec3 p0 = shape0.data->positions[0];
  EXPECT_EQ(before.billboards.size(), 12u);
  EXPECT_EQ(before.lines.size(), 2u) << "three points make two segments";

  mask->SetBlendShapeWeight(0, 100);
  const DrawList after = BuildDrawList(world);
  const MeshRef shape1 = after.batches[0].mesh;
  EXPECT_EQ(shape1.key, shape0.key) << "the same mesh in the cache";
  EXPECT_NE(shape1.version, shape0.version) << "re-shaped: the renderer must upload it again";
  EXPECT_GT(glm::length(p0 - shape1.data->positions[0]), 0.1f) << "the vertices did not move";
}

}  // namespace
}  // namespace eng
