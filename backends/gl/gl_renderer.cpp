/*
 * Draws a DrawList into an offscreen frame target, which Present scales to the window and
 * ReadPixels copies out. Init comes first; Render then draws solid meshes, backdrop, textured and
 * see-through meshes, world quads and last the interface. Meshes are drawn as instanced batches,
 * while shapes, glyphs, lines and billboards collect in quads_ until FlushQuads draws them in
 * order, so a change of matrix or target needs a flush first. Cached meshes and textures carry the
 * frame number of their last use, by which stale ones are deleted. When interface items alone
 * changed, Render redraws just the area around them.
 */
#include "backends/gl/gl_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "backends/gl/gl_program.h"
#include "backends/gl/gl_shaders.h"
#include "backends/gl/sprite_looks.h"
#include "engine/ui/rich_text.h"
#include "platform/mesh.h"

namespace eng {

namespace {

// Set by Render and cleared by that renderer's Shutdown, so the free SaveScreenshot at the end
// finds the renderer that drew last and no pointer to a destroyed one.
GlRenderer* g_lastRenderer = nullptr;

Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
Color Mix(Color a, Color b, float t) { return Lerp(a, b, t); }
float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// The UTF-8 bytes of one code point (the symbols are all in the Basic Multilingual Plane).
std::string Utf8(uint32_t cp) {
  // One byte up to 0x7F, two up to 0x7FF, otherwise three. The first byte carries the highest bits
  // and each following byte six more: 0x2605 becomes E2 98 85.
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// Render calls EvictUnused at multiples of 120 frames, so something unused goes between 601 and
// 720 frames after its last use.
constexpr long kEvictAfterFrames = 600;

// The distance to the near plane of a perspective projection (GL clip space, either
// handedness); -1 when the projection is not a perspective one.
float NearPlane(const Mat4& p) {
  // p[2][3] is the factor that puts depth into w; an orthographic matrix has 0 there. Multiplying
  // p[2][2] by it gives both handednesses the same a. For near 0.1 and far 100, a is about 1.002
  // and b about -0.2002, and 0.2002 / 2.002 gives 0.1 back.
  if (p[2][3] == 0.0f) return -1.0f;
  const float a = p[2][2] * p[2][3], b = p[3][2];
  const float n = std::abs(b / (a + 1.0f));
  return std::isfinite(n) ? n : -1.0f;
}

// The half size of the box around a closed primitive (cube, sphere, cylinder, capsule), or
// zero for any other mesh (open shapes, generated and deformed meshes).
Vec3 ClosedShapeHalfSize(const MeshData* mesh) {
  if (!mesh) return Vec3(0);
  // Built once from the addresses of the shared primitives. A mesh counts as closed by being that
  // very object; a copy with the same vertices gets zero, and DrawMeshes then draws both its
  // sides.
  static const struct {
    const MeshData* mesh;
    Vec3 half;
  } kClosed[] = {{SharedPrimitive(PrimitiveType::Cube).get(), Vec3(0.5f)},
                 {SharedPrimitive(PrimitiveType::Sphere).get(), Vec3(0.5f)},
                 {SharedPrimitive(PrimitiveType::Cylinder).get(), Vec3(0.5f, 1.0f, 0.5f)},
                 {SharedPrimitive(PrimitiveType::Capsule).get(), Vec3(0.5f, 1.0f, 0.5f)}};
  for (const auto& c : kClosed)
    if (c.mesh == mesh) return c.half;
  return Vec3(0);
}

}  // namespace

// Which faces of one copy of a closed shape are drawn: its outside, unless the camera is
// inside its box or within the near plane's distance of it (then the near plane may cut it
// open and its inside shows), or its model matrix is singular.
uint8_t GlRenderer::OutsideFacing(const Mat4& model, Vec3 halfSize, Vec3 camera, float nearPlane) {
  if (nearPlane < 0) return kBothSides;
  const glm::mat3 m(model);
  const float det = glm::determinant(m);
  // Written as a negated comparison so that NaN also lands here; glm::inverse would divide by this
  // determinant.
  if (!(std::abs(det) > 1e-12f) || !std::isfinite(det)) return kBothSides;
  // In the copy's own space the shape's box is axis-aligned, so the camera is outside as soon as
  // it lies beyond one face. Doubt is settled as both sides, which costs time but leaves no holes.
  const Vec3 local = Vec3(glm::inverse(model) * Vec4(camera, 1.0f));
  for (int a = 0; a < 3; ++a) {
    const float scale = glm::length(m[a]);
    // The near distance is in world units and local in the copy's, hence the division by the axis
    // length. With near 0.1 and a cube scaled by 2 the margin is 0.075: the camera must be more
    // than 0.575 local units, 1.15 world units, from the centre along some axis. The near plane's
    // corners lie farther from the camera than its middle, so the distance alone would be too
    // little.
    const float margin = scale > 0 ? 1.5f * nearPlane / scale : 0.0f;
    if (!(std::abs(local[a]) > halfSize[a] + margin)) continue;
    return det < 0 ? kOutsideMirrored : kOutside;
  }
  return kBothSides;
}

namespace {
constexpr float kNoFill[4] = {0, 0, 0, 0};

}  // namespace

// =============================================================================================
// 1. Setup

GlRenderer::GlRenderer() = default;
GlRenderer::~GlRenderer() { Shutdown(); }

// Builds the programs, buffers and fixed textures in the current GL context. A program that does
// not link ends it with false and the log in error_; a missing font or a failed picture shader is
// just reported. A second call starts over, since Shutdown frees what the first made.
bool GlRenderer::Init(bool gles, int msaaSamples) {
  Shutdown();
  gles_ = gles;
  const std::string prefix = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                  : "#version 330 core\n";
  for (int i = 0; i < 5; ++i) {
    MeshProgram& mp = meshPrograms_[i];
    if (i == kPerVertexLit) {
      mp.id = LinkShaderProgram(prefix + shaders::kLight, shaders::kMeshVertexLit, shaders::kMeshFragmentLit, error_);
    } else {
      // Index bits choose the variant: bit 0 textured, bit 1 unlit, so program 3 has TEXTURED 1
      // and UNLIT 1. DrawMeshes computes the same number for a batch, so the two must change
      // together. The defines follow the prefix because #version has to come first in a shader.
      const std::string variant = prefix + "#define TEXTURED " + std::to_string(i & 1) + "\n#define UNLIT " +
                                  std::to_string(i >> 1) + "\n" + shaders::kLight;
      mp.id = LinkShaderProgram(variant, shaders::kMeshVertex, shaders::kMeshFragment, error_);
    }
    if (!mp.id) return false;
    mp.viewProj = glGetUniformLocation(mp.id, "u_viewProj");
    mp.camPos = glGetUniformLocation(mp.id, "u_camPos");
    mp.keyDir = glGetUniformLocation(mp.id, "u_keyDir");
    mp.keyColor = glGetUniformLocation(mp.id, "u_keyColor");
    mp.sky = glGetUniformLocation(mp.id, "u_sky");
    mp.ground = glGetUniformLocation(mp.id, "u_ground");
    mp.tex = glGetUniformLocation(mp.id, "u_tex");
    mp.bothSides = glGetUniformLocation(mp.id, "u_bothSides");
  }
  for (int kind = 0; kind < 3; ++kind) {
    QuadProgram& qp = quadPrograms_[kind];
    qp.id = LinkShaderProgram(prefix + "#define QUAD_KIND " + std::to_string(kind) + "\n", shaders::kQuadVertex,
                 shaders::kQuadFragment, error_);
    if (!qp.id) return false;
    qp.matrix = glGetUniformLocation(qp.id, "u_matrix");
    qp.font = glGetUniformLocation(qp.id, "u_font");
  }
  backdropProgram_ = LinkShaderProgram(prefix, shaders::kBackdropVertex, shaders::kBackdropFragment, error_);
  if (!backdropProgram_) return false;
  uBackdropDepth_ = glGetUniformLocation(backdropProgram_, "u_depth");
  uBackdropBottom_ = glGetUniformLocation(backdropProgram_, "u_bottom");
  uBackdropTop_ = glGetUniformLocation(backdropProgram_, "u_top");
  uBackdropAspect_ = glGetUniformLocation(backdropProgram_, "u_aspect");

  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadVbo_);
  glGenBuffers(1, &quadIbo_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  // An attribute of n floats reads n neighbouring fields from the named one on, so reordering
  // QuadVertex, or putting a field in between, changes what the shader gets.
  const GLsizei stride = sizeof(QuadVertex);
  auto attr = [&](int loc, int n, size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attr(0, 3, offsetof(QuadVertex, x));
  attr(1, 2, offsetof(QuadVertex, u));
  attr(2, 4, offsetof(QuadVertex, r));
  attr(3, 2, offsetof(QuadVertex, lx));
  attr(4, 2, offsetof(QuadVertex, hx));
  attr(5, 4, offsetof(QuadVertex, radius));
  attr(6, 4, offsetof(QuadVertex, fillMethod));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
  glBindVertexArray(0);
  // The backdrop's two triangles cover the whole picture.
  glGenVertexArrays(1, &backdropVao_);
  glGenBuffers(1, &backdropVbo_);
  glBindVertexArray(backdropVao_);
  glBindBuffer(GL_ARRAY_BUFFER, backdropVbo_);
  const float screen[12] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glBufferData(GL_ARRAY_BUFFER, sizeof screen, screen, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);

  // The font atlas (distance fields) and a white texel for untextured meshes.
  const std::string fontPath = FontAtlas::FindFontFile();
  if (fontPath.empty() || !font_.Load(fontPath))
    std::fprintf(stderr, "trimvale: %s; text will not be drawn\n",
                 fontPath.empty() ? "DejaVu Sans not found (install fonts-dejavu-core)" : font_.error().c_str());
  // Text links find the character under the pointer with the same font.
  if (font_.loaded())
    SetTextMeasures({[this](std::string_view line, float px) { return font_.MeasureLine(line, px); },
                     [this](float px) { return font_.LineHeight(px); }});
  glGenTextures(1, &fontTex_);
  glBindTexture(GL_TEXTURE_2D, fontTex_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0, GL_RED,
               GL_UNSIGNED_BYTE, font_.loaded() ? font_.pixels().data() : nullptr);
  font_.MarkUploaded();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenTextures(1, &whiteTex_);
  glBindTexture(GL_TEXTURE_2D, whiteTex_);
  const uint8_t white[4] = {255, 255, 255, 255};
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples_ = std::clamp(msaaSamples, 0, static_cast<int>(maxSamples));
  ready_ = glGetError() == GL_NO_ERROR;
  if (!ready_) error_ = "GL setup failed";
  std::string pictures;
  if (ready_ && !targets_.Init(gles, pictures))
    std::fprintf(stderr, "trimvale: %s; photos show a plain card\n", pictures.c_str());
  return ready_;
}

bool GlRenderer::IsSoftwareRenderer() {
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!r) return true;
  const std::string name(r);
  return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
         name.find("SwiftShader") != std::string::npos;
}

// Frees the GL objects and returns to the state before Init, so it may be called twice or on a
// renderer that was never set up. When there is something to free, the context must be current.
void GlRenderer::Shutdown() {
  // The functions that Init gave to SetTextMeasures capture this, so they are withdrawn even when
  // there is nothing else to free.
  SetTextMeasures({});
  if (g_lastRenderer == this) g_lastRenderer = nullptr;
  // Programs are tested as well as ready_, because an Init that fails halfway leaves programs
  // behind with ready_ still false.
  if (!ready_ && !meshPrograms_[0].id && !quadPrograms_[0].id) return;
  targets_.Shutdown();
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  meshes_.clear();
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.tex);
  textures_.clear();
  for (MeshProgram& mp : meshPrograms_) {
    if (mp.id) glDeleteProgram(mp.id);
    mp = {};
  }
  for (QuadProgram& qp : quadPrograms_) {
    if (qp.id) glDeleteProgram(qp.id);
    qp = {};
  }
  if (backdropProgram_) glDeleteProgram(backdropProgram_);
  backdropProgram_ = 0;
  glDeleteVertexArrays(1, &backdropVao_);
  glDeleteBuffers(1, &backdropVbo_);
  backdropVao_ = backdropVbo_ = 0;
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteVertexArrays(1, &quadVao_);
  glDeleteBuffers(1, &quadVbo_);
  glDeleteBuffers(1, &quadIbo_);
  glDeleteTextures(1, &fontTex_);
  glDeleteTextures(1, &whiteTex_);
  glDeleteFramebuffers(1, &msFbo_);
  glDeleteRenderbuffers(1, &msColor_);
  glDeleteRenderbuffers(1, &msDepth_);
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  instanceVbo_ = quadVao_ = quadVbo_ = quadIbo_ = fontTex_ = whiteTex_ = 0;
  msFbo_ = msColor_ = msDepth_ = fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
  quadIboQuads_ = 0;
  ready_ = false;
}

// Makes the frame targets for a size, or keeps them when it is unchanged. fbo_ holds the
// single-sample picture that Present and ReadPixels read; msFbo_, when multisampling is on, is
// what gets drawn into and is then resolved into fbo_.
bool GlRenderer::EnsureTargets(int w, int h) {
  if (w == width_ && h == height_ && fbo_) return true;
  glDeleteFramebuffers(1, &msFbo_);
  glDeleteRenderbuffers(1, &msColor_);
  glDeleteRenderbuffers(1, &msDepth_);
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  msFbo_ = msColor_ = msDepth_ = 0;
  auto makeTarget = [&](unsigned& fbo, unsigned& color, unsigned& depth, int samples) {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  };
  if (!makeTarget(fbo_, color_, depth_, 0)) {
    error_ = "could not create the frame target";
    return false;
  }
  if (samples_ > 0 && !makeTarget(msFbo_, msColor_, msDepth_, samples_)) {
    // Multisampling is a nicety: draw without it.
    glDeleteFramebuffers(1, &msFbo_);
    glDeleteRenderbuffers(1, &msColor_);
    glDeleteRenderbuffers(1, &msDepth_);
    msFbo_ = msColor_ = msDepth_ = 0;
    // Stays off until the next Init, so a resize does not try and fail again.
    samples_ = 0;
  }
  width_ = w;
  height_ = h;
  return true;
}

// =============================================================================================
// 2. Caches

GlRenderer::GpuMesh* GlRenderer::MeshFor(const MeshRef& ref) {
  if (!ref.data || ref.data->positions.empty()) return nullptr;
  // Entries go by key; the version and the data pointer decide whether the copy on the GPU still
  // holds. A mesh deformed in place must raise its version to be uploaded again, because changed
  // vertices alone go unnoticed.
  GpuMesh& m = meshes_[ref.key];
  m.lastUsed = frame_;
  if (m.vao && m.version == ref.version && m.data == ref.data) return m.indexCount ? &m : nullptr;
  const MeshData& d = *ref.data;
  if (!m.vao) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
  }
  const size_t n = d.positions.size();
  // Interleaved, eight floats or 32 bytes a vertex: position at byte 0, normal at 12, uv at 24.
  // Short normal or uv arrays are allowed: missing normals point up and missing uvs are 0.
  std::vector<float> v(n * 8);
  for (size_t i = 0; i < n; ++i) {
    const Vec3 p = d.positions[i];
    const Vec3 nr = i < d.normals.size() ? d.normals[i] : Vec3(0, 1, 0);
    const Vec2 uv = i < d.uvs.size() ? d.uvs[i] : Vec2(0);
    float* o = &v[i * 8];
    o[0] = p.x; o[1] = p.y; o[2] = p.z;
    o[3] = nr.x; o[4] = nr.y; o[5] = nr.z;
    o[6] = uv.x; o[7] = uv.y;
  }
  // Without indices, every three vertices in turn make a triangle; 7 vertices give two and the
  // last is left out. The test is i + 2 < n because n - 2 would wrap round for a single vertex.
  std::vector<uint32_t> idx = d.indices;
  if (idx.empty())
    for (uint32_t i = 0; i + 2 < n; i += 3) idx.insert(idx.end(), {i, i + 1, i + 2});
  // Indices past the vertex array would read out of bounds on some drivers: drop them.
  std::erase_if(idx, [n](uint32_t i) { return i >= n; });
  idx.resize(idx.size() / 3 * 3);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
               ref.version > 1 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
               idx.data(), GL_STATIC_DRAW);
  // Per-instance attributes read from the shared instance buffer (pointers set per draw).
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Locations 3 to 6 take the model matrix by columns and 7 the colour; a divisor of 1 moves them
  // on once per instance instead of once per vertex.
  for (int i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(3 + i);
    glVertexAttribDivisor(3 + i, 1);
  }
  glBindVertexArray(0);
  m.indexCount = static_cast<int>(idx.size());
  m.version = ref.version;
  m.data = ref.data;
  return m.indexCount ? &m : nullptr;
}

