// Decals: a soft-edged circle or square stamped onto paintable textures, either centred on a
// texture coordinate or pressed onto the meshes around a world point.
//
// At a world point the decal is a box (size × size × depth) turned by the stroke's rotation.
// Every triangle of a paintable mesh that reaches the box is walked in texture space; a texel
// is painted when the surface point it stands for lies in the box and faces the decal.
#include <algorithm>
#include <cmath>

#include "engine/paint/paint_module.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/render.h"

namespace eng {

namespace {

// How strongly the shape covers a point at (nx, ny), both -1..1 across the shape.
float Strength(DecalShape shape, float nx, float ny, float hardness) {
  const float d = shape == DecalShape::Circle ? std::sqrt(nx * nx + ny * ny)
                                               : std::max(std::fabs(nx), std::fabs(ny));
  if (d >= 1.0f) return 0.0f;
  const float h = std::clamp(hardness, 0.0f, 1.0f);
  if (d <= h) return 1.0f;
  const float s = (1.0f - d) / (1.0f - h);
  return s * s * (3.0f - 2.0f * s);
}

// The speckle of a seeded stroke: the share of strength that the cell of the shape at (nx, ny)
// (both -1..1 across it) keeps. 1 for the plain shape (seed 0).
constexpr int kCeldas = 12;
float Grano(int seed, float nx, float ny) {
  if (seed == 0) return 1.0f;
  const int cx = std::clamp(static_cast<int>((nx + 1.0f) * 0.5f * kCeldas), 0, kCeldas - 1);
  const int cy = std::clamp(static_cast<int>((ny + 1.0f) * 0.5f * kCeldas), 0, kCeldas - 1);
  uint32_t h = static_cast<uint32_t>(seed) * 0x9E3779B1u ^ static_cast<uint32_t>(cx * kCeldas + cy) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// k in (0, 1]: the result stays within the two bytes, so rounding is adding a half.
uint8_t Mix(uint8_t dst, uint8_t src, float k) {
  const float v = static_cast<float>(dst) + (static_cast<float>(src) - static_cast<float>(dst)) * k;
  return static_cast<uint8_t>(static_cast<int>(v + 0.5f));
}

Rgba8 Blend(Rgba8 dst, Rgba8 src, float k) {
  if (k >= 1.0f) return src;
  return {Mix(dst.r, src.r, k), Mix(dst.g, src.g, k), Mix(dst.b, src.b, k), Mix(dst.a, src.a, k)};
}

// One stroke on one texture: paints texels once each, remembers which, then tells the texture.
class Stroke {
 public:
  Stroke(PaintableTexture& t, const DecalBrush& brush, const StrokeOptions& o)
      : t_(t), preview_(o.preview), color_(ToRgba8(brush.color)),
        strength_(std::clamp(brush.opacity, 0.0f, 1.0f) * std::clamp(o.pressure, 0.0f, 1.0f)),
        priority_(o.priority), seed_(o.seed) {
    committed_ = t.MutablePixels(false);
    priorities_ = t.texelPriorities().data();
    w_ = t.width;  // settled by the allocation
    if (preview_) target_ = t.MutablePixels(true);
    else if (t.hasPreview()) target_ = t.MutablePixels(true);  // keep the shown picture in step
    stamp_ = t.NextStrokeStamp();
    marks_ = t.strokeMarks().data();
    touched_.clear();
  }

  bool active() const { return strength_ > 0.0f; }

  // (nx, ny): where the texel lies across the shape, -1..1 each.
  void Paint(int x, int y, float shapeStrength, float nx, float ny) {
    const float k = shapeStrength * strength_ * Grano(seed_, nx, ny);
    if (k <= 0.0f) return;
    const uint32_t i = static_cast<uint32_t>(y) * static_cast<uint32_t>(w_) + static_cast<uint32_t>(x);
    if (marks_[i] == stamp_) return;
    marks_[i] = stamp_;
    // Paint of a higher priority stays under this stroke.
    if (priorities_[i] > priority_) return;
    if (!preview_) priorities_[i] = priority_;
    if (preview_) {
      target_[i] = Blend(target_[i], color_, k);
    } else {
      committed_[i] = Blend(committed_[i], color_, k);
      if (target_) target_[i] = committed_[i];
    }
    touched_.push_back(i);
    rect_.Add(x, y);
  }

  int Finish() {
    t_.CommitStroke(touched_, rect_, preview_);
    return static_cast<int>(touched_.size());
  }

 private:
  PaintableTexture& t_;
  bool preview_;
  Rgba8 color_;
  float strength_;
  int priority_;
  int seed_;
  int32_t* priorities_ = nullptr;
  int w_ = 0;
  Rgba8* committed_ = nullptr;
  Rgba8* target_ = nullptr;
  uint32_t stamp_ = 0;
  uint32_t* marks_ = nullptr;
  TexelRect rect_;
  // Reused from stroke to stroke, so painting every frame does not allocate.
  static inline std::vector<uint32_t> touched_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// In texture space

int PaintDecalUv(PaintableTexture& texture, Vec2 uv, const DecalBrush& brush, const StrokeOptions& options) {
  Stroke s(texture, brush, options);
  const int w = texture.width, h = texture.height;
  const float hx = brush.size.x * w * 0.5f, hy = brush.size.y * h * 0.5f;
  if (!s.active() || hx <= 0 || hy <= 0) return s.Finish();
  const float cx = uv.x * w, cy = uv.y * h;
  const float a = brush.angleDeg * kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
  const float ex = std::fabs(ca) * hx + std::fabs(sa) * hy;
  const float ey = std::fabs(sa) * hx + std::fabs(ca) * hy;
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - ex - 0.5f)));
  const int x1 = std::min(w - 1, static_cast<int>(std::ceil(cx + ex)));
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - ey - 0.5f)));
  const int y1 = std::min(h - 1, static_cast<int>(std::ceil(cy + ey)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      // Into the shape's own axes (turned by the brush angle).
      const float lx = ca * dx + sa * dy, ly = -sa * dx + ca * dy;
      s.Paint(x, y, Strength(brush.shape, lx / hx, ly / hy, brush.hardness), lx / hx, ly / hy);
    }
  return s.Finish();
}

