// Strokes against a plain one-texel painter kept here: the painting kit works several texels at
// a time and skips the texels its shape cannot reach, and must still lay exactly the bytes and
// touch exactly the texels that visiting every texel one by one gives (the stroke's box in uv;
// every triangle's box, in the mesh's order, at a world point). Thousands of random strokes, on
// textures of odd sizes, with soft and hard edges, turned and stretched shapes, speckle,
// priorities, previews and strokes running over the edges. The counters are checked against a
// fresh measure after every batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/modules.h"
#include "engine/world.h"
#include "platform/paint.h"
#include "platform/render.h"
#include "tests/support/dado.h"

namespace {

using eng::Color;
using eng::DecalBrush;
using eng::DecalShape;
using eng::Rgba8;
using eng::StrokeOptions;
using eng::Vec2;

using test_support::Dice;

// ---- the one-texel painter

float Strength(DecalShape shape, float nx, float ny, float hardness) {
  // The shape's edge lies at distance 1. The point (0.6, 0.8) is on the circle's edge, at 1.0, but
  // still inside the square, at 0.8.
  const float d = shape == DecalShape::Circle ? std::sqrt(nx * nx + ny * ny) : std::max(std::fabs(nx), std::fabs(ny));
  if (d >= 1.0f) return 0.0f;
  const float h = std::clamp(hardness, 0.0f, 1.0f);
  // With hardness 1 every remaining distance returns here, which keeps the division below from
  // meeting 1 - h = 0.
  if (d <= h) return 1.0f;
  // Fades smoothly from 1 at the hard core to 0 at the edge. With h = 0.4, distance 0.7 gives s =
  // 0.5 and strength 0.5; distance 0.85 gives s = 0.25 and about 0.156.
  const float s = (1.0f - d) / (1.0f - h);
  return s * s * (3.0f - 2.0f * s);
}

// Speckle as a 12 by 12 grid laid over the brush: texels in the same cell share one factor from 0
// to 1, fixed by seed and cell alone. The grid follows the brush as it turns and stretches.
float Grain(int seed, float nx, float ny) {
  if (seed == 0) return 1.0f;
  constexpr int kCells = 12;
  // The clamp matters because callers also ask for points outside the shape, and because nx = 1
  // would otherwise land in cell 12, one past the last.
  const int cx = std::clamp(static_cast<int>((nx + 1.0f) * 0.5f * kCells), 0, kCells - 1);
  const int cy = std::clamp(static_cast<int>((ny + 1.0f) * 0.5f * kCells), 0, kCells - 1);
  // Unsigned arithmetic, so overflow wraps as intended. The mixing must match the kit's bit for
  // bit: another factor changes bytes, and a factor of 0 leaves the texel untouched and uncounted.
  uint32_t h = static_cast<uint32_t>(seed) * 0x9E3779B1u ^ static_cast<uint32_t>(cx * kCells + cy) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// Adding 0.5 before the cut rounds to the nearest byte: from 0 to 255 at k = 0.5 gives 127.5, then
// 128. With k from 0 to 1 the result stays within a byte.
uint8_t Mix(uint8_t dst, uint8_t src, float k) {
  const float v = static_cast<float>(dst) + (static_cast<float>(src) - static_cast<float>(dst)) * k;
  return static_cast<uint8_t>(static_cast<int>(v + 0.5f));
}

Rgba8 Blend(Rgba8 dst, Rgba8 src, float k) {
  // Full strength copies the colour outright, with no float arithmetic in between.
  if (k >= 1.0f) return src;
  return {Mix(dst.r, src.r, k), Mix(dst.g, src.g, k), Mix(dst.b, src.b, k), Mix(dst.a, src.a, k)};
}

// The reference's own state: px holds the lasting paint, and shown is a copy with previews on top
// that means something only while previewing is true. The test must size px and priority to w * h
// before the first stroke.
struct Canvas {
  int w = 0, h = 0;
  std::vector<Rgba8> px, shown;
  std::vector<int32_t> priority;
  bool previewing = false;
};

// A preview stroke starts the frame's preview even when it paints nothing.
void StartPreview(Canvas& c, const StrokeOptions& o) {
  // Only the first preview of a frame copies the lasting texels; later ones add to what is already
  // shown.
  if (o.preview && !c.previewing) {
    c.shown = c.px;
    c.previewing = true;
  }
}

// One texel by k, under paint of a higher priority; false: left as it was.
bool PutTexel(Canvas& c, size_t i, const StrokeOptions& o, Rgba8 color, float k) {
  // Equal priority may paint over; only a strictly higher one shields the texel. Previews obey
  // this too, but do not raise the priority themselves.
  if (c.priority[i] > o.priority) return false;
  if (o.preview) {
    c.shown[i] = Blend(c.shown[i], color, k);
  } else {
    c.priority[i] = o.priority;
    c.px[i] = Blend(c.px[i], color, k);
    // Lasting paint replaces the preview at this texel: shown takes the new lasting value, not a
    // blend over the previewed one.
    if (c.previewing) c.shown[i] = c.px[i];
  }
  return true;
}

// Every texel of the stroke's box, each decided on its own.
int PaintByHand(Canvas& c, Vec2 uv, const DecalBrush& brush, const StrokeOptions& o) {
  const float strength = std::clamp(brush.opacity, 0.0f, 1.0f) * std::clamp(o.pressure, 0.0f, 1.0f);
  // Half the brush in texels, each axis by its own side of the texture: a width of 0.5 on 97
  // texels gives hx = 24.25.
  const float hx = brush.size.x * c.w * 0.5f, hy = brush.size.y * c.h * 0.5f;
  StartPreview(c, o);
  // Written as a negation so that a NaN strength also stops here. The size test guards the
  // divisions by hx and hy.
  if (!(strength > 0.0f) || hx <= 0 || hy <= 0) return 0;
  const Rgba8 color = eng::ToRgba8(brush.color);
  const float cx = uv.x * c.w, cy = uv.y * c.h;
  const float a = brush.angleDeg * eng::kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
  // Half extents of the upright box round the turned brush: with hx = 10 and hy = 4, a quarter
  // turn gives ex = 4 and ey = 10.
  const float ex = std::fabs(ca) * hx + std::fabs(sa) * hy;
  const float ey = std::fabs(sa) * hx + std::fabs(ca) * hy;
  // Generous on purpose, as Strength returns 0 outside the shape: centre 10 and extent 3 visit
  // texels 6 to 13, though only 7 to 12 have centres within reach. A box wholly off the texture
  // ends before it starts, and the loops do nothing.
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - ex - 0.5f)));
  const int x1 = std::min(c.w - 1, static_cast<int>(std::ceil(cx + ex)));
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - ey - 0.5f)));
  const int y1 = std::min(c.h - 1, static_cast<int>(std::ceil(cy + ey)));
  int touched = 0;
  for (int y = y0; y <= y1; ++y) {
    const float dy = y + 0.5f - cy;
    for (int x = x0; x <= x1; ++x) {
      const float dx = x + 0.5f - cx;
      // Turns the offset back by the brush's angle, into the brush's own axes, where the shape's
      // edge is at 1 after dividing by the half sizes.
      const float lx = ca * dx + sa * dy, ly = -sa * dx + ca * dy;
      const float nx = lx / hx, ny = ly / hy;
      // The factors are multiplied in a fixed order, since float rounding depends on it and can
      // decide a byte.
      const float k = Strength(brush.shape, nx, ny, brush.hardness) * strength * Grain(o.seed, nx, ny);
      if (k <= 0.0f) continue;
      const size_t i = static_cast<size_t>(y) * c.w + x;
      // Counts texels the stroke was allowed to paint, even where the blend leaves the same bytes;
      // those shielded by priority are not counted.
      if (PutTexel(c, i, o, color, k)) ++touched;
    }
  }
  return touched;
}

