// Uv strokes against a plain one-texel painter kept here: the painting kit works several texels
// at a time and skips the texels its shape cannot reach, and must still lay exactly the bytes
// and touch exactly the texels that visiting every texel of the stroke's box one by one gives.
// Thousands of random strokes, on textures of odd sizes, with soft and hard edges, turned and
// stretched shapes, speckle, priorities, previews and strokes running over the edges. The
// counters are checked against a fresh measure after every batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/modules.h"
#include "engine/world.h"
#include "platform/paint.h"

namespace {

using eng::Color;
using eng::DecalBrush;
using eng::DecalShape;
using eng::Rgba8;
using eng::StrokeOptions;
using eng::Vec2;

struct Dice {
  uint32_t s;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / 16777216.0f;
  }
};

// ---- the one-texel painter

float Strength(DecalShape shape, float nx, float ny, float hardness) {
  const float d = shape == DecalShape::Circle ? std::sqrt(nx * nx + ny * ny) : std::max(std::fabs(nx), std::fabs(ny));
  if (d >= 1.0f) return 0.0f;
  const float h = std::clamp(hardness, 0.0f, 1.0f);
  if (d <= h) return 1.0f;
  const float s = (1.0f - d) / (1.0f - h);
  return s * s * (3.0f - 2.0f * s);
}

float Grain(int seed, float nx, float ny) {
  if (seed == 0) return 1.0f;
  constexpr int kCells = 12;
  const int cx = std::clamp(static_cast<int>((nx + 1.0f) * 0.5f * kCells), 0, kCells - 1);
  const int cy = std::clamp(static_cast<int>((ny + 1.0f) * 0.5f * kCells), 0, kCells - 1);
  uint32_t h = static_cast<uint32_t>(seed) * 0x9E3779B1u ^ static_cast<uint32_t>(cx * kCells + cy) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

uint8_t Mix(uint8_t dst, uint8_t src, float k) {
  const float v = static_cast<float>(dst) + (static_cast<float>(src) - static_cast<float>(dst)) * k;
  return static_cast<uint8_t>(static_cast<int>(v + 0.5f));
}

Rgba8 Blend(Rgba8 dst, Rgba8 src, float k) {
  if (k >= 1.0f) return src;
  return {Mix(dst.r, src.r, k), Mix(dst.g, src.g, k), Mix(dst.b, src.b, k), Mix(dst.a, src.a, k)};
}

struct Canvas {
  int w = 0, h = 0;
  std::vector<Rgba8> px, shown;
  std::vector<int32_t> priority;
  bool previewing = false;
};

// Every texel of the stroke's box, each decided on its own.
int PaintByHand(Canvas& c, Vec2 uv, const DecalBrush& brush, const StrokeOptions& o) {
  const float strength = std::clamp(brush.opacity, 0.0f, 1.0f) * std::clamp(o.pressure, 0.0f, 1.0f);
  const float hx = brush.size.x * c.w * 0.5f, hy = brush.size.y * c.h * 0.5f;
  // A preview stroke starts the frame's preview even when it paints nothing.
  if (o.preview && !c.previewing) {
    c.shown = c.px;
    c.previewing = true;
  }
  if (!(strength > 0.0f) || hx <= 0 || hy <= 0) return 0;
  const Rgba8 color = eng::ToRgba8(brush.color);
  const float cx = uv.x * c.w, cy = uv.y * c.h;
  const float a = brush.angleDeg * eng::kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
  const float ex = std::fabs(ca) * hx + std::fabs(sa) * hy;
  const float ey = std::fabs(sa) * hx + std::fabs(ca) * hy;
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - ex - 0.5f)));
  const int x1 = std::min(c.w - 1, static_cast<int>(std::ceil(cx + ex)));
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - ey - 0.5f)));
  const int y1 = std::min(c.h - 1, static_cast<int>(std::ceil(cy + ey)));
  int touched = 0;
  for (int y = y0; y <= y1; ++y) {
    const float dy = y + 0.5f - cy;
    for (int x = x0; x <= x1; ++x) {
      const float dx = x + 0.5f - cx;
      const float lx = ca * dx + sa * dy, ly = -sa * dx + ca * dy;
      const float nx = lx / hx, ny = ly / hy;
      const float k = Strength(brush.shape, nx, ny, brush.hardness) * strength * Grain(o.seed, nx, ny);
      if (k <= 0.0f) continue;
      const size_t i = static_cast<size_t>(y) * c.w + x;
      if (c.priority[i] > o.priority) continue;
      if (o.preview) {
        c.shown[i] = Blend(c.shown[i], color, k);
      } else {
        c.priority[i] = o.priority;
        c.px[i] = Blend(c.px[i], color, k);
        if (c.previewing) c.shown[i] = c.px[i];
      }
      ++touched;
    }
  }
  return touched;
}