// ---------------------------------------------------------------------------------------------
// At a world point

namespace {

struct Box {
  Vec3 centre;
  Quat rotation;      // decal space → world
  Quat inverse;
  Vec3 half;
  Vec3 forward;       // the direction the decal is pressed in
  Vec3 lo, hi;        // world bounds
};

bool Overlaps(const Vec3& alo, const Vec3& ahi, const Vec3& blo, const Vec3& bhi) {
  return alo.x <= bhi.x && ahi.x >= blo.x && alo.y <= bhi.y && ahi.y >= blo.y && alo.z <= bhi.z &&
         ahi.z >= blo.z;
}

int PaintMesh(PaintableTexture& tex, const MeshData& mesh, const Mat4& model, const Box& box,
              const DecalBrush& brush, const StrokeOptions& options) {
  const size_t nv = mesh.positions.size();
  if (mesh.uvs.size() != nv || mesh.indices.size() < 3) return 0;
  // Whole-mesh test first: most strokes miss most meshes.
  Vec3 mlo, mhi;
  mesh.Bounds(mlo, mhi);
  Vec3 wlo(1e30f), whi(-1e30f);
  for (int c = 0; c < 8; ++c) {
    const Vec3 p(c & 1 ? mhi.x : mlo.x, c & 2 ? mhi.y : mlo.y, c & 4 ? mhi.z : mlo.z);
    const Vec3 wp = Vec3(model * Vec4(p, 1));
    wlo = glm::min(wlo, wp);
    whi = glm::max(whi, wp);
  }
  if (!Overlaps(wlo, whi, box.lo, box.hi)) return 0;

  Stroke s(tex, brush, options);
  if (!s.active()) return s.Finish();
  const int w = tex.width, h = tex.height;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  const bool hasNormals = mesh.normals.size() == nv;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
    if (i0 >= nv || i1 >= nv || i2 >= nv) continue;
    // The triangle in the decal's own space: the box is then [-half, half] and the decal is
    // pressed in along +Z, so both tests below are a few multiply-adds per texel.
    const Vec3 l0 = box.inverse * (Vec3(model * Vec4(mesh.positions[i0], 1)) - box.centre);
    const Vec3 l1 = box.inverse * (Vec3(model * Vec4(mesh.positions[i1], 1)) - box.centre);
    const Vec3 l2 = box.inverse * (Vec3(model * Vec4(mesh.positions[i2], 1)) - box.centre);
    const Vec3 llo = glm::min(l0, glm::min(l1, l2)), lhi = glm::max(l0, glm::max(l1, l2));
    if (!Overlaps(llo, lhi, -box.half, box.half)) continue;
    float nz0, nz1, nz2;  // how much each corner's normal points along the decal (away = >= 0)
    if (hasNormals) {
      nz0 = (box.inverse * (normalMatrix * mesh.normals[i0])).z;
      nz1 = (box.inverse * (normalMatrix * mesh.normals[i1])).z;
      nz2 = (box.inverse * (normalMatrix * mesh.normals[i2])).z;
    } else {
      nz0 = nz1 = nz2 = glm::cross(l1 - l0, l2 - l0).z;
    }
    if (nz0 >= 0 && nz1 >= 0 && nz2 >= 0) continue;  // faces away from the decal
    // The triangle in texel space (texel x has its centre at x + 0.5).
    const Vec2 t0 = mesh.uvs[i0] * Vec2(w, h), t1 = mesh.uvs[i1] * Vec2(w, h), t2 = mesh.uvs[i2] * Vec2(w, h);
    const float area = (t1.x - t0.x) * (t2.y - t0.y) - (t2.x - t0.x) * (t1.y - t0.y);
    if (std::fabs(area) < 1e-12f) continue;
    const float inv = 1.0f / area;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({t0.x, t1.x, t2.x}) - 0.5f)));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({t0.x, t1.x, t2.x}) - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({t0.y, t1.y, t2.y}) - 0.5f)));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({t0.y, t1.y, t2.y}) - 0.5f)));
    constexpr float kEdge = -1e-4f;  // texel centres on a shared edge belong to both sides
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float cx = x + 0.5f, cy = y + 0.5f;
        const float b1 = ((cx - t0.x) * (t2.y - t0.y) - (t2.x - t0.x) * (cy - t0.y)) * inv;
        const float b2 = ((t1.x - t0.x) * (cy - t0.y) - (cx - t0.x) * (t1.y - t0.y)) * inv;
        const float b0 = 1.0f - b1 - b2;
        if (b0 < kEdge || b1 < kEdge || b2 < kEdge) continue;
        const Vec3 local = l0 * b0 + l1 * b1 + l2 * b2;
        if (std::fabs(local.z) > box.half.z || std::fabs(local.x) > box.half.x || std::fabs(local.y) > box.half.y)
          continue;
        if (nz0 * b0 + nz1 * b1 + nz2 * b2 >= 0.0f) continue;  // this part faces away
        const float nx = local.x / box.half.x, ny = local.y / box.half.y;
        s.Paint(x, y, Strength(brush.shape, nx, ny, brush.hardness), nx, ny);
      }
  }
  return s.Finish();
}

}  // namespace