// At a world point: the decal's box in its own space, every triangle of the mesh in order, and
// every texel of each triangle's box, with marks so a texel shared by two triangles is painted
// once.
int PaintMeshByHand(Canvas& c, std::vector<uint32_t>& marks, const eng::MeshData& mesh, const eng::Mat4& model,
                    const eng::Vec3& point, const eng::Quat& rotation, const DecalBrush& brush, const StrokeOptions& o) {
  using eng::Vec3;
  const float strength = std::clamp(brush.opacity, 0.0f, 1.0f) * std::clamp(o.pressure, 0.0f, 1.0f);
  StartPreview(c, o);
  if (!(strength > 0.0f)) return 0;
  // The brush's angle turns it about its own pressing axis, Z, before the decal's rotation places
  // it in the world.
  const eng::Quat turn = glm::normalize(rotation * glm::angleAxis(brush.angleDeg * eng::kDeg2Rad, Vec3(0, 0, 1)));
  const eng::Quat inverse = glm::inverse(turn);
  // Without a depth of its own the decal reaches as deep as its longer side: 0.1 by 0.2 gives
  // depth 0.2, half of it each way from the point.
  const float depth = brush.depth > 0 ? brush.depth : std::max(brush.size.x, brush.size.y);
  const Vec3 half(brush.size.x * 0.5f, brush.size.y * 0.5f, depth * 0.5f);
  // The inverse transpose keeps normals square to the surface under uneven scale, as on the
  // stretched sphere this is used with.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  const Rgba8 color = eng::ToRgba8(brush.color);
  // Marks hold for one stroke only; left over, they would bar the next stroke from the same
  // texels.
  std::fill(marks.begin(), marks.end(), 0u);
  int touched = 0;
  const int w = c.w, h = c.h;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
    // Corners go from mesh to world, then into the decal's space with the pressed point as origin,
    // so the box test below is a plain comparison per axis.
    const Vec3 l0 = inverse * (Vec3(model * eng::Vec4(mesh.positions[i0], 1)) - point);
    const Vec3 l1 = inverse * (Vec3(model * eng::Vec4(mesh.positions[i1], 1)) - point);
    const Vec3 l2 = inverse * (Vec3(model * eng::Vec4(mesh.positions[i2], 1)) - point);
    const float nz0 = (inverse * (normalMatrix * mesh.normals[i0])).z;
    const float nz1 = (inverse * (normalMatrix * mesh.normals[i1])).z;
    const float nz2 = (inverse * (normalMatrix * mesh.normals[i2])).z;
    const Vec2 t0 = mesh.uvs[i0] * Vec2(w, h), t1 = mesh.uvs[i1] * Vec2(w, h), t2 = mesh.uvs[i2] * Vec2(w, h);
    const float area = (t1.x - t0.x) * (t2.y - t0.y) - (t2.x - t0.x) * (t1.y - t0.y);
    // Twice the signed area in texels. A triangle with no area in uv covers no texels and would
    // divide by zero.
    if (std::fabs(area) < 1e-12f) continue;
    const float inv = 1.0f / area;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({t0.x, t1.x, t2.x}) - 0.5f)));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({t0.x, t1.x, t2.x}) - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({t0.y, t1.y, t2.y}) - 0.5f)));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({t0.y, t1.y, t2.y}) - 0.5f)));
    // A little slack, so that rounding does not lose a centre lying right on the edge between two
    // triangles. Such a centre may then pass in both, which the marks settle.
    constexpr float kEdge = -1e-4f;
    for (int y = y0; y <= y1; ++y) {
      const float cy = y + 0.5f;
      for (int x = x0; x <= x1; ++x) {
        const float cx = x + 0.5f;
        // Weights of the second and third corner. With corners (0,0), (4,0), (0,4) and centre
        // (1.5, 0.5), b1 = 6/16 = 0.375, b2 = 2/16 = 0.125 and b0 = 0.5. Dividing by the signed
        // area makes either winding work.
        const float b1 = ((cx - t0.x) * (t2.y - t0.y) - (t2.x - t0.x) * (cy - t0.y)) * inv;
        const float b2 = ((t1.x - t0.x) * (cy - t0.y) - (cx - t0.x) * (t1.y - t0.y)) * inv;
        const float b0 = 1.0f - b1 - b2;
        if (b0 < kEdge || b1 < kEdge || b2 < kEdge) continue;
        const Vec3 local = l0 * b0 + l1 * b1 + l2 * b2;
        if (std::fabs(local.z) > half.z || std::fabs(local.x) > half.x || std::fabs(local.y) > half.y) continue;
        // The decal presses along +Z, so a surface facing it has a normal with negative z;
        // sideways and far surfaces are skipped.
        if (nz0 * b0 + nz1 * b1 + nz2 * b2 >= 0.0f) continue;
        const float nx = local.x / half.x, ny = local.y / half.y;
        const float k = Strength(brush.shape, nx, ny, brush.hardness) * strength * Grain(o.seed, nx, ny);
        if (k <= 0.0f) continue;
        const size_t i = static_cast<size_t>(y) * w + x;
        if (marks[i]) continue;
        // Marked before the priority test, so a shielded texel is settled as well. A triangle that
        // fails an earlier test leaves no mark, and a later triangle may still paint there.
        marks[i] = 1;
        if (PutTexel(c, i, o, color, k)) ++touched;
      }
    }
  }
  return touched;
}

