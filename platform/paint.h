// The texture-painting kit: textures the game paints on (the face that gets its mask, the hair
// that gets sprayed), a decal painter that stamps a soft-edged shape onto them, and counters
// that say how much of a texture carries the paint.
//
// Sections: 1. paintable textures  2. decals  3. change counters  4. channel counters
//           5. arithmetic helpers
//
// Texels are RGBA8. Row 0 is v = 0, the bottom of the picture (as mesh uvs have it), so a
// renderer uploads the rows as they are. Strokes apply at once, in the order they are made.
//
// Counters keep one small state per texel and, after a stroke, look again only at the texels
// the stroke touched: a stroke costs what it painted, not what the texture holds.
//
// A counter takes its first measure at the start of the frame after it became active; until
// then it reads 0 (so a component created with it sees "not measured yet" and sets its goal on
// the first stroke). After that it always answers at once.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace eng {

template <class T>
class TypeBuilder;
class ChangeCounter;
class ChannelCounter;

struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};
Rgba8 ToRgba8(const Color& c);
Color ToColor(const Rgba8& c);

// Half-open texel rectangle [x0, x1) x [y0, y1).
struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  void Add(int x, int y);
  void Add(const TexelRect& r);
};

// ---------------------------------------------------------------------------------------------
// 1. A texture the game paints on. It sits on the object whose renderer shows it (or a
// material names it); decals painted at a world point reach it through that renderer's mesh.

class PaintableTexture : public Component {
 public:
  PaintableTexture();
  static void Describe(TypeBuilder<PaintableTexture>& t);

  // Set these before painting: a new size starts a fresh texture filled with baseColor.
  int width = 256;
  int height = 256;
  Color baseColor = Color::White();  // what a fresh texture is filled with

  // The painted texels, width × height, row by row from v = 0 (allocated on first use).
  std::span<const Rgba8> pixels() const;
  Rgba8 GetPixel(int x, int y) const;
  // What should be shown: the painted texels, plus this frame's preview strokes.
  const Rgba8* displayPixels() const;

  // Fills the whole texture (every counter on it counts afresh).
  void Fill(const Color& c);
  // Replaces every texel (size must be width × height; anything else is ignored with a log line).
  void SetPixels(std::span<const Rgba8> px);

  // The part of the shown picture changed since the renderer last took it.
  TexelRect TakeDirtyRect();
  const TexelRect& dirtyRect() const { return dirty_; }
  // Bumped by every change of the shown picture.
  uint64_t version() const { return version_; }
  bool hasPreview() const { return previewActive_; }

  // ---- used by the painting code and the counters
  Rgba8* MutablePixels(bool preview);
  // A stroke touched these texels (indices y * width + x): the counters look at them again.
  void CommitStroke(std::span<const uint32_t> touched, const TexelRect& rect, bool preview);
  // Per-stroke marks so a texel shared by two triangles is painted once per stroke.
  uint32_t NextStrokeStamp();
  std::vector<uint32_t>& strokeMarks() { return marks_; }
  // The priority of the stroke that last painted each texel (lowest for one never painted).
  std::vector<int32_t>& texelPriorities() { return priorities_; }
  // Drops this frame's preview strokes (the engine calls this at the start of a frame).
  void ClearPreview();
  void Attach(ChangeCounter* c);
  void Detach(ChangeCounter* c);
  void Attach(ChannelCounter* c);
  void Detach(ChannelCounter* c);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void EnsurePixels() const;
  void Recount();
  mutable std::vector<Rgba8> pixels_;
  mutable int allocW_ = 0, allocH_ = 0;
  std::vector<Rgba8> preview_;
  bool previewActive_ = false;
  TexelRect previewRect_;
  TexelRect dirty_;
  uint64_t version_ = 1;
  std::vector<uint32_t> marks_;
  std::vector<int32_t> priorities_;
  uint32_t stamp_ = 0;
  std::vector<ChangeCounter*> changeCounters_;
  std::vector<ChannelCounter*> channelCounters_;
};

// ---------------------------------------------------------------------------------------------
// 2. Decals: a soft-edged shape stamped onto textures.
//
// The shape is a circle or a square, `size` wide and high, turned by `angleDeg` about the
// direction it is pressed in. `hardness` says how much of it is solid: 1 = a hard edge, 0 =
// fading all the way from the centre. Where it lands, each texel moves towards `color` (its
// alpha included) by the shape's strength × `opacity` × the stroke's pressure.

enum class DecalShape { Circle, Square };

struct DecalBrush {
  DecalShape shape = DecalShape::Circle;
  Color color = Color::Red();
  Vec2 size{0.1f, 0.1f};  // world units at a world point; a fraction of the texture in uv
  float depth = 0;        // how far in front of and behind the point it reaches (world); 0 = size
  float hardness = 0.5f;
  float opacity = 1.0f;
  float angleDeg = 0;
};

struct StrokeOptions {
  // A preview is shown for the frame it is made in and then disappears; it never changes the
  // painted texels, so counters do not see it.
  bool preview = false;
  // Strokes apply in the order they are made, except that a texel last painted by a stroke of
  // higher priority keeps its paint under a stroke of lower priority (a texel never painted,
  // or filled afresh, takes any stroke).
  int priority = 0;
  float pressure = 1.0f;
  // 0 = the plain shape. Any other seed speckles it: the shape is cut into a 12 × 12 grid of
  // cells across its size and each cell keeps a share of its strength drawn from the seed, so
  // the same seed always lays the same speckle, whatever the texture's resolution.
  int seed = 0;
};

// Stamps the brush centred on `uv` of one texture. Returns the texels it touched.
int PaintDecalUv(PaintableTexture& texture, Vec2 uv, const DecalBrush& brush,
                 const StrokeOptions& options = {});

