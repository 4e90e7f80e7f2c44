// The OpenGL ES 3 renderer of a DrawList (desktop GL 3.3 core works too).
//
// The frame is drawn into the renderer's own framebuffer of the game picture's size
// (multisampled when the driver allows), then copied into the window's picture rectangle;
// screenshots read that framebuffer, so they come out the same in a window, under Xvfb and
// with no display at all.
//
// Look: a soft pastel gradient behind everything; meshes lit by a sky/ground hemisphere, a
// warm key light and a touch of rim light; instanced draws per mesh and material; sprites,
// lines, particles and sprite labels in one batched draw; the interface (rounded panels,
// raised buttons, fills, text as distance fields) in one batched draw per frame.
//
// Sections: 1. setup  2. caches (meshes, textures)  3. frame  4. quads and text  5. output
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/gl/font_atlas.h"
#include "backends/gl/gl_render_target.h"
#include "backends/sdl/viewport.h"
#include "engine/render/draw_list.h"

namespace eng {

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int instances = 0;
  int uiQuads = 0;
  int textureUploads = 0;  // full or partial texture uploads this frame
  int textureTexelsUploaded = 0;
  int pixelsRedrawn = 0;  // the whole picture, or the part around changed interface items
};

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Needs a current GL context. `gles` picks the shader dialect. False (with error()) when the
  // shaders cannot be built.
  bool Init(bool gles, int msaaSamples = 4);
  void Shutdown();
  const std::string& error() const { return error_; }
  // The GL implementation draws on the CPU (Mesa's llvmpipe, say): multisampling costs a lot.
  static bool IsSoftwareRenderer();

  // Draws the list into the game framebuffer (list.screenWidth x list.screenHeight).
  void Render(const DrawList& list);
  // Draws a made-up frame of width x height with one of each kind of thing a frame holds, and
  // waits for it: a software GL builds each kind's drawing code the first time it is drawn,
  // so calling this while the game is still starting takes that wait off the first frame.
  void WarmUp(int width, int height);
  // Draws only the scene part of a list (sky, meshes, world quads) into another framebuffer
  // of w x h pixels: camera snapshots are made with it.
  void DrawSceneInto(const DrawList& scene, unsigned fbo, int w, int h);
  // Copies the last frame into the window's framebuffer (bars in the background colour).
  void Present(int drawableWidth, int drawableHeight, const GameViewport& vp);

  const RenderStats& stats() const { return stats_; }
  // The last frame as RGBA rows, top row first.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  // Writes the last frame as a PNG.
  bool SaveScreenshot(const std::string& path);

  FontAtlas& font() { return font_; }
  const GlRenderTargets& renderTargets() const { return targets_; }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    uint64_t version = 0;
    const void* data = nullptr;
    long lastUsed = 0;
  };
  struct GpuTexture {
    unsigned tex = 0;
    int width = 0, height = 0;
    long lastUsed = 0;
    long lastUpload = -1;  // the frame it was last uploaded in
  };
  // One vertex of the batched quads (interface and world quads share the layout and shader).
  struct QuadVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
    float lx, ly;   // position in the shape, relative to its centre
    float hx, hy;   // the shape's half size
    float radius, softness, shade, mode;
    float fillMethod, fillAmount, fillOrigin, fillClockwise;
  };

  // Many copies of a round primitive (hairs) are drawn at the detail their roundness needs on
  // screen: below kLowDetailPixels across a coarse copy, below kMidDetailPixels a middle one,
  // the full mesh only when a copy is large. "Across" is the middle of the three axis extents,
  // so a thin strand is judged by its thickness and a flat disc by its face.
  static constexpr float kLowDetailPixels = 24.0f;
  static constexpr float kMidDetailPixels = 160.0f;
  struct LowDetail {
    std::shared_ptr<const MeshData> full, mid, low;
    MeshRef midRef, lowRef;
  };
  const LowDetail* LowDetailFor(const MeshRef& ref);

  bool EnsureTargets(int w, int h);
  // The part of the picture to draw again when only some interface items changed since the
  // last frame (the rest of the frame is kept); false when the whole frame must be drawn.
  bool ChangedInterfaceArea(const DrawList& list, int w, int h, int area[4]);
  GpuMesh* MeshFor(const MeshRef& ref);
  unsigned TextureFor(const TextureRef& ref);
  void EvictUnused();
  void UploadFont();

  // The mesh passes: solid (untextured, opaque: no blending, depth laid down first), textured
  // opaque ones (their texels may carry alpha) and the see-through ones, back to front.
  enum class MeshPass { Solid, Textured, Transparent };
  void DrawScenePasses(const DrawList& list);
  void DrawBackground(const DrawList& list, bool behindScene);
  void DrawMeshes(const DrawList& list, MeshPass pass);
  // Faces drawn: the outside of a closed shape (clockwise on screen, or anticlockwise for a
  // mirrored copy), or both sides.
  static constexpr uint8_t kOutside = 0, kOutsideMirrored = 1, kBothSides = 2;
  static uint8_t OutsideFacing(const Mat4& model, Vec3 halfSize, Vec3 camera, float nearPlane);
  void SetFacing(uint8_t facing);
  struct InstanceOrder {
    uint32_t index;
    uint8_t level, facing;
    float depth;
  };
  void DrawWorldQuads(const DrawList& list);
  void DrawUi(const DrawList& list);
  void FlushQuads(const float* matrix, bool depthTest);

  // Quad building (section 4)
  void PushQuad(const Vec3 corners[4], const UiRect& local, Color c, float radius, float softness,
                float shade, int mode, const float fill[4], const float uv[4] = nullptr);
  void PushRect(const UiRect& r, float rotationDeg, Color c, float radius, float softness,
                float shade, int mode, const float fill[4] = nullptr);
  void PushUiItem(const UiDraw& d);
  void PushText(const std::string& text, const UiRect& r, float size, Color c, TextAlignH h,
                TextAlignV v, bool wrap, float rotationDeg, const Mat4* world = nullptr,
                bool bold = false);

  std::string error_;
  bool gles_ = true;
  bool ready_ = false;
  int samples_ = 0;
  // The mesh programs: lit per pixel (plain, textured, unlit, unlit textured: index
  // textured + 2 * unlit), and lit per vertex (many small copies).
  struct MeshProgram {
    unsigned id = 0;
    int viewProj = -1, camPos = -1, keyDir = -1, keyColor = -1, sky = -1, ground = -1, tex = -1, bothSides = -1;
  };
  static constexpr int kPerVertexLit = 4;
  MeshProgram meshPrograms_[5];
  // The quad programs by kind: anything (fill cuts too), glyphs, other shapes.
  static constexpr uint8_t kAnyQuad = 0, kGlyphQuad = 1, kShapeQuad = 2;
  struct QuadProgram {
    unsigned id = 0;
    int matrix = -1, font = -1;
  };
  QuadProgram quadPrograms_[3];
  unsigned backdropProgram_ = 0;
  int uBackdropDepth_ = -1, uBackdropBottom_ = -1, uBackdropTop_ = -1, uBackdropAspect_ = -1;
  unsigned backdropVao_ = 0, backdropVbo_ = 0;
  unsigned instanceVbo_ = 0, quadVao_ = 0, quadVbo_ = 0, quadIbo_ = 0;
  size_t quadIboQuads_ = 0;
  unsigned fontTex_ = 0, whiteTex_ = 0;
  unsigned msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  Color clear_{1, 1, 1, 1};

  std::vector<LowDetail> lowDetail_;
  std::vector<InstanceOrder> order_;
  // The last frame drawn: its scene's fingerprint, and its interface items' rectangles and
  // fingerprints (valid = it is still what the frame target holds).
  struct DrawnUi {
    UiRect rect;
    float rotationDeg;
    float reach;  // how far its drawing may go past its rectangle
    uint64_t print;
  };
  bool lastValid_ = false;
  uint64_t lastScene_ = 0;
  std::vector<DrawnUi> lastUi_, nextUi_;  // the batch being sorted: detail, facing, distance
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  std::vector<float> instanceData_;
  std::vector<QuadVertex> quads_;
  std::vector<uint8_t> quadKinds_;  // per quad of quads_
  std::vector<FontAtlas::Quad> glyphScratch_;
  FontAtlas font_;
  GlRenderTargets targets_;  // camera snapshots shown by the interface
  long frame_ = 0;
  RenderStats stats_;
};

// Writes RGBA rows (top row first) as a PNG; false when the file cannot be written.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

// Screenshot of the last frame of the renderer that drew most recently (the app's
// `--screenshot` and the scenario's screenshot step call this). False when nothing has been
// drawn or the file cannot be written.
bool SaveScreenshot(const std::string& path);

}  // namespace eng
