/*
 * Keeps one texture per snapshot id and paints it as a turned rectangle with a small shader of its
 * own. Init must succeed before Draw does anything. On a snapshot's first showing, Draw has the
 * renderer draw the scene into a framebuffer, and later frames reuse the texture. A snapshot that
 * could not be made is marked failed and not tried again while its entry lives. EvictUnused drops
 * entries by the frame number Draw last stamped on them; Shutdown frees the rest.
 */
#include "backends/gl/gl_render_target.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstdio>

#include "backends/gl/gl_program.h"
#include "backends/gl/gl_renderer.h"
#include "engine/render/snapshot.h"

namespace eng {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
uniform mat4 u_matrix;
out vec2 v_uv;
void main() {
  v_uv = a_uv;
  gl_Position = u_matrix * vec4(a_pos, 0.0, 1.0);
}
)";

// The texture's alpha is ignored, since blending in the scene can leave other values there; the
// picture's opacity is u_color's alpha alone.
constexpr const char* kFragment = R"(
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_color;
out vec4 o_color;
void main() {
  o_color = vec4(texture(u_texture, v_uv).rgb, 1.0) * u_color;
}
)";

}  // namespace

bool GlRenderTargets::Init(bool gles, std::string& error) {
  Shutdown();
  const std::string prefix = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  program_ = LinkShaderProgram(prefix, kVertex, kFragment, error);
  if (!program_) {
    // The message continues the sentence, as in "the picture shader did not compile: ...".
    error = "the picture " + error;
    return false;
  }
  uMatrix_ = glGetUniformLocation(program_, "u_matrix");
  uTexture_ = glGetUniformLocation(program_, "u_texture");
  uColor_ = glGetUniformLocation(program_, "u_color");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Room for four corners of x, y, u, v; Draw fills it anew for each picture.
  glBufferData(GL_ARRAY_BUFFER, 16 * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
  glBindVertexArray(0);
  ready_ = glGetError() == GL_NO_ERROR;
  if (!ready_) error = "the picture quad could not be set up";
  return ready_;
}

// GL ignores the name 0, so a target that was partly made or already released can go through here.
void GlRenderTargets::Release(Target& t) {
  glDeleteFramebuffers(1, &t.fbo);
  glDeleteTextures(1, &t.texture);
  glDeleteRenderbuffers(1, &t.depth);
  t.fbo = t.texture = t.depth = 0;
}

void GlRenderTargets::Shutdown() {
  for (auto& [id, t] : targets_) Release(t);
  targets_.clear();
  if (program_) glDeleteProgram(program_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  program_ = vao_ = vbo_ = 0;
  ready_ = false;
}

bool GlRenderTargets::Make(GlRenderer& renderer, const CameraSnapshot& snap, Target& t) {
  const int w = snap.width, h = snap.height;
  glGenTextures(1, &t.texture);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // This filter needs the smaller levels, which exist only after glGenerateMipmap below has run on
  // the finished picture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glGenFramebuffers(1, &t.fbo);

  // Whatever frame is being drawn goes on where it was once the picture is made.
  GLint drawing = 0, viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) renderer.DrawSceneInto(snap.scene, t.fbo, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  if (!complete) {
    std::fprintf(stderr, "trimvale: the photo could not be drawn (no off-screen target); the post shows its card\n");
    return false;
  }
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glGenerateMipmap(GL_TEXTURE_2D);
  return glGetError() == GL_NO_ERROR;
}

bool GlRenderTargets::Draw(GlRenderer& renderer, const UiDraw& d, const Mat4& ortho, long frame) {
  if (!ready_ || !d.snapshot) return false;
  const CameraSnapshot& snap = *d.snapshot;
  Target& t = targets_[snap.id];
  // Stamped before the failed check, so a failed snapshot still on show keeps its entry and is not
  // attempted anew.
  t.lastUsed = frame;
  if (t.failed) return false;
  if (!t.drawn) {
    t.drawn = true;
    if (!Make(renderer, snap, t)) {
      Release(t);
      t.failed = true;
      return false;
    }
  }
  // The picture's corners, turned with the element; row 0 of the texture is its bottom.
  const UiRect& r = d.rect;
  const Vec2 c = r.center();
  const float a = d.rotationDeg * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
  // Triangle strip order: bottom left, bottom right, top left, top right, each with its texture
  // corner.
  const float corners[4][4] = {{r.x, r.y, 0, 0}, {r.x + r.w, r.y, 1, 0}, {r.x, r.y + r.h, 0, 1}, {r.x + r.w, r.y + r.h, 1, 1}};
  float v[16];
  for (int i = 0; i < 4; ++i) {
    // Turned about the centre in pixels, before the projection, so the picture keeps its shape on
    // a screen that is not square. At 90 degrees, an offset of (10, 0) becomes (0, 10).
    const float dx = corners[i][0] - c.x, dy = corners[i][1] - c.y;
    v[i * 4 + 0] = c.x + dx * cs - dy * sn;
    v[i * 4 + 1] = c.y + dx * sn + dy * cs;
    v[i * 4 + 2] = corners[i][2];
    v[i * 4 + 3] = corners[i][3];
  }
  glUseProgram(program_);
  glUniformMatrix4fv(uMatrix_, 1, GL_FALSE, &ortho[0][0]);
  glUniform1i(uTexture_, 0);
  glUniform4f(uColor_, 1, 1, 1, d.color.a);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  return true;
}

void GlRenderTargets::EvictUnused(long frame, long frames) {
  for (auto it = targets_.begin(); it != targets_.end();) {
    // Strictly greater: with frames at 600, an entry last shown at frame 100 stays at 700 and goes
    // at 701.
    if (frame - it->second.lastUsed > frames) {
      Release(it->second);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