int PaintDecalAt(const Vec3& point, const Quat& rotation, const DecalBrush& brush, const StrokeOptions& options,
                 uint32_t layerMask) {
  World* world = World::Current();
  PaintModule* module = world ? world->GetModule<PaintModule>() : nullptr;
  if (!module || brush.size.x <= 0 || brush.size.y <= 0) return 0;
  Box box;
  box.centre = point;
  box.rotation = glm::normalize(rotation * glm::angleAxis(brush.angleDeg * kDeg2Rad, Vec3(0, 0, 1)));
  box.inverse = glm::inverse(box.rotation);
  const float depth = brush.depth > 0 ? brush.depth : std::max(brush.size.x, brush.size.y);
  box.half = Vec3(brush.size.x * 0.5f, brush.size.y * 0.5f, depth * 0.5f);
  box.forward = box.rotation * Vec3(0, 0, 1);
  const glm::mat3 r = glm::mat3_cast(box.rotation);
  Vec3 ext(0);
  for (int i = 0; i < 3; ++i) ext += glm::abs(r[i]) * box.half[i];
  box.lo = point - ext;
  box.hi = point + ext;

  int touched = 0;
  for (PaintableTexture* tex : module->textures()) {
    GameObject* g = tex->gameObject();
    if (!g || !(layerMask & (1u << (g->layer & 31)))) continue;
    const Renderer* r = g->GetComponent<Renderer>();
    if (!r || !r->mesh()) continue;
    touched += PaintMesh(*tex, *r->mesh(), g->transform()->localToWorldMatrix(), box, brush, options);
  }
  return touched;
}