// Stamps the brush at a world point onto every paintable texture whose mesh the decal's box
// reaches. `rotation` turns the decal's forward axis (+Z) into the direction it is pressed in:
// the look rotation of the reversed surface normal. Only surfaces facing the decal are painted
// (never the far side of a head). `layerMask` picks the objects it may paint. Returns the
// texels touched.
int PaintDecalAt(const Vec3& point, const Quat& rotation, const DecalBrush& brush,
                 const StrokeOptions& options = {}, uint32_t layerMask = 0xFFFFFFFFu);

// The decal painter component: a brush set in the scene, painted where the game says.
class DecalPainter : public Component {
 public:
  DecalPainter() { SetReceivesFrameCalls(false); }
  static void Describe(TypeBuilder<DecalPainter>& t);

  DecalBrush brush;
  uint32_t layerMask = 0xFFFFFFFFu;

  // Paints at a world point, turned by `rotation` (see PaintDecalAt). Returns texels touched.
  int PaintAt(const Vec3& point, const Quat& rotation, bool preview, int priority, float pressure,
              int seed);
};

// ---------------------------------------------------------------------------------------------
// 3. Change counter: how many texels of a texture still differ from a reference look, within a
// mask. The face mask's counter has the mask colour as its reference: `count()` is what is not
// masked yet, `total()` the texels of the face.

class ChangeCounter : public Component {
 public:
  ChangeCounter() { SetReceivesFrameCalls(false); }
  static void Describe(TypeBuilder<ChangeCounter>& t);

  // The texture counted; null = the one on this object.
  Ref<PaintableTexture> paintable;
  // The reference look: one colour, unless a reference picture is set in code.
  Color reference = Color::White();
  // A texel differs when one of its channels is further than this from the reference (0..1).
  float tolerance = 0.1f;
  // The texels that count: those whose centre lies in this uv rectangle [u0, v0, u1, v1],
  // unless a mask is set in code.
  Vec4 maskRect{0, 0, 1, 1};

  // Texels in the mask that differ from the reference (0 before the first measure).
  int count();
  // Texels in the mask (0 before the first measure).
  int total();
  bool measured() const { return measured_; }
  // Takes the first measure now instead of at the start of the next frame.
  void MeasureNow();

  // A reference picture (width × height texels); an empty span goes back to `reference`.
  void SetReference(std::span<const Rgba8> picture);
  // A mask (one byte per texel, non-zero = counts); an empty span goes back to `maskRect`.
  void SetMask(std::span<const uint8_t> mask);
  // Counts everything again from the texels (after the settings above change).
  void Remeasure() { measured_ = false; }

  // ---- used by the texture
  void OnTexels(std::span<const uint32_t> touched);
  void Invalidate() { measured_ = false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  PaintableTexture* Texture() const;
  bool Differs(const Rgba8& p, uint32_t i) const;
  void Measure();
  void MeasureIfStale();
  Ref<PaintableTexture> attached_;
  std::vector<Rgba8> referencePicture_;
  std::vector<uint8_t> maskPicture_;
  std::vector<uint8_t> state_;  // per texel: 1 = in the mask, 2 = differs
  Rgba8 reference8_;
  float tolerance255_ = 0;
  int count_ = 0;
  int total_ = 0;
  bool measured_ = false;
  bool fresh_ = false;  // active, first measure still to come
};

// ---------------------------------------------------------------------------------------------
// 4. Channel counters: how many texels have their red, green, blue or alpha value above the
// counter's threshold. The spray's progress sums them over a list of counters, or over every
// counter in the scene.

enum class PaintChannel { Red = 0, Green = 1, Blue = 2, Alpha = 3 };

class ChannelCounter : public Component {
 public:
  ChannelCounter() { SetReceivesFrameCalls(false); }
  static void Describe(TypeBuilder<ChannelCounter>& t);

  Ref<PaintableTexture> paintable;  // null = the one on this object
  float threshold = 0.5f;           // 0..1; a channel counts when strictly above it

  // 0 before the first measure.
  int total();
  int Count(PaintChannel channel);
  int countR() { return Count(PaintChannel::Red); }
  int countG() { return Count(PaintChannel::Green); }
  int countB() { return Count(PaintChannel::Blue); }
  int countA() { return Count(PaintChannel::Alpha); }
  bool measured() const { return measured_; }
  void Remeasure() { measured_ = false; }
  // Takes the first measure now instead of at the start of the next frame.
  void MeasureNow();

  // Every active channel counter of the current world, in the order they became active.
  static const std::vector<ChannelCounter*>& All();

  // ---- used by the texture
  void OnTexels(std::span<const uint32_t> touched);
  void Invalidate() { measured_ = false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  PaintableTexture* Texture() const;
  uint8_t Bits(const Rgba8& p) const;
  void Measure();
  void MeasureIfStale();
  Ref<PaintableTexture> attached_;
  std::vector<uint8_t> state_;  // per texel: bit c set = channel c above the threshold
  float threshold255_ = 0;
  int counts_[4] = {0, 0, 0, 0};
  int total_ = 0;
  bool measured_ = false;
  bool fresh_ = false;  // active, first measure still to come
};

// Sums over a list of counters (null entries are skipped).
int TotalTexels(std::span<ChannelCounter* const> counters);
int ChannelTexels(std::span<ChannelCounter* const> counters, PaintChannel channel);

// ---------------------------------------------------------------------------------------------
// 5. Arithmetic helpers

// a / b, or 0 when b is 0.
float SafeDivide(float a, float b);
// The ratio clamped to 0..1, times 100, cut (not rounded) to `decimals` decimals. A ratio that
// float arithmetic leaves a hair below a step (0.38 → 37.9999) still reaches that step.
float RatioToPercentage(float ratio, int decimals);

}  // namespace eng