TEST(PaintAtAPointAgainstOneTexel, LaysTheSameBytesAndTouchesTheSameTexels) {
  eng::World world;
  eng::InstallEngineModules(world);
  eng::GameObject* head = world.CreateObject("Cabeza");
  auto* renderer = head->AddComponent<eng::MeshRenderer>();
  renderer->primitive = eng::PrimitiveType::Sphere;
  head->transform()->SetLocalScale(eng::Vec3(0.3f, 0.34f, 0.27f));
  head->transform()->SetLocalEulerAngles(eng::Vec3(-12, 50, 8));
  auto* tex = head->AddComponent<eng::PaintableTexture>();
  tex->width = 301;
  tex->height = 157;
  tex->baseColor = Color(0.25f, 0.3f, 0.2f, 1);
  auto* channels = head->AddComponent<eng::ChannelCounter>();
  world.Step(eng::kFixedStep);
  const eng::MeshData& mesh = *renderer->mesh();
  // Taken once, after the step and with the head in its final pose; nothing moves it during the
  // strokes.
  const eng::Mat4 model = head->transform()->localToWorldMatrix();

  Canvas c;
  c.w = tex->width;
  c.h = tex->height;
  // Both painters start from the kit's own base texels, so any later difference comes from a
  // stroke.
  c.px.assign(tex->pixels().begin(), tex->pixels().end());
  // The lowest priority there is, so the first stroke on a texel is never refused, even at -1.
  c.priority.assign(c.px.size(), INT32_MIN);
  std::vector<uint32_t> marks(c.px.size());

  Dice d{99};
  int painted = 0;
  for (int i = 0; i < 300; ++i) {
    DecalBrush b;
    b.shape = d.Next() < 0.6f ? DecalShape::Circle : DecalShape::Square;
    b.color = Color(d.Next(), d.Next(), d.Next(), d.Next());
    b.size = eng::Vec2(0.01f + 0.2f * d.Next(), 0.01f + 0.2f * d.Next());
    b.depth = d.Next() < 0.5f ? 0.0f : 0.02f + 0.4f * d.Next();
    b.hardness = d.Next();
    b.opacity = d.Next() < 0.3f ? 1.0f : 0.1f + 0.9f * d.Next();
    b.angleDeg = 360.0f * d.Next();
    StrokeOptions o;
    o.pressure = d.Next() < 0.5f ? 1.0f : d.Next();
    o.priority = static_cast<int>(d.Next() * 3.0f) - 1;
    o.seed = i % 4 == 0 ? static_cast<int>(d.Next() * 5000.0f) + 1 : 0;
    o.preview = i % 13 == 12;
    const float a = 6.2831853f * d.Next(), e = 1.4f * d.Next() - 0.7f;
    const eng::Vec3 dir(std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a));
    // Between 0.1 and 0.2 from the centre, while the head's radii run from 0.135 to 0.17: some
    // decals start inside the surface, some outside, and a shallow one may miss it.
    const eng::Vec3 point = dir * (0.1f + 0.1f * d.Next());
    const eng::Quat look = glm::quatLookAt(-dir, std::fabs(dir.y) > 0.9f ? eng::Vec3(1, 0, 0) : eng::Vec3(0, 1, 0));
    const eng::Quat press = look * glm::angleAxis(glm::pi<float>(), eng::Vec3(0, 1, 0));

    const int expected = PaintMeshByHand(c, marks, mesh, model, point, press, b, o);
    const int got = eng::PaintDecalAt(point, press, b, o);
    // Stops at the first difference, because every later stroke would build on texels that already
    // disagree.
    ASSERT_EQ(got, expected) << "stroke " << i;
    painted += got;
    if (o.preview) {
      ASSERT_TRUE(std::equal(c.shown.begin(), c.shown.end(), tex->displayPixels())) << "preview of stroke " << i;
    }
    if (i % 25 == 24) {
      ASSERT_TRUE(std::equal(c.px.begin(), c.px.end(), tex->pixels().begin())) << "after stroke " << i;
      // Kept before Remeasure overwrites them; equality shows that following the strokes lost
      // nothing.
      const int red = channels->countR(), green = channels->countG();
      channels->Remeasure();
      ASSERT_EQ(channels->countR(), red) << "after stroke " << i;
      ASSERT_EQ(channels->countG(), green) << "after stroke " << i;
    }
    if (i % 40 == 39) {
      world.Step(eng::kFixedStep);
      // Clearing the flag is enough: the next preview copies px into shown afresh. Until then
      // previews pile up, as those of strokes 12, 25 and 38 do before the step after stroke 39.
      c.previewing = false;
    }
  }
  EXPECT_GT(painted, 100000);  // the strokes reach the head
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
  // The base colour as reference, so the count starts from an unchanged texture and each change
  // comes from a stroke.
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
    // Gives the two ends, fully soft and fully hard, a real share of the strokes, as an even draw
    // would hardly ever hit them exactly.
    b.hardness = hard < 0.15f ? 0.0f : hard > 0.9f ? 1.0f : d.Next();
    b.opacity = d.Next() < 0.3f ? 1.0f : 0.1f + 0.9f * d.Next();
    b.angleDeg = d.Next() < 0.3f ? 0.0f : 360.0f * d.Next();
    StrokeOptions o;
    o.pressure = d.Next() < 0.5f ? 1.0f : d.Next();
    o.priority = static_cast<int>(d.Next() * 3.0f) - 1;
    o.seed = i % 4 == 0 ? static_cast<int>(d.Next() * 5000.0f) + 1 : 0;
    o.preview = i % 13 == 12;
    // From -0.2 to 1.2 on both axes, so some brushes hang over an edge and small ones may miss the
    // texture altogether.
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

// Sizes both even and odd, wide and tall, down to 5 by 7, smaller than many of the brushes; each
// has its own seed and so its own strokes.
INSTANTIATE_TEST_SUITE_P(Sizes, PaintAgainstOneTexel,
                         ::testing::Values(Size{64, 64, 1}, Size{97, 61, 2}, Size{33, 130, 3}, Size{5, 7, 4},
                                           Size{256, 255, 5}),
                         [](const ::testing::TestParamInfo<Size>& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