int DecalPainter::PaintAt(const Vec3& point, const Quat& rotation, bool preview, int priority, float pressure,
                          int seed) {
  StrokeOptions o;
  o.preview = preview;
  o.priority = priority;
  o.pressure = pressure;
  o.seed = seed;
  return PaintDecalAt(point, rotation, brush, o, layerMask);
}

// ---------------------------------------------------------------------------------------------
// Registration

void PaintableTexture::Describe(TypeBuilder<PaintableTexture>& t) {
  t.Field("width", &PaintableTexture::width)
      .Field("height", &PaintableTexture::height)
      .Field("baseColor", &PaintableTexture::baseColor);
}

void DecalPainter::Describe(TypeBuilder<DecalPainter>& t) {
  t.CustomField("shape", "\"Circle\" or \"Square\"",
                [](DecalPainter& d, const Json& j, LoadContext& ctx) {
                  if (j == "Circle") d.brush.shape = DecalShape::Circle;
                  else if (j == "Square") d.brush.shape = DecalShape::Square;
                  else ctx.Fail("\"Circle\" or \"Square\"");
                })
      .CustomField("color", FieldCodec<Color>::Name(),
                   [](DecalPainter& d, const Json& j, LoadContext& ctx) { FieldCodec<Color>::Decode(j, d.brush.color, ctx); })
      .CustomField("size", "a number or an array of 2 numbers",
                   [](DecalPainter& d, const Json& j, LoadContext& ctx) {
                     if (j.is_number()) d.brush.size = Vec2(j.get<float>());
                     else FieldCodec<Vec2>::Decode(j, d.brush.size, ctx);
                   })
      .CustomField("depth", FieldCodec<float>::Name(),
                   [](DecalPainter& d, const Json& j, LoadContext& ctx) { FieldCodec<float>::Decode(j, d.brush.depth, ctx); })
      .CustomField("hardness", FieldCodec<float>::Name(),
                   [](DecalPainter& d, const Json& j, LoadContext& ctx) { FieldCodec<float>::Decode(j, d.brush.hardness, ctx); })
      .CustomField("opacity", FieldCodec<float>::Name(),
                   [](DecalPainter& d, const Json& j, LoadContext& ctx) { FieldCodec<float>::Decode(j, d.brush.opacity, ctx); })
      .CustomField("angle", FieldCodec<float>::Name(),
                   [](DecalPainter& d, const Json& j, LoadContext& ctx) { FieldCodec<float>::Decode(j, d.brush.angleDeg, ctx); })
      .CustomField("layers", "an array of layers 0..31 the decal may paint",
                   [](DecalPainter& d, const Json& j, LoadContext& ctx) {
                     std::vector<int> layers;
                     FieldCodec<std::vector<int>>::Decode(j, layers, ctx);
                     d.layerMask = 0;
                     for (size_t i = 0; i < layers.size(); ++i) {
                       if (layers[i] < 0 || layers[i] > 31) {
                         ctx.PushPlace("/" + std::to_string(i));
                         ctx.Fail("a layer from 0 to 31");
                       }
                       d.layerMask |= 1u << layers[i];
                     }
                   });
}

void ChangeCounter::Describe(TypeBuilder<ChangeCounter>& t) {
  t.Field("paintable", &ChangeCounter::paintable)
      .Field("reference", &ChangeCounter::reference)
      .Field("tolerance", &ChangeCounter::tolerance)
      .Field("maskRect", &ChangeCounter::maskRect);
}

void ChannelCounter::Describe(TypeBuilder<ChannelCounter>& t) {
  t.Field("paintable", &ChannelCounter::paintable).Field("threshold", &ChannelCounter::threshold);
}

void RegisterPaintComponents() {
  Registry& r = Registry::Get();
  r.Add<PaintableTexture>("PaintableTexture");
  r.Add<DecalPainter>("DecalPainter");
  r.Add<ChangeCounter>("ChangeCounter");
  r.Add<ChannelCounter>("ChannelCounter");
}

}  // namespace eng
