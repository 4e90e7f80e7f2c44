// The painting kit: strokes, the counters that follow them, previews, decals pressed onto
// meshes, and the percentage helpers the spray's progress uses.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/modules.h"
#include "engine/world.h"
#include "platform/paint.h"
#include "platform/render.h"

namespace {

using eng::ChangeCounter;
using eng::ChannelCounter;
using eng::Color;
using eng::DecalBrush;
using eng::PaintableTexture;
using eng::PaintChannel;
using eng::Rgba8;
using eng::Vec2;
using eng::Vec3;

// What the counters should say, counted the slow way from the texels.
struct Recount {
  int channel[4] = {0, 0, 0, 0};
  int changed = 0;
  int masked = 0;
};

Recount CountByHand(const PaintableTexture& t, float threshold, Rgba8 ref, float tolerance, eng::Vec4 rect) {
  Recount r;
  const auto px = t.pixels();
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const Rgba8 p = px[static_cast<size_t>(y) * t.width + x];
      const uint8_t v[4] = {p.r, p.g, p.b, p.a};
      for (int c = 0; c < 4; ++c) r.channel[c] += v[c] > threshold * 255.0f;
      const float u = (x + 0.5f) / t.width, w = (y + 0.5f) / t.height;
      if (u < rect.x || u > rect.z || w < rect.y || w > rect.w) continue;
      ++r.masked;
      const int d = std::max({std::abs(p.r - ref.r), std::abs(p.g - ref.g), std::abs(p.b - ref.b), std::abs(p.a - ref.a)});
      r.changed += d > tolerance * 255.0f;
    }
  return r;
}

class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::InstallEngineModules(world); }

  // A texture with both kinds of counter on one object.
  PaintableTexture* MakeTexture(int w, int h, Color base) {
    eng::GameObject* g = world.CreateObject("Cara");
    auto* t = g->AddComponent<PaintableTexture>();
    t->width = w;
    t->height = h;
    t->baseColor = base;
    channels = g->AddComponent<ChannelCounter>();
    changes = g->AddComponent<ChangeCounter>();
    return t;
  }

  // Counters take their first measure at the start of the next frame.
  void Settle() { world.Step(eng::kFixedStep); }

  eng::World world;
  ChannelCounter* channels = nullptr;
  ChangeCounter* changes = nullptr;
};

// Random strokes of every kind; after each one the counters must agree with a full recount.
struct StrokeCase {
  const char* name;
  unsigned seed;
  float threshold;
  float tolerance;
  eng::Vec4 mask;
  float maxSize;
};