struct Size {
  int w, h;
  uint32_t seed;
};

class PaintAgainstOneTexel : public ::testing::TestWithParam<Size> {};

TEST_P(PaintAgainstOneTexel, LaysTheSameBytesAndTouchesTheSameTexels) {
  const Size size = GetParam();
  eng::World world;
  eng::InstallEngineModules(world);
  eng::GameObject* g = world.CreateObject("Lienzo");
  auto* tex = g->AddComponent<eng::PaintableTexture>();
  tex->width = size.w;
  tex->height = size.h;
  tex->baseColor = Color(0.3f, 0.6f, 0.45f, 1);
  auto* channels = g->AddComponent<eng::ChannelCounter>();
  auto* changes = g->AddComponent<eng::ChangeCounter>();
  changes->reference = tex->baseColor;
  changes->tolerance = 0.05f;
  changes->maskRect = eng::Vec4(0.05f, 0.1f, 0.9f, 0.95f);
  world.Step(eng::kFixedStep);

  Canvas c;
  c.w = size.w;
  c.h = size.h;
  c.px.assign(tex->pixels().begin(), tex->pixels().end());
  c.priority.assign(c.px.size(), INT32_MIN);

  Dice d{size.seed};
  for (int i = 0; i < 1500; ++i) {
    DecalBrush b;
    b.shape = d.Next() < 0.6f ? DecalShape::Circle : DecalShape::Square;
    b.color = Color(d.Next(), d.Next(), d.Next(), d.Next());
    // Mostly small strokes, some tiny (a texel or two), some wider than the texture.
    const float r = d.Next();
    const float base = r < 0.1f ? 0.004f : r < 0.9f ? 0.03f + 0.25f * d.Next() : 0.8f + d.Next();
    b.size = Vec2(base, base * (0.4f + 1.2f * d.Next()));
    const float hard = d.Next();
    b.hardness = hard < 0.15f ? 0.0f : hard > 0.9f ? 1.0f : d.Next();
    b.opacity = d.Next() < 0.3f ? 1.0f : 0.1f + 0.9f * d.Next();
    b.angleDeg = d.Next() < 0.3f ? 0.0f : 360.0f * d.Next();
    StrokeOptions o;
    o.pressure = d.Next() < 0.5f ? 1.0f : d.Next();
    o.priority = static_cast<int>(d.Next() * 3.0f) - 1;
    o.seed = i % 4 == 0 ? static_cast<int>(d.Next() * 5000.0f) + 1 : 0;
    o.preview = i % 13 == 12;
    const Vec2 uv(d.Next() * 1.4f - 0.2f, d.Next() * 1.4f - 0.2f);

    const int expected = PaintByHand(c, uv, b, o);
    const int got = eng::PaintDecalUv(*tex, uv, b, o);
    ASSERT_EQ(got, expected) << "stroke " << i;
    if (o.preview) {
      ASSERT_TRUE(std::equal(c.shown.begin(), c.shown.end(), tex->displayPixels())) << "preview of stroke " << i;
    }
    if (i % 50 == 49) {
      ASSERT_TRUE(std::equal(c.px.begin(), c.px.end(), tex->pixels().begin())) << "after stroke " << i;
      const int green = channels->countG(), alpha = channels->countA(), changed = changes->count();
      channels->Remeasure();
      changes->Remeasure();
      ASSERT_EQ(channels->countG(), green) << "after stroke " << i;
      ASSERT_EQ(channels->countA(), alpha) << "after stroke " << i;
      ASSERT_EQ(changes->count(), changed) << "after stroke " << i;
    }
    if (i % 40 == 39) {
      // A new frame drops the previews.
      world.Step(eng::kFixedStep);
      c.previewing = false;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PaintAgainstOneTexel,
                         ::testing::Values(Size{64, 64, 1}, Size{97, 61, 2}, Size{33, 130, 3}, Size{5, 7, 4},
                                           Size{256, 255, 5}),
                         [](const ::testing::TestParamInfo<Size>& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