// Uploads the whole image when it is new or has changed size, and otherwise just its dirty
// rectangle. The binding goes to whichever texture unit is active, so DrawMeshes picks unit 0
// first.
unsigned GlRenderer::TextureFor(const TextureRef& ref) {
  if (!ref) return whiteTex_;
  GpuTexture& t = textures_[ref.key];
  t.lastUsed = frame_;
  glBindTexture(GL_TEXTURE_2D, t.tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (!t.tex || t.width != ref.width || t.height != ref.height) {
    if (!t.tex) glGenTextures(1, &t.tex);
    glBindTexture(GL_TEXTURE_2D, t.tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ref.width, ref.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, ref.rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.width = ref.width;
    t.height = ref.height;
    t.lastUpload = frame_;
    ++stats_.textureUploads;
    stats_.textureTexelsUploaded += ref.width * ref.height;
  } else if (!ref.dirty.empty() && t.lastUpload != frame_) {
    // Only what the strokes touched since the last frame (once, however many draws use it).
    const int x0 = std::clamp(ref.dirty.x0, 0, ref.width), x1 = std::clamp(ref.dirty.x1, 0, ref.width);
    const int y0 = std::clamp(ref.dirty.y0, 0, ref.height), y1 = std::clamp(ref.dirty.y1, 0, ref.height);
    if (x1 > x0 && y1 > y0) {
      // The source is the full image, so GL is told its row length and where the rectangle begins:
      // for x0 = 8 and y0 = 2 in an image 256 wide, reading starts at pixel 2 * 256 + 8 = 520.
      glPixelStorei(GL_UNPACK_ROW_LENGTH, ref.width);
      glPixelStorei(GL_UNPACK_SKIP_PIXELS, x0);
      glPixelStorei(GL_UNPACK_SKIP_ROWS, y0);
      glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, ref.rgba);
      // These settings are global: left as they are, they would shift the next upload, such as the
      // font's.
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
      glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
      glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
      t.lastUpload = frame_;
      ++stats_.textureUploads;
      stats_.textureTexelsUploaded += (x1 - x0) * (y1 - y0);
    }
  }
  return t.tex;
}

void GlRenderer::EvictUnused() {
  targets_.EvictUnused(frame_, kEvictAfterFrames);
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      glDeleteTextures(1, &it->second.tex);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// FlushQuads calls this just before drawing, because laying out text in PushText may have made
// glyphs whose pixels are not yet on the GPU.
void GlRenderer::UploadFont() {
  if (!font_.dirty()) return;
  glBindTexture(GL_TEXTURE_2D, fontTex_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const int y0 = font_.dirtyY0(), y1 = font_.dirtyY1();
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, FontAtlas::kAtlasSize, y1 - y0, GL_RED, GL_UNSIGNED_BYTE,
                  font_.pixels().data() + static_cast<size_t>(y0) * FontAtlas::kAtlasSize);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  font_.MarkUploaded();
}

// =============================================================================================
// 3. The frame

void GlRenderer::Render(const DrawList& list) {
  if (!ready_) return;
  stats_ = {};
  // Moves on before any drawing: the caches stamp their entries with it, and TextureFor uses it to
  // upload a dirty rectangle once a frame.
  ++frame_;
  g_lastRenderer = this;
  const int w = std::max(1, list.screenWidth), h = std::max(1, list.screenHeight);
  const bool sameTargets = w == width_ && h == height_ && fbo_;
  if (!EnsureTargets(w, h)) return;
  // New targets do not hold the last frame, so a partial redraw has nothing to build on.
  if (!sameTargets) lastValid_ = false;
  clear_ = list.background;
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo_ ? msFbo_ : fbo_);
  glViewport(0, 0, w, h);
  // Only interface items changed (a pulsing button on a still screen): draw again only around
  // them; the rest of the frame target already holds the same picture.
  int area[4];
  if (ChangedInterfaceArea(list, w, h, area)) {
    // The scissor also limits glClear, so the part outside the box survives. The whole list is
    // still submitted, which keeps the blending inside the box and the last-use stamps of the
    // caches right.
    glEnable(GL_SCISSOR_TEST);
    glScissor(area[0], area[1], area[2], area[3]);
    stats_.pixelsRedrawn = area[2] * area[3];
  } else {
    glDisable(GL_SCISSOR_TEST);
    stats_.pixelsRedrawn = w * h;
  }
  glDepthMask(GL_TRUE);
  glClearColor(list.background.r, list.background.g, list.background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Alpha uses ONE for its source factor, so drawing see-through things over an opaque picture
  // leaves its alpha at 1: 0.5 + 1 * (1 - 0.5) = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  if (list.hasCamera) {
    DrawScenePasses(list);
  } else {
    DrawBackground(list, false);
    glEnable(GL_BLEND);
  }
  DrawUi(list);

  // The scissor would cut the blit as well. The resolve copies the whole picture at equal size,
  // since a multisampled source cannot be scaled.
  glDisable(GL_SCISSOR_TEST);
  if (msFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (frame_ % 120 == 0) EvictUnused();
  // The first frame is on its way: the glyphs it did not need can be made now, a few a frame.
  if (frame_ > 1) font_.WarmUp(3);
  // The frame is complete: hand it to the driver now. Where nothing else would (no swap in
  // an offscreen window, frames that are not presented), a software GL keeps appending every
  // frame's commands to one growing batch, tens of megabytes of them.
  glFlush();
}

// Compares this frame with the last by fingerprints and gives the screen box to draw again; false
// asks for a whole frame. It records the new state also when it answers false, so it must run once
// for each frame that is drawn.
bool GlRenderer::ChangedInterfaceArea(const DrawList& list, int w, int h, int area[4]) {
  const uint64_t scene = list.SceneFingerprint();
  const float s = static_cast<float>(h) / 1920.0f;  // reference pixels to screen pixels
  nextUi_.clear();
  for (const UiDraw& d : list.ui) {
    // Shadows, lips and glows reach about 60 reference pixels past a quad; glyphs a little
    // past their line.
    const float reach = 8 + 100 * s + (d.kind == UiDraw::Text ? d.fontSize : 0.0f);
    // On a screen 960 high, s is 0.5 and the reach of a plain item 58 pixels; text adds its font
    // size.
    nextUi_.push_back({d.rect, d.rotationDeg, reach, UiFingerprint(d)});
  }
  // A camera snapshot may be drawn into its picture in the middle of the interface (the whole
  // frame's state goes with it): such a frame is drawn whole.
  const bool snapshots = std::any_of(list.ui.begin(), list.ui.end(), [](const UiDraw& d) { return d.snapshot != nullptr; });
  // Items are compared by their place in the list, so the counts must agree; adding or removing
  // one redraws everything.
  const bool comparable = lastValid_ && !snapshots && scene == lastScene_ && nextUi_.size() == lastUi_.size();
  lastValid_ = true;
  lastScene_ = scene;
  // From here the names have changed places: lastUi_ holds this frame and nextUi_ the previous
  // one, whose storage is reused next time.
  std::swap(lastUi_, nextUi_);
  if (!comparable) return false;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  auto cover = [&](const DrawnUi& u) {
    // A turned item stays within the circle around its rectangle.
    const Vec2 c = u.rect.center();
    // Half the diagonal: a turned 30 by 40 item gets 25 both ways, enough for any angle. An item
    // that is not turned keeps its own half sides.
    const float hx = u.rotationDeg != 0 ? 0.5f * std::hypot(u.rect.w, u.rect.h) : 0.5f * u.rect.w;
    const float hy = u.rotationDeg != 0 ? hx : 0.5f * u.rect.h;
    x0 = std::min(x0, c.x - hx - u.reach);
    y0 = std::min(y0, c.y - hy - u.reach);
    x1 = std::max(x1, c.x + hx + u.reach);
    y1 = std::max(y1, c.y + hy + u.reach);
  };
  bool any = false;
  for (size_t i = 0; i < lastUi_.size(); ++i) {
    if (lastUi_[i].print == nextUi_[i].print) continue;
    cover(lastUi_[i]);  // where it is now
    cover(nextUi_[i]);  // where it was
    any = true;
  }
  // Nothing changed (drawn again all the same), or too much to be worth it.
  if (!any || !std::isfinite(x0 + y0 + x1 + y1)) return false;
  // Rounded outwards to whole pixels, then kept on screen; a change entirely off screen gives an
  // empty box and nothing is repainted.
  const int ix0 = std::clamp(static_cast<int>(std::floor(x0)), 0, w), iy0 = std::clamp(static_cast<int>(std::floor(y0)), 0, h);
  const int ix1 = std::clamp(static_cast<int>(std::ceil(x1)), 0, w), iy1 = std::clamp(static_cast<int>(std::ceil(y1)), 0, h);
  // The limit is 60 percent of the screen: at 1080 by 1920 that is 1,244,160 pixels, while a 300
  // by 200 area is 60,000.
  if (static_cast<long>(ix1 - ix0) * (iy1 - iy0) > static_cast<long>(w) * h * 6 / 10) return false;
  area[0] = ix0;
  area[1] = iy0;
  area[2] = ix1 - ix0;
  area[3] = iy1 - iy0;
  return true;
}

// Draws a made-up frame with several kinds of things in it, since drivers often finish building a
// shader at its first draw, and waits with glFinish, so that the delay falls here. It goes through
// the real Render and therefore advances frame_ and may resize the frame targets.
void GlRenderer::WarmUp(int width, int height) {
  if (!ready_) return;
  DrawList list;
  list.screenWidth = std::max(1, width);
  list.screenHeight = std::max(1, height);
  list.hasCamera = true;
  list.cameraPosition = {0, 1.6f, -3};
  list.view = glm::lookAtLH(list.cameraPosition, Vec3(0, 1.6f, 0), Vec3(0, 1, 0));
  list.projection = glm::perspectiveLH_NO(50 * kDeg2Rad, static_cast<float>(list.screenWidth) / static_cast<float>(list.screenHeight), 0.1f, 100.f);
  auto shared = [](PrimitiveType t) {
    const MeshData* m = SharedPrimitive(t).get();
    // Keys near the top of the range, 64 below it, while LowDetailFor uses the top and 16 below;
    // the sets stay apart as long as primitive type values are under 16.
    return MeshRef{m, ~static_cast<uint64_t>(0) - 64 - static_cast<uint64_t>(t), 1};
  };
  // A solid closed shape, an open one, a see-through one, an unlit one, many small copies.
  list.AddMesh(shared(PrimitiveType::Cube), {}, glm::translate(Mat4(1), Vec3(0, 1.6f, 0)), {1, 0.8f, 0.7f, 1});
  list.AddMesh(shared(PrimitiveType::Quad), {}, glm::translate(Mat4(1), Vec3(0.5f, 1.2f, 0)), {0.6f, 0.8f, 1, 1});
  list.AddMesh(shared(PrimitiveType::Sphere), {}, glm::translate(Mat4(1), Vec3(-0.5f, 1.2f, 0)), {1, 1, 1, 0.5f});
  list.AddMesh(shared(PrimitiveType::Sphere), {}, glm::translate(Mat4(1), Vec3(-0.5f, 2.0f, 0)), {1, 1, 1, 1}, true);
  // Forty copies pass the limit of 32 in DrawMeshes, so the choice of detail is reached as well.
  for (int i = 0; i < 40; ++i)
    list.AddMesh(shared(PrimitiveType::Capsule), {},
                 glm::scale(glm::translate(Mat4(1), Vec3(-0.4f + 0.02f * i, 2.1f, -0.3f)), Vec3(0.01f, 0.02f, 0.01f)),
                 {0.3f, 0.2f, 0.1f, 1});
  list.billboards.push_back({{0, 1.6f, -0.6f}, 0.1f, {1, 1, 1, 0.7f}, 0});
  UiDraw button;
  button.look = UiLook::Button;
  button.rect = {10, 10, 80, 40};
  list.ui.push_back(button);
  // The fill cut sends this item to the quad program for cut shapes; the button before it takes
  // the plain one and the label after it the glyph one.
  UiDraw bar = button;
  bar.look = UiLook::Track;
  bar.fill = UiFill::Horizontal;
  bar.fillAmount = 0.5f;
  list.ui.push_back(bar);
  UiDraw label;
  label.kind = UiDraw::Text;
  label.rect = button.rect;
  label.text = "0";
  list.ui.push_back(label);
  Render(list);
  glFinish();
  // Nothing of it stays: the copies it uploaded go, and the next frame is counted afresh.
  for (const MeshRef& m : {shared(PrimitiveType::Cube), shared(PrimitiveType::Quad), shared(PrimitiveType::Sphere),
                           shared(PrimitiveType::Capsule)}) {
    auto it = meshes_.find(m.key);
    if (it == meshes_.end()) continue;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    meshes_.erase(it);
  }
  stats_ = {};
  lastValid_ = false;  // the frame target holds the made-up frame
}

// Draws a list's scene, without its interface, into another framebuffer; GlRenderTargets::Make
// calls it in the middle of DrawUi. The framebuffer and viewport stay changed until Make restores
// them, and a frame with snapshots has no scissor to lose. quads_ must be empty on entry, or those
// quads would be drawn here with the camera's matrix.
void GlRenderer::DrawSceneInto(const DrawList& list, unsigned fbo, int w, int h) {
  if (!ready_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(list.background.r, list.background.g, list.background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (list.hasCamera) DrawScenePasses(list);
  else DrawBackground(list, false);
  glEnable(GL_BLEND);
}

void GlRenderer::DrawScenePasses(const DrawList& list) {
  glEnable(GL_DEPTH_TEST);
  // LEQUAL and not LESS: the backdrop lies at depth 1, the value the buffer was cleared to, and
  // would fail a strict test everywhere.
  glDepthFunc(GL_LEQUAL);
  // Meshes are wound clockwise on screen when seen from the front. Open shapes (a quad, a
  // hair card) show from both sides; closed ones only from outside (see DrawMeshes).
  glFrontFace(GL_CW);
  glDisable(GL_CULL_FACE);
  // Solid meshes cover what is behind them: nothing to blend with. The backdrop comes after
  // them, at the far plane, and shades only what they left uncovered.
  glDisable(GL_BLEND);
  DrawMeshes(list, MeshPass::Solid);
  DrawBackground(list, true);
  glEnable(GL_BLEND);
  // Textured meshes come after the backdrop with blending on, so texels with alpha below 1 can
  // show it. They still write depth; the see-through meshes after them do not.
  DrawMeshes(list, MeshPass::Textured);
  DrawMeshes(list, MeshPass::Transparent);
  DrawWorldQuads(list);
  glDisable(GL_DEPTH_TEST);
}

// Serves two orders of drawing: before everything, without a depth test, or after the solid meshes
// and behind them. Blending is off on return, so the callers turn it on again.
void GlRenderer::DrawBackground(const DrawList& list, bool behindScene) {
  // A vertical pastel gradient with a couple of big soft glows: calm, bright, friendly.
  glUseProgram(backdropProgram_);
  glUniform1f(uBackdropDepth_, behindScene ? 1.0f : 0.0f);
  glUniform3f(uBackdropBottom_, list.backgroundBottom.r, list.backgroundBottom.g, list.backgroundBottom.b);
  glUniform3f(uBackdropTop_, list.background.r, list.background.g, list.background.b);
  glUniform1f(uBackdropAspect_, static_cast<float>(list.screenWidth) / static_cast<float>(std::max(1, list.screenHeight)));
  glDisable(GL_BLEND);  // it covers everything behind it: nothing to blend with
  glDepthMask(GL_FALSE);
  if (behindScene) glEnable(GL_DEPTH_TEST);
  else glDisable(GL_DEPTH_TEST);
  glBindVertexArray(backdropVao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
  ++stats_.drawCalls;
  stats_.triangles += 2;
  glDepthMask(GL_TRUE);
}

// Gives the coarse and middle versions of a shared round primitive, or null for any other mesh.
// The table is filled on the first call, and each entry keeps alive the meshes its two references
// point to.
const GlRenderer::LowDetail* GlRenderer::LowDetailFor(const MeshRef& ref) {
  if (!ref.data) return nullptr;
  if (lowDetail_.empty()) {
    // The round primitives at fewer segments: a coarse copy for a hair a few pixels across, a
    // middle one for the grooming close-up.
    const PrimitiveType round[] = {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder};
    auto make = [](PrimitiveType t, int segments) {
      return std::make_shared<const MeshData>(t == PrimitiveType::Sphere    ? MakeSphere(segments)
                                              : t == PrimitiveType::Capsule ? MakeCapsule(segments)
                                                                            : MakeCylinder(segments));
    };
    for (PrimitiveType t : round) {
      auto low = make(t, 6), mid = make(t, 10);
      // Made-up keys at the top of the range, 16 apart, so both versions of a type get their own
      // entries in meshes_.
      const auto id = ~static_cast<uint64_t>(t);
      lowDetail_.push_back({SharedPrimitive(t), mid, low, MeshRef{mid.get(), id - 16, 1}, MeshRef{low.get(), id, 1}});
    }
  }
  for (const LowDetail& l : lowDetail_)
    if (l.full.get() == ref.data) return &l;
  return nullptr;
}

// Draws the batches of one pass in two steps. Each batch is split into runs that share detail and
// facing, with their instances packed into instanceData_; then the buffer goes up once and each
// run becomes one instanced draw. Solid and Textured differ by whether the batch has a texture;
// Transparent takes both kinds.
void GlRenderer::DrawMeshes(const DrawList& list, MeshPass pass) {
  const bool transparent = pass == MeshPass::Transparent;
  const Mat4 viewProj = list.projection * list.view;
  // Pixels that one world unit covers at distance 1 (for the detail choice below).
  const float pixelsPerUnit = 0.5f * static_cast<float>(list.screenHeight) * std::abs(list.projection[1][1]);
  struct Draw {
    const MeshBatch* batch;
    const MeshRef* mesh;
    size_t first, count;
    bool perVertex;  // lit per vertex (many small copies)
    uint8_t facing;  // which faces are drawn (see Facing)
    float depth;     // the middle instance's distance, for drawing near things first
  };
  // All the pass's instances go up in one buffer; each draw points into its part.
  instanceData_.clear();
  std::vector<Draw> todo;
  auto push = [&](const MeshInstance& inst) {
    const float* m = &inst.model[0][0];
    // Twenty floats an instance: sixteen of the matrix, column by column, and four of the colour.
    // The stride and the division by 20 below depend on it.
    instanceData_.insert(instanceData_.end(), m, m + 16);
    instanceData_.insert(instanceData_.end(), {inst.color.r, inst.color.g, inst.color.b, inst.color.a});
  };
  const float nearPlane = NearPlane(list.projection);
  for (const MeshBatch& b : list.batches) {
    if (b.transparent != transparent || b.instances.empty()) continue;
    if (!transparent && static_cast<bool>(b.texture) != (pass == MeshPass::Textured)) continue;
    // Many copies of a round primitive (hairs): each is drawn at the detail its size on screen
    // needs (coarse, middle, full), one instanced draw per detail.
    const LowDetail* lod = b.instances.size() >= 32 ? LowDetailFor(b.mesh) : nullptr;
    const MeshRef* meshes[3] = {lod ? &lod->lowRef : &b.mesh, lod ? &lod->midRef : &b.mesh, &b.mesh};
    // A closed shape shows only its outside: its back faces need not be drawn, unless the
    // camera is in it (or so near that the near plane cuts it open). See-through ones show
    // their far side through the near one, so they keep both.
    const Vec3 halfSize = transparent ? Vec3(0) : ClosedShapeHalfSize(b.mesh.data);
    const bool closed = halfSize.x > 0;
    order_.resize(b.instances.size());
    for (size_t i = 0; i < b.instances.size(); ++i) {
      const MeshInstance& inst = b.instances[i];
      InstanceOrder& o = order_[i];
      o.index = static_cast<uint32_t>(i);
      o.level = 2;
      if (lod) {
        float e[3] = {glm::length(Vec3(inst.model[0])), glm::length(Vec3(inst.model[1])),
                      glm::length(Vec3(inst.model[2]))};
        // The middle of the three axis lengths stands for the thickness: a hair scaled (0.01, 0.3,
        // 0.01) counts as 0.01, and its length does not raise the detail.
        std::sort(e, e + 3);
        // The floor keeps a copy at the camera's own position from dividing by zero.
        const float dist = std::max(glm::length(Vec3(inst.model[3]) - list.cameraPosition), 1e-3f);
        const float pixels = e[1] / dist * pixelsPerUnit;
        o.level = pixels < kLowDetailPixels ? 0 : pixels < kMidDetailPixels ? 1 : 2;
      }
      o.facing = closed ? OutsideFacing(inst.model, halfSize, list.cameraPosition, nearPlane) : kBothSides;
      const Vec3 d = Vec3(inst.model[3]) - list.cameraPosition;
      // The squared distance sorts the same as the distance and saves the root.
      o.depth = transparent ? 0.0f : glm::dot(d, d);
    }
    // Near ones first within each detail and facing: the depth test then spares the shading
    // of what they hide. (The see-through ones keep their order: they blend.)
    std::stable_sort(order_.begin(), order_.end(), [](const InstanceOrder& a, const InstanceOrder& c) {
      if (a.level != c.level) return a.level < c.level;
      if (a.facing != c.facing) return a.facing < c.facing;
      return a.depth < c.depth;
    });
    // Sorting has put equal level and facing side by side: levels 0, 0, 0, 2, 2 with one facing
    // give two draws, of 3 and 2 copies.
    for (size_t i = 0; i < order_.size();) {
      size_t j = i;
      while (j < order_.size() && order_[j].level == order_[i].level && order_[j].facing == order_[i].facing) ++j;
      const size_t first = instanceData_.size() / 20;
      for (size_t k = i; k < j; ++k) push(b.instances[order_[k].index]);
      const bool perVertex = lod && order_[i].level < 2 && !b.texture && !b.unlit;
      // The middle entry gives the run's typical distance: with i = 0 and j = 5 that is entry 2.
      todo.push_back({&b, meshes[order_[i].level], first, j - i, perVertex, order_[i].facing, order_[(i + j) / 2].depth});
      i = j;
    }
  }
  if (!transparent)
    std::stable_sort(todo.begin(), todo.end(), [](const Draw& a, const Draw& c) { return a.depth < c.depth; });
  if (todo.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // A fresh store for each pass: draws already issued may still be reading the old contents, which
  // the driver keeps for them.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
               instanceData_.data(), GL_STREAM_DRAW);
  // OpenGL ES 3.0 has no draw call with a first instance, so the pointers are moved to the run's
  // part of the buffer: for a run from instance 3 the colour is at (3 * 20 + 4 * 4) * 4 = 304
  // bytes. The buffer is bound again because MeshFor may have bound a mesh's own.
  auto bindInstances = [&](const Draw& d, const GpuMesh& gm) {
    glBindVertexArray(gm.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = 20 * sizeof(float);
    for (int i = 0; i < 5; ++i)
      glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>((d.first * 20 + i * 4) * sizeof(float)));
  };
  // See-through meshes are hidden by solid ones but hide nothing themselves, so one behind another
  // still shows.
  glDepthMask(transparent ? GL_FALSE : GL_TRUE);
  // Towards the light (the list gives the way its light travels).
  const Vec3 toLight = glm::length(list.keyLightDirection) > 0 ? -glm::normalize(list.keyLightDirection) : Vec3(0, 1, 0);
  int program = -1;
  // -1 equals neither 0 nor 1, so the first draw with each program sets the value. Uniforms belong
  // to their program and survive a switch, hence one slot per program.
  float bothSides[5] = {-1, -1, -1, -1, -1};  // as last set in each program
  for (const Draw& d : todo) {
    GpuMesh* gm = MeshFor(*d.mesh);
    if (!gm) continue;
    SetFacing(d.facing);
    const int which = d.perVertex ? kPerVertexLit : (d.batch->texture ? 1 : 0) + (d.batch->unlit ? 2 : 0);
    if (program != which) {
      program = which;
      const MeshProgram& mp = meshPrograms_[which];
      glUseProgram(mp.id);
      glUniformMatrix4fv(mp.viewProj, 1, GL_FALSE, &viewProj[0][0]);
      glUniform3f(mp.camPos, list.cameraPosition.x, list.cameraPosition.y, list.cameraPosition.z);
      glUniform3f(mp.keyDir, toLight.x, toLight.y, toLight.z);
      glUniform3f(mp.keyColor, list.keyLightColor.r, list.keyLightColor.g, list.keyLightColor.b);
      glUniform3f(mp.sky, list.skyColor.r, list.skyColor.g, list.skyColor.b);
      glUniform3f(mp.ground, list.groundColor.r, list.groundColor.g, list.groundColor.b);
      glUniform1i(mp.tex, 0);
    }
    const float both = d.facing == kBothSides ? 1.0f : 0.0f;
    if (bothSides[which] != both) {
      bothSides[which] = both;
      glUniform1f(meshPrograms_[which].bothSides, both);
    }
    if (d.batch->texture) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, TextureFor(d.batch->texture));
    }
    bindInstances(d, *gm);
    const auto count = static_cast<GLsizei>(d.count);
    glDrawElementsInstanced(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats_.drawCalls;
    stats_.triangles += gm->indexCount / 3 * count;
    stats_.instances += count;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  // Culling must not outlast this method: the backdrop and the interface quads are wound
  // counterclockwise, which is the back while the front is clockwise, and they would vanish.
  SetFacing(kBothSides);
}

void GlRenderer::SetFacing(uint8_t facing) {
  if (facing == kBothSides) {
    glDisable(GL_CULL_FACE);
    return;
  }
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // A mirrored copy (an odd number of negative scales) turns its winding round.
  glFrontFace(facing == kOutsideMirrored ? GL_CCW : GL_CW);
}

// Queues sprites, then lines, then billboards, and draws them together with the camera's matrix.
// They are tested against the depth of the meshes but write none, so among themselves the later
// ones come out on top.
void GlRenderer::DrawWorldQuads(const DrawList& list) {
  // Camera axes in the world, for quads that face the camera.
  const Vec3 right(list.view[0][0], list.view[1][0], list.view[2][0]);
  const Vec3 up(list.view[0][1], list.view[1][1], list.view[2][1]);

  for (const SpriteDraw& s : list.sprites) {
    const SpriteLook look = LookForSprite(s.sprite);
    const float hw = s.size.x * 0.5f, hh = s.size.y * 0.5f;
    auto corners = [&](float x0, float y0, float x1, float y1, float z, Vec3 out[4]) {
      out[0] = Vec3(s.model * Vec4(x0, y0, z, 1));
      out[1] = Vec3(s.model * Vec4(x1, y0, z, 1));
      out[2] = Vec3(s.model * Vec4(x1, y1, z, 1));
      out[3] = Vec3(s.model * Vec4(x0, y1, z, 1));
    };
    Vec3 c[4];
    const float r = std::min(hw, hh) * 0.22f;
    const Color base = look.tintShape ? s.color : Color(look.shapeColor.r * s.color.r, look.shapeColor.g * s.color.g, look.shapeColor.b * s.color.b, s.color.a);
    const float fill[4] = {static_cast<float>(static_cast<int>(s.fill)), Clamp01(s.fillAmount),
                           static_cast<float>(s.fillOrigin), s.fillClockwise ? 1.0f : 0.0f};
    const float* fillp = s.fill == UiFill::None ? kNoFill : fill;
    if (!s.showShape) {
      // only the label
    } else if (look.banknote) {
      corners(-hw, -hh, hw, hh, 0, c);
      PushQuad(c, {-hw, -hh, 2 * hw, 2 * hh}, base, r, 0, 0.08f, 0, fillp);
      const float ix = hw * 0.82f, iy = hh * 0.7f;
      corners(-ix, -iy, ix, iy, -0.0005f, c);
      PushQuad(c, {-ix, -iy, 2 * ix, 2 * iy}, Mix(base, Color(1, 1, 1, base.a), 0.45f), r * 0.6f, 0, 0, 0, fillp);
    } else if (look.shape != SpriteShape::None) {
      corners(-hw, -hh, hw, hh, 0, c);
      // The quad shader gets 2 for a circle, 3 for a ring and 0 for a rounded rectangle. A pill is
      // mode 0 with half the height as its radius.
      const int mode = look.shape == SpriteShape::Circle ? 2 : look.shape == SpriteShape::Ring ? 3 : 0;
      PushQuad(c, {-hw, -hh, 2 * hw, 2 * hh}, base, look.shape == SpriteShape::Pill ? hh : r, 0, 0.08f, mode, fillp);
    }
    if (s.showShape && look.glyph && font_.loaded()) {
      const std::string g = Utf8(look.glyph);
      PushText(g, {-hw, -hh, 2 * hw, 2 * hh}, 2 * std::min(hw, hh) * look.glyphScale,
               WithAlpha(look.glyphColor, look.glyphColor.a * s.color.a), TextAlignH::Center, TextAlignV::Middle, false, 0, &s.model);
    }
    // Without a label size, the text is set at 0.9 of half the height and not wrapped; a sprite 1
    // unit high gets 0.45.
    if (!s.label.empty())
      PushText(s.label, {-hw, -hh, 2 * hw, 2 * hh}, s.labelSize > 0 ? s.labelSize : hh * 0.9f, s.labelColor,
               s.labelAlignH, s.labelAlignV, s.labelSize > 0, 0, &s.model);
  }

  for (const LineDraw& l : list.lines) {
    const Vec3 d = l.to - l.from;
    const float len = glm::length(d);
    if (len <= 1e-6f) continue;
    const Vec3 mid = (l.from + l.to) * 0.5f;
    // At right angles to both the beam and the line of sight, so the flat quad turns its face to
    // the camera.
    Vec3 side = glm::cross(d, list.cameraPosition - mid);
    // Looking along the beam makes the cross product nearly zero, which cannot be normalised; the
    // camera's right stands in.
    if (glm::length(side) < 1e-6f) side = right;
    side = glm::normalize(side) * (l.width * 0.5f);
    const Vec3 c[4] = {l.from - side, l.from + side, l.to + side, l.to - side};
    // local: x across the beam, y along it, so the ends come out rounded
    const UiRect local{-l.width * 0.5f, -len * 0.5f, l.width, len};
    const size_t first = quads_.size();
    const float fill[4] = {0, 0, 0, 0};
    PushQuad(c, local, l.colorFrom, l.width * 0.5f, 0, 0, 0, fill);
    // Vertices 2 and 3 are the two at l.to, so the colour runs from colorFrom to colorTo along the
    // beam. first was taken before the push, because quads_ may already hold others.
    for (int k : {2, 3}) {
      quads_[first + k].r = l.colorTo.r;
      quads_[first + k].g = l.colorTo.g;
      quads_[first + k].b = l.colorTo.b;
      quads_[first + k].a = l.colorTo.a;
    }
  }

  for (const Billboard& b : list.billboards) {
    const float hs = b.size * 0.5f;
    const float a = b.rotationDeg * kDeg2Rad;
    // Both camera axes are turned by the angle and scaled to half the size; at 90 degrees rx
    // points up and ry to the left.
    const Vec3 rx = (right * std::cos(a) + up * std::sin(a)) * hs;
    const Vec3 ry = (up * std::cos(a) - right * std::sin(a)) * hs;
    const Vec3 c[4] = {b.position - rx - ry, b.position + rx - ry, b.position + rx + ry, b.position - rx + ry};
    PushQuad(c, {-hs, -hs, 2 * hs, 2 * hs}, b.color, 0, 0, 0, 5, kNoFill);
  }

  const Mat4 viewProj = list.projection * list.view;
  glDepthMask(GL_FALSE);
  FlushQuads(&viewProj[0][0], true);
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawUi(const DrawList& list) {
  const Mat4 ortho = glm::ortho(0.0f, static_cast<float>(list.screenWidth), 0.0f,
                                static_cast<float>(list.screenHeight), -1.0f, 1.0f);
  for (const UiDraw& d : list.ui) {
    // A camera snapshot is a picture of its own: what is batched below it goes first.
    if (d.snapshot) {
      // Keeps the painting order, and empties quads_ before the snapshot's scene, which uses the
      // same queue with another matrix.
      FlushQuads(&ortho[0][0], false);
      // When no picture could be made, the item falls through and is drawn with its own look.
      if (targets_.Draw(*this, d, ortho, frame_)) continue;
    }
    PushUiItem(d);
  }
  stats_.uiQuads = static_cast<int>(quads_.size() / 4);
  glDisable(GL_DEPTH_TEST);
  FlushQuads(&ortho[0][0], false);
}

// Draws what is queued and empties the queue. Depth testing is set here, while depth writes are up
// to the caller: DrawWorldQuads turns them off around its call.
void GlRenderer::FlushQuads(const float* matrix, bool depthTest) {
  if (quads_.empty()) return;
  UploadFont();
  const size_t n = quads_.size() / 4;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, fontTex_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(QuadVertex)), quads_.data(), GL_STREAM_DRAW);
  if (n > quadIboQuads_) {
    // Grows at least twofold, so a slowly rising count seldom rebuilds it: from 100 quads, a need
    // of 130 makes 200 and a need of 500 makes 500. The index pattern does not depend on the
    // vertices, so a buffer for many quads also serves fewer.
    quadIboQuads_ = std::max(n, quadIboQuads_ * 2);
    std::vector<uint32_t> idx(quadIboQuads_ * 6);
    for (uint32_t q = 0; q < quadIboQuads_; ++q) {
      const uint32_t b = q * 4;
      // Two triangles along the diagonal from corner 0 to corner 2; quad 2 gives 8, 9, 10 and 8,
      // 10, 11.
      const uint32_t six[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      std::copy(six, six + 6, &idx[q * 6]);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
  }
  if (depthTest) glEnable(GL_DEPTH_TEST);
  else glDisable(GL_DEPTH_TEST);
  // In painting order, one draw per run of quads of the same kind (glyphs, plain shapes, or
  // anything with a fill cut), each with the shader variant made for it.
  int program = -1;
  // Just neighbours are joined, since moving a quad past one of another kind would change what
  // covers what. Shape, shape, glyph, shape make three draws.
  for (size_t first = 0; first < n;) {
    size_t last = first + 1;
    while (last < n && quadKinds_[last] == quadKinds_[first]) ++last;
    const int kind = quadKinds_[first];
    if (kind != program) {
      program = kind;
      const QuadProgram& qp = quadPrograms_[kind];
      glUseProgram(qp.id);
      glUniformMatrix4fv(qp.matrix, 1, GL_FALSE, matrix);
      glUniform1i(qp.font, 0);
    }
    // The offset is in bytes: a run from quad 3 starts at 3 * 6 * 4 = 72.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((last - first) * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
    ++stats_.drawCalls;
    first = last;
  }
  stats_.triangles += static_cast<int>(n * 2);
  glBindVertexArray(0);
  quads_.clear();
  quadKinds_.clear();
}

// =============================================================================================
// 4. Quads and text

void GlRenderer::PushQuad(const Vec3 c[4], const UiRect& local, Color col, float radius, float softness,
                          float shade, int mode, const float fill[4], const float uv[4]) {
  const float hx = local.w * 0.5f, hy = local.h * 0.5f;
  const float lx[4] = {-hx, hx, hx, -hx};
  const float ly[4] = {-hy, -hy, hy, hy};
  const float u[4] = {uv ? uv[0] : 0, uv ? uv[2] : 1, uv ? uv[2] : 1, uv ? uv[0] : 0};
  const float v[4] = {uv ? uv[1] : 0, uv ? uv[1] : 0, uv ? uv[3] : 1, uv ? uv[3] : 1};
  for (int i = 0; i < 4; ++i) {
    QuadVertex q;
    q.x = c[i].x; q.y = c[i].y; q.z = c[i].z;
    q.u = u[i]; q.v = v[i];
    q.r = col.r; q.g = col.g; q.b = col.b; q.a = col.a;
    q.lx = lx[i]; q.ly = ly[i];
    q.hx = hx; q.hy = hy;
    q.radius = radius; q.softness = softness; q.shade = shade; q.mode = static_cast<float>(mode);
    q.fillMethod = fill[0]; q.fillAmount = fill[1]; q.fillOrigin = fill[2]; q.fillClockwise = fill[3];
    quads_.push_back(q);
  }
  // A cut quad goes to the variant for anything; the mode counts just for uncut ones.
  const bool cut = fill[0] > 0.5f;
  quadKinds_.push_back(static_cast<uint8_t>(cut ? kAnyQuad : mode == 1 ? kGlyphQuad : kShapeQuad));
}

// Turns the corners about the rectangle's centre, counterclockwise for positive angles, and passes
// r on unturned for the shape. A null fill becomes kNoFill.
void GlRenderer::PushRect(const UiRect& r, float rotationDeg, Color c, float radius, float softness,
                          float shade, int mode, const float fill[4]) {
  Vec3 corners[4] = {{r.x, r.y, 0}, {r.x + r.w, r.y, 0}, {r.x + r.w, r.y + r.h, 0}, {r.x, r.y + r.h, 0}};
  if (rotationDeg != 0) {
    const Vec2 ctr = r.center();
    const float a = rotationDeg * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    for (Vec3& p : corners) {
      const float dx = p.x - ctr.x, dy = p.y - ctr.y;
      p = Vec3(ctr.x + dx * cs - dy * sn, ctr.y + dx * sn + dy * cs, 0);
    }
  }
  PushQuad(corners, r, c, radius, softness, shade, mode, fill ? fill : kNoFill);
}

// Lays the text out, turns the glyphs about the centre of the whole box, not each about its own,
// and queues a quad for each. With world, r is in the sprite's units and the matrix is applied
// after the turn. Nearly invisible text is left out before Layout, which also saves making its
// glyphs.
void GlRenderer::PushText(const std::string& text, const UiRect& r, float size, Color c, TextAlignH h,
                          TextAlignV v, bool wrap, float rotationDeg, const Mat4* world, bool bold) {
  if (!font_.loaded() || text.empty() || c.a <= 0.001f) return;
  glyphScratch_.clear();
  font_.Layout(text, r, size, h, v, wrap, glyphScratch_);
  const Vec2 ctr = r.center();
  const float a = rotationDeg * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
  // A glyph's distance field spans kPadding base pixels each way; soften a little when tiny.
  const float softness = size < 18 ? 0.04f : 0.0f;
  for (const FontAtlas::Quad& g : glyphScratch_) {
    Vec3 p[4] = {{g.x0, g.y0, 0}, {g.x1, g.y0, 0}, {g.x1, g.y1, 0}, {g.x0, g.y1, 0}};
    for (Vec3& q : p) {
      if (rotationDeg != 0) {
        const float dx = q.x - ctr.x, dy = q.y - ctr.y;
        q = Vec3(ctr.x + dx * cs - dy * sn, ctr.y + dx * sn + dy * cs, 0);
      }
      if (world) q = Vec3(*world * Vec4(q.x, q.y, -0.001f, 1));
    }
    const float uv[4] = {g.u0, g.v0, g.u1, g.v1};
    // Mode 1 marks a glyph. The slot that carries shade for shapes holds 0.09 for bold glyphs and
    // 0.03 for others.
    PushQuad(p, {g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0}, c, 0, softness, bold ? 0.09f : 0.03f, 1, kNoFill, uv);
  }
}

// Turns one interface item into quads, painted from back to front. Text is handled first, then an
// item with a sprite, whose look replaces d.look; the rest goes by d.look. Offsets are in
// reference pixels for a screen 1920 high, scaled by s.
void GlRenderer::PushUiItem(const UiDraw& d) {
  const float s = static_cast<float>(height_) / 1920.0f;  // reference pixels to screen pixels
  if (d.kind == UiDraw::Text) {
    // Light text gets a soft drop shadow so it reads on any background.
    if (Luma(d.color) > 0.65f && d.fontSize >= 14) {
      UiRect sh = d.rect;
      // y grows upwards, so this moves the shadow down: 2.4 pixels for a 40 pixel font, and at
      // least 1 for small ones.
      sh.y -= std::max(1.0f, d.fontSize * 0.06f);
      PushText(d.text, sh, d.fontSize, {0.2f, 0.15f, 0.3f, 0.35f * d.color.a}, d.alignH, d.alignV, d.wrap,
               d.rotationDeg, nullptr, d.bold);
    }
    PushText(d.text, d.rect, d.fontSize, d.color, d.alignH, d.alignV, d.wrap, d.rotationDeg, nullptr, d.bold);
    return;
  }
  if (d.color.a <= 0.001f) return;
  const float fill[4] = {static_cast<float>(static_cast<int>(d.fill)), Clamp01(d.fillAmount),
                         static_cast<float>(d.fillOrigin), d.fillClockwise ? 1.0f : 0.0f};
  const float* fillp = d.fill == UiFill::None ? kNoFill : fill;
  if (d.fill != UiFill::None && d.fillAmount <= 0) return;
  const UiRect& r = d.rect;
  const float minSide = std::min(r.w, r.h);
  // A negative corner radius means none was given, and the look's own is used, at most half the
  // shorter side. A given radius is passed on as it is.
  auto radiusOr = [&](float def) { return d.cornerRadius >= 0 ? d.cornerRadius : std::min(def, minSide * 0.5f); };
  Color c = d.color;

  if (!d.sprite.empty()) {
    const SpriteLook look = LookForSprite(d.sprite);
    const Color base = look.tintShape ? c : Color(look.shapeColor.r * c.r, look.shapeColor.g * c.g, look.shapeColor.b * c.b, c.a);
    const float rr = radiusOr(minSide * 0.22f);
    if (look.banknote) {
      PushRect(r, d.rotationDeg, base, rr, 0, 0.08f, 0, fillp);
      const UiRect in{r.x + r.w * 0.09f, r.y + r.h * 0.15f, r.w * 0.82f, r.h * 0.7f};
      PushRect(in, d.rotationDeg, Mix(base, Color(1, 1, 1, base.a), 0.45f), rr * 0.6f, 0, 0, 0, fillp);
    } else if (look.shape != SpriteShape::None) {
      const int mode = look.shape == SpriteShape::Circle ? 2 : look.shape == SpriteShape::Ring ? 3 : 0;
      PushRect(r, d.rotationDeg, base, look.shape == SpriteShape::Pill ? minSide * 0.5f : rr, 0, 0.1f, mode, fillp);
    }
    if (look.glyph) {
      const std::string g = Utf8(look.glyph);
      // A glyph standing alone takes the item's tint; on a shape it keeps its own colour and just
      // fades with the item.
      const Color gc = look.shape == SpriteShape::None ? Color(look.glyphColor.r * c.r, look.glyphColor.g * c.g, look.glyphColor.b * c.b, c.a)
                                                      : WithAlpha(look.glyphColor, look.glyphColor.a * c.a);
      PushText(g, r, minSide * look.glyphScale, gc, TextAlignH::Center, TextAlignV::Middle, false, d.rotationDeg);
    }
    return;
  }

  switch (d.look) {
    case UiLook::Plain: {
      // Full-screen backdrops stay square; everything else gets softened corners.
      const bool backdrop = r.w >= 0.9f * static_cast<float>(width_) && r.h >= 0.9f * static_cast<float>(height_);
      PushRect(r, d.rotationDeg, c, radiusOr(backdrop ? 0.0f : 14 * s), 0, 0, 0, fillp);
      break;
    }
    case UiLook::Panel: {
      const float rr = radiusOr(40 * s);
      UiRect sh = r;
      sh.y -= 10 * s;
      PushRect(sh, d.rotationDeg, {0.25f, 0.15f, 0.35f, 0.18f * c.a}, rr, 28 * s, 0, 0);
      PushRect(r, d.rotationDeg, c, rr, 0, 0.05f, 0, fillp);
      break;
    }
    case UiLook::Button:
    case UiLook::ButtonPressed:
    case UiLook::ButtonDisabled: {
      const bool pressed = d.look == UiLook::ButtonPressed;
      const bool disabled = d.look == UiLook::ButtonDisabled;
      if (disabled) {
        // Washed out towards grey: visibly not pressable.
        const float g = Luma(c);
        // First 70 percent of the way to the grey of equal brightness, then 35 percent towards a
        // light grey: pure red ends near (0.63, 0.43, 0.44).
        c = Mix(c, Color(g, g, g, c.a), 0.7f);
        c = Mix(c, Color(0.85f, 0.85f, 0.88f, c.a), 0.35f);
        c.a *= 0.75f;
      }
      const float rr = radiusOr(34 * s);
      // The pressed body sinks by 9 and its lip shrinks from 12 to 3, so the lower edge stays 12
      // below the rectangle in both states and the button seems pushed into its base.
      const float lip = (pressed ? 3.0f : 12.0f) * s;
      UiRect body = r;
      if (pressed) body.y -= 9 * s;
      UiRect under = body;
      under.y -= lip;
      UiRect shadow = under;
      shadow.y -= 6 * s;
      if (!disabled) PushRect(shadow, d.rotationDeg, {0.2f, 0.1f, 0.3f, 0.16f * c.a}, rr, 18 * s, 0, 0);
      PushRect(under, d.rotationDeg, Scale(c, 0.72f), rr, 0, 0, 0);
      PushRect(body, d.rotationDeg, c, rr, 0, disabled ? 0.0f : 0.1f, 0, fillp);
      if (!disabled) {
        // A soft shine across the top of the button.
        UiRect shine{body.x + body.w * 0.08f, body.y + body.h * 0.56f, body.w * 0.84f, body.h * 0.3f};
        PushRect(shine, d.rotationDeg, {1, 1, 1, 0.22f * c.a}, std::min(rr, shine.h * 0.5f), 0, 0, 0);
      }
      break;
    }
    case UiLook::Track:
      // The shade is negative here, the reverse of the raised looks. Half the shorter side as
      // radius gives round ends.
      PushRect(r, d.rotationDeg, c, radiusOr(minSide * 0.5f), 0, -0.08f, 0, fillp);
      break;
    case UiLook::Knob: {
      UiRect sh = r;
      sh.y -= 5 * s;
      PushRect(sh, d.rotationDeg, {0.2f, 0.1f, 0.3f, 0.25f * c.a}, 0, 10 * s, 0, 2);
      PushRect(r, d.rotationDeg, c, 0, 0, 0.12f, 2, fillp);
      break;
    }
    case UiLook::Shadow:
      PushRect(r, d.rotationDeg, c, radiusOr(30 * s), 24 * s, 0, 0);
      break;
  }
}

// =============================================================================================
// 5. Output

void GlRenderer::Present(int dw, int dh, const GameViewport& vp) {
  if (!ready_ || !fbo_) return;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, dw, dh);
  // The strips around the picture get the last frame's background, a little darker.
  const Color bar = Scale(clear_, 0.92f);
  glClearColor(bar.r, bar.g, bar.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // fbo_ holds the resolved picture; a multisampled source could not be scaled by the blit. Equal
  // sizes copy pixel for pixel, others are smoothed.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBlitFramebuffer(0, 0, width_, height_, vp.x, vp.y, vp.x + vp.width, vp.y + vp.height,
                    GL_COLOR_BUFFER_BIT, (vp.width == width_ && vp.height == height_) ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Copies the last rendered picture out as RGBA rows from the top down, resizing rgba and setting w
// and h. False before a first frame, or when GL reports an error.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
  if (!ready_ || !fbo_) return false;
  w = width_;
  h = height_;
  std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows start at the bottom; pictures start at the top.
  rgba.resize(raw.size());
  const size_t row = static_cast<size_t>(w) * 4;
  // With h = 4, GL row 0 goes to picture row 3 and GL row 3 to picture row 0.
  for (int y = 0; y < h; ++y)
    std::copy(raw.begin() + static_cast<long>(y * row), raw.begin() + static_cast<long>((y + 1) * row),
              rgba.begin() + static_cast<long>((h - 1 - y) * row));
  // Whatever alpha drawing left in the target, the picture comes out opaque.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return glGetError() == GL_NO_ERROR;
}

bool GlRenderer::SaveScreenshot(const std::string& path) {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  return ReadPixels(px, w, h) && WritePng(path, px, w, h);
}

// Works on whichever renderer called Render last; false when there is none or it has been shut
// down.
bool SaveScreenshot(const std::string& path) {
  return g_lastRenderer && g_lastRenderer->SaveScreenshot(path);
}

}  // namespace eng