class CounterAfterStrokes : public PaintTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(CounterAfterStrokes, MatchFullRecount) {
  const StrokeCase& c = GetParam();
  PaintableTexture* tex = MakeTexture(61, 47, Color(1, 1, 1, 1));
  channels->threshold = c.threshold;
  changes->reference = Color(1, 1, 1, 1);
  changes->tolerance = c.tolerance;
  changes->maskRect = c.mask;
  Settle();
  std::mt19937 rng(c.seed);
  std::uniform_real_distribution<float> u01(0.0f, 1.0f);
  // First measure before any stroke: from then on the counts follow the strokes.
  ASSERT_EQ(changes->count(), 0);
  ASSERT_EQ(channels->total(), 61 * 47);
  for (int i = 0; i < 60; ++i) {
    DecalBrush b;
    b.shape = u01(rng) < 0.5f ? eng::DecalShape::Circle : eng::DecalShape::Square;
    b.color = Color(u01(rng), u01(rng), u01(rng), u01(rng));
    if (i % 7 == 6) b.color = Color(1, 1, 1, 1);  // now and then paint back towards the reference
    b.size = Vec2(0.02f + u01(rng) * c.maxSize, 0.02f + u01(rng) * c.maxSize);
    b.hardness = u01(rng);
    b.opacity = 0.3f + 0.7f * u01(rng);
    b.angleDeg = u01(rng) * 360.0f;
    eng::StrokeOptions o;
    o.pressure = 0.5f + 0.5f * u01(rng);
    // Some strokes hang over the edge of the texture.
    eng::PaintDecalUv(*tex, Vec2(u01(rng) * 1.2f - 0.1f, u01(rng) * 1.2f - 0.1f), b, o);

    const Recount want = CountByHand(*tex, c.threshold, Rgba8{255, 255, 255, 255}, c.tolerance, c.mask);
    ASSERT_EQ(channels->countR(), want.channel[0]) << "stroke " << i;
    ASSERT_EQ(channels->countG(), want.channel[1]) << "stroke " << i;
    ASSERT_EQ(channels->countB(), want.channel[2]) << "stroke " << i;
    ASSERT_EQ(channels->countA(), want.channel[3]) << "stroke " << i;
    ASSERT_EQ(changes->count(), want.changed) << "stroke " << i;
    ASSERT_EQ(changes->total(), want.masked);
  }
  EXPECT_GT(changes->count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CounterAfterStrokes,
    ::testing::Values(StrokeCase{"WholeTexture", 1, 0.5f, 0.1f, {0, 0, 1, 1}, 0.3f},
                      StrokeCase{"MaskedCorner", 7, 0.2f, 0.0f, {0.25f, 0.1f, 0.8f, 0.6f}, 0.2f},
                      StrokeCase{"BigSoftStrokes", 42, 0.8f, 0.3f, {0, 0, 0.5f, 1}, 0.9f},
                      StrokeCase{"TinyStrokes", 99, 0.0f, 0.05f, {0, 0, 1, 1}, 0.03f}),
    [](const auto& info) { return std::string(info.param.name); });

// A first measure of random texels, at limits on and past the ends of the byte range: the
// counters count what a texel-by-texel count says (rows that are not a whole number of the
// counters' runs included).
struct LimitCase {
  const char* name;
  float threshold;
  float tolerance;
};
class CounterLimits : public PaintTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(CounterLimits, FirstMeasureMatchesACountByHand) {
  const LimitCase& c = GetParam();
  PaintableTexture* tex = MakeTexture(37, 23, Color(1, 1, 1, 1));
  channels->threshold = c.threshold;
  changes->reference = Color(0.5f, 0.2f, 0.9f, 1);
  changes->tolerance = c.tolerance;
  changes->maskRect = eng::Vec4(0.05f, 0.1f, 0.97f, 0.8f);
  std::mt19937 rng(5);
  std::vector<Rgba8> px(37 * 23);
  for (Rgba8& p : px) {
    const uint32_t v = rng();
    p = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
  }
  px[3] = {127, 128, 0, 255};  // either side of the half-way limit
  tex->SetPixels(px);
  Settle();
  const Recount want = CountByHand(*tex, c.threshold, eng::ToRgba8(changes->reference), c.tolerance, changes->maskRect);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(channels->Count(static_cast<PaintChannel>(k)), want.channel[k]) << k;
  EXPECT_EQ(changes->count(), want.changed);
  EXPECT_EQ(changes->total(), want.masked);
}

INSTANTIATE_TEST_SUITE_P(Table, CounterLimits,
                         ::testing::Values(LimitCase{"BelowZero", -0.1f, -0.1f}, LimitCase{"Zero", 0.0f, 0.0f},
                                           LimitCase{"HalfWay", 0.5f, 0.5f}, LimitCase{"OnAByte", 0.2f, 0.2f},
                                           LimitCase{"One", 1.0f, 1.0f}, LimitCase{"AboveOne", 1.5f, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The face mask's progress is created with its counter and reads the count at once: it must
// read 0 then, and set its goal from the mask's total on the first stroke.
TEST_F(PaintTest, CounterReadsZeroUntilItsFirstFrame) {
  PaintableTexture* tex = MakeTexture(100, 100, Color(0.9f, 0.7f, 0.6f, 1));
  changes->reference = Color(0.2f, 0.8f, 0.3f, 1);  // the mask's colour: nothing masked yet
  EXPECT_FALSE(changes->measured());
  EXPECT_EQ(changes->count(), 0);
  EXPECT_EQ(changes->total(), 0);
  EXPECT_EQ(channels->total(), 0);
  DecalBrush b;
  b.shape = eng::DecalShape::Square;
  b.size = Vec2(0.1f, 0.1f);
  b.hardness = 1;
  b.color = Color(0.2f, 0.8f, 0.3f, 1);
  eng::PaintDecalUv(*tex, Vec2(0.5f, 0.5f), b);  // painted before the first measure
  Settle();
  EXPECT_TRUE(changes->measured());
  EXPECT_EQ(changes->total(), 10000);
  EXPECT_EQ(changes->count(), 10000 - 100);
  // Switched off and on again, it measures afresh at the next frame.
  changes->gameObject()->SetActive(false);
  changes->gameObject()->SetActive(true);
  EXPECT_EQ(changes->count(), 0);
  changes->MeasureNow();
  EXPECT_EQ(changes->count(), 10000 - 100);
}

TEST_F(PaintTest, ChangeCounterReturnsToReferenceWhenPaintedBack) {
  PaintableTexture* tex = MakeTexture(40, 40, Color(0.9f, 0.7f, 0.6f, 1));
  changes->reference = Color(0.9f, 0.7f, 0.6f, 1);
  changes->tolerance = 0.02f;
  Settle();
  EXPECT_EQ(changes->total(), 1600);
  EXPECT_EQ(changes->count(), 0);
  DecalBrush b;
  b.shape = eng::DecalShape::Square;
  b.size = Vec2(0.5f, 0.5f);
  b.hardness = 1;
  b.color = Color(0.2f, 0.9f, 0.3f, 1);
  const int touched = eng::PaintDecalUv(*tex, Vec2(0.5f, 0.5f), b);
  EXPECT_EQ(touched, 400);
  EXPECT_EQ(changes->count(), 400);
  // The same square in the reference colour undoes it exactly.
  b.color = Color(0.9f, 0.7f, 0.6f, 1);
  eng::PaintDecalUv(*tex, Vec2(0.5f, 0.5f), b);
  EXPECT_EQ(changes->count(), 0);
}

TEST_F(PaintTest, SoftEdgeFadesAndHardCentreIsExact) {
  PaintableTexture* tex = MakeTexture(100, 100, Color(0, 0, 0, 1));
  DecalBrush b;
  b.size = Vec2(0.5f, 0.5f);
  b.hardness = 0.4f;
  b.color = Color(1, 0, 0, 1);
  eng::PaintDecalUv(*tex, Vec2(0.5f, 0.5f), b);
  EXPECT_EQ(tex->GetPixel(50, 50).r, 255);           // solid centre
  EXPECT_EQ(tex->GetPixel(50, 50).g, 0);
  const int edge = tex->GetPixel(50 + 22, 50).r;      // 0.88 of the radius: fading
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 255);
  EXPECT_EQ(tex->GetPixel(50 + 26, 50).r, 0);         // outside the circle
  EXPECT_EQ(tex->GetPixel(50 + 20, 50 + 20).r, 0);    // the square's corner is not the circle's
  const eng::TexelRect dirty = tex->TakeDirtyRect();
  EXPECT_LE(dirty.x0, 26);
  EXPECT_GE(dirty.x1, 75);
  EXPECT_TRUE(tex->TakeDirtyRect().empty());
}

TEST_F(PaintTest, PreviewShowsForOneFrameAndCountsNothing) {
  PaintableTexture* tex = MakeTexture(32, 32, Color(1, 1, 1, 1));
  changes->reference = Color(1, 1, 1, 1);
  Settle();
  ASSERT_EQ(changes->count(), 0);
  DecalBrush b;
  b.size = Vec2(0.5f, 0.5f);
  b.hardness = 1;
  b.color = Color(0, 0, 1, 1);
  eng::StrokeOptions preview;
  preview.preview = true;
  eng::PaintDecalUv(*tex, Vec2(0.5f, 0.5f), b, preview);
  EXPECT_TRUE(tex->hasPreview());
  EXPECT_EQ(tex->displayPixels()[16 * 32 + 16].b, 255);
  EXPECT_EQ(tex->displayPixels()[16 * 32 + 16].r, 0);
  EXPECT_EQ(tex->GetPixel(16, 16).r, 255);  // the painted texels are untouched
  EXPECT_EQ(changes->count(), 0);
  world.Step(eng::kFixedStep);
  EXPECT_FALSE(tex->hasPreview());
  EXPECT_EQ(tex->displayPixels()[16 * 32 + 16].r, 255);
  EXPECT_FALSE(tex->TakeDirtyRect().empty());  // the renderer uploads the picture without it
}

TEST_F(PaintTest, FillAndResizeCountAfresh) {
  PaintableTexture* tex = MakeTexture(10, 10, Color(0, 0, 0, 1));
  Settle();
  EXPECT_EQ(channels->countR(), 0);
  tex->Fill(Color(1, 0, 0, 1));
  EXPECT_EQ(channels->countR(), 100);
  tex->width = 20;  // a new size takes effect when the texels are next used
  EXPECT_EQ(channels->total(), 200);
  EXPECT_EQ(channels->countR(), 0);
}

TEST_F(PaintTest, CountersSumOverAListOrTheWholeScene) {
  PaintableTexture* a = MakeTexture(10, 10, Color(1, 0, 0, 1));
  ChannelCounter* ca = channels;
  PaintableTexture* b = MakeTexture(20, 10, Color(0, 1, 0, 1));
  ChannelCounter* cb = channels;
  (void)a;
  (void)b;
  Settle();
  std::vector<ChannelCounter*> list{ca, cb};
  EXPECT_EQ(eng::TotalTexels(list), 300);
  EXPECT_EQ(eng::ChannelTexels(list, PaintChannel::Red), 100);
  EXPECT_EQ(eng::ChannelTexels(list, PaintChannel::Green), 200);
  EXPECT_EQ(eng::ChannelTexels(list, PaintChannel::Alpha), 300);
  EXPECT_EQ(eng::ChannelCounter::All().size(), 2u);
  EXPECT_EQ(eng::TotalTexels(eng::ChannelCounter::All()), 300);
  cb->gameObject()->SetActive(false);
  EXPECT_EQ(eng::ChannelCounter::All().size(), 1u);
  EXPECT_EQ(eng::TotalTexels({}), 0);
}

TEST_F(PaintTest, CounterOnAnotherObjectFollowsItsTexture) {
  PaintableTexture* tex = MakeTexture(16, 16, Color(0, 0, 0, 0));
  auto* remote = world.CreateObject("Progreso")->AddComponent<ChannelCounter>();
  remote->paintable = tex;
  Settle();
  EXPECT_EQ(remote->countA(), 0);
  DecalBrush b;
  b.shape = eng::DecalShape::Square;
  b.size = Vec2(0.25f, 0.25f);
  b.hardness = 1;
  b.color = Color(0, 0, 0, 1);
  eng::PaintDecalUv(*tex, Vec2(0.5f, 0.5f), b);
  EXPECT_EQ(remote->countA(), 16);
  // Destroying the texture leaves the counter with nothing to count, not with a dangling one.
  world.Destroy(tex);
  world.Step(eng::kFixedStep);
  EXPECT_EQ(remote->total(), 0);
}

// A decal pressed onto a mesh paints the texels of the surface it covers, and only the side
// that faces it.
TEST_F(PaintTest, DecalAtWorldPointPaintsTheFacingSurfaceOnly) {
  eng::GameObject* head = world.CreateObject("Cabeza");
  auto* r = head->AddComponent<eng::MeshRenderer>();
  r->primitive = eng::PrimitiveType::Sphere;
  head->transform()->SetLocalScale(Vec3(2.0f));  // radius 1
  auto* tex = head->AddComponent<PaintableTexture>();
  tex->width = 128;
  tex->height = 64;
  tex->baseColor = Color(1, 1, 1, 1);
  auto* counter = head->AddComponent<ChannelCounter>();
  counter->threshold = 0.5f;
  Settle();
  ASSERT_EQ(counter->countG(), 128 * 64);

  // Pressed in from the front (-Z side), straight along +Z onto the sphere.
  DecalBrush b;
  b.size = Vec2(0.6f, 0.6f);
  b.depth = 5.0f;  // deep enough to reach through the whole head, were it not for the facing test
  b.hardness = 1;
  b.color = Color(1, 0, 0, 1);
  const int touched = eng::PaintDecalAt(Vec3(0, 0, -1), eng::Quat(1, 0, 0, 0), b);
  EXPECT_GT(touched, 50);
  // Every touched texel lost its green; the counter saw each of them.
  EXPECT_EQ(counter->countG(), 128 * 64 - touched);
  const Recount want = CountByHand(*tex, 0.5f, Rgba8{}, 0, {0, 0, 1, 1});
  EXPECT_EQ(counter->countG(), want.channel[1]);
  // The front of the sphere is painted; the back (where the uv seam lies) is not.
  int front = 0, back = 0;
  const auto& mesh = *r->mesh();
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vec2 uv = mesh.uvs[i];
    const int x = std::min(127, static_cast<int>(uv.x * 128)), y = std::min(63, static_cast<int>(uv.y * 64));
    const bool red = tex->GetPixel(x, y).g < 128;
    if (mesh.positions[i].z < -0.45f && std::abs(mesh.positions[i].x) < 0.05f && std::abs(mesh.positions[i].y) < 0.05f)
      front += red;
    if (mesh.positions[i].z > 0.3f) back += red;
  }
  EXPECT_GT(front, 0);
  EXPECT_EQ(back, 0);

  // A layer outside the mask, or a point far away, paints nothing.
  head->layer = 16;
  EXPECT_EQ(eng::PaintDecalAt(Vec3(0, 0, -1), eng::Quat(1, 0, 0, 0), b, {}, 1u << 19), 0);
  EXPECT_EQ(eng::PaintDecalAt(Vec3(0, 10, -1), eng::Quat(1, 0, 0, 0), b), 0);
}

TEST_F(PaintTest, DecalPainterComponentPaintsThroughItsBrush) {
  eng::GameObject* quad = world.CreateObject("Pantalla");
  quad->AddComponent<eng::MeshRenderer>()->primitive = eng::PrimitiveType::Quad;  // faces -Z
  auto* tex = quad->AddComponent<PaintableTexture>();
  tex->width = tex->height = 20;
  tex->baseColor = Color(0, 0, 0, 1);
  auto* painter = world.CreateObject("Aplicador")->AddComponent<eng::DecalPainter>();
  painter->brush.shape = eng::DecalShape::Square;
  painter->brush.size = Vec2(0.5f, 0.5f);
  painter->brush.hardness = 1;
  painter->brush.color = Color(0, 0, 1, 1);
  // Half pressure moves every texel half way.
  const int n = painter->PaintAt(Vec3(0, 0, 0), eng::Quat(1, 0, 0, 0), false, 0, 0.5f, 0);
  EXPECT_EQ(n, 100);
  EXPECT_EQ(tex->GetPixel(10, 10).b, 128);
  // A surface seen from behind is left alone.
  const eng::Quat fromBehind = glm::angleAxis(glm::pi<float>(), Vec3(0, 1, 0));
  EXPECT_EQ(painter->PaintAt(Vec3(0, 0, 0), fromBehind, false, 0, 1, 0), 0);
}

TEST(PaintArithmetic, SafeDivideAndPercentages) {
  EXPECT_EQ(eng::SafeDivide(3, 0), 0.0f);
  EXPECT_FLOAT_EQ(eng::SafeDivide(3, 4), 0.75f);
  struct Case {
    float ratio;
    int decimals;
    float want;
  };
  const Case cases[] = {
      {0.38f, 0, 38},         {0.379f, 0, 37},     {38.0f / 100.0f, 0, 38}, {0.1234567f, 2, 12.34f},
      {0.5f, 3, 50},          {1.5f, 0, 100},      {-0.2f, 0, 0},           {0.0f, 2, 0},
      {std::nanf(""), 0, 0},  {0.999999f, 0, 99},  {1.0f, 1, 100},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(eng::RatioToPercentage(c.ratio, c.decimals), c.want) << c.ratio << " / " << c.decimals;
  // The spray's goal: 38 % of the counted texels at the default goal of 40 reports 95.
  const float percent = eng::RatioToPercentage(eng::SafeDivide(380, 1000), 0);
  EXPECT_EQ(static_cast<int>(percent) * 100 / 40, 95);
  EXPECT_EQ(static_cast<int>(eng::RatioToPercentage(eng::SafeDivide(379, 1000), 0)) * 100 / 40, 92);
}

}  // namespace
