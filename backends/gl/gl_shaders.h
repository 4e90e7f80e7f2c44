// The renderer's shaders, written once for both GLSL ES 3.00 and GLSL 3.30 core: the version
// line (and precision) is prepended at build time.
#pragma once

namespace eng::shaders {

// Lit meshes, instanced: per-vertex position/normal/uv, per-instance model matrix and colour.
// Built in variants (TEXTURED, UNLIT defined as 0 or 1) rather than branching per pixel: a
// software GL pays for both sides of a branch.
//
// Soft, friendly shading: a sky/ground hemisphere, a wrapped key light, a little rim light
// and a gentle highlight. u_keyDir is the direction towards the light, unit length. The
// broad terms (hemisphere, key light, rim) change slowly over a surface and are worked out
// per vertex; only the narrow highlight is worked out per pixel, from the interpolated normal
// and half vector. The vertex's light goes in v_lit (the colour already times the light),
// the rim's share in v_nrm.w.
inline constexpr const char* kLight = R"(
// The broad light on colour `base` of a surface with unit normal n: a ground-to-sky hemisphere
// and a key light towards l, wrapped past the terminator.
vec3 BroadLight(vec3 base, vec3 n, vec3 l, vec3 keyColor, vec3 sky, vec3 ground) {
  float diff = clamp((dot(n, l) + 0.4) / 1.4, 0.0, 1.0);
  vec3 hemi = mix(ground, sky, n.y * 0.5 + 0.5);
  return base * (hemi * 0.62 + keyColor * diff * 0.55);
}
// The rim's share of the sky light, where the surface turns away from the eye along v.
float RimShare(vec3 n, vec3 v) {
  float r = 1.0 - clamp(dot(n, v), 0.0, 1.0);
  return r * r * r * 0.22;
}
// The gentle highlight, from the unit half vector h: s to the 40th.
float Highlight(vec3 n, vec3 h) {
  float s = max(dot(n, h), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s32 = s8 * s8 * s8 * s8;
  return s32 * s8 * 0.12;
}
)";

inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_nrm;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_m0;
layout(location = 4) in vec4 i_m1;
layout(location = 5) in vec4 i_m2;
layout(location = 6) in vec4 i_m3;
layout(location = 7) in vec4 i_color;
uniform mat4 u_viewProj;
#if !UNLIT
uniform vec3 u_camPos;
uniform vec3 u_keyDir;
uniform vec3 u_keyColor;
uniform vec3 u_sky;
uniform vec3 u_ground;
uniform float u_bothSides;  // 1 when the faces' back sides show (open shapes)
out vec4 v_nrm;
out vec3 v_half;
#endif
#if TEXTURED
out vec2 v_uv;
#endif
out vec4 v_lit;
void main() {
  mat4 m = mat4(i_m0, i_m1, i_m2, i_m3);
  vec4 w = m * vec4(a_pos, 1.0);
#if UNLIT
  v_lit = i_color;
#else
  vec3 n = normalize(mat3(m) * a_nrm);
  vec3 v = normalize(u_camPos - w.xyz);
  vec3 l = u_keyDir;
  // Where back sides show, a surface seen from behind is lit as its other side. (Outsides
  // only: a vertex on the rim may turn slightly away and keeps its normal.)
  vec3 ns = u_bothSides > 0.5 && dot(n, v) < 0.0 ? -n : n;
  v_lit = vec4(BroadLight(i_color.rgb, ns, l, u_keyColor, u_sky, u_ground), i_color.a);
  v_nrm = vec4(n, RimShare(ns, v));
  v_half = l + v;
#endif
#if TEXTURED
  v_uv = a_uv;
#endif
  gl_Position = u_viewProj * w;
}
)";

inline constexpr const char* kMeshFragment = R"(
#if !UNLIT
in vec4 v_nrm;
in vec3 v_half;
uniform vec3 u_sky;
#endif
#if TEXTURED
in vec2 v_uv;
uniform sampler2D u_tex;
#endif
in vec4 v_lit;
out vec4 o_color;
void main() {
  vec4 col = v_lit;
#if TEXTURED
  col *= texture(u_tex, v_uv);
#endif
#if !UNLIT
  vec3 n = normalize(v_nrm.xyz);
  if (!gl_FrontFacing) n = -n;
  col.rgb += v_nrm.w * u_sky + Highlight(n, normalize(v_half));
#endif
  o_color = col;
}
)";

// The same look worked out per vertex: for many small copies (hairs), whose few pixels each
// do not need it per pixel.
inline constexpr const char* kMeshVertexLit = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_nrm;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_m0;
layout(location = 4) in vec4 i_m1;
layout(location = 5) in vec4 i_m2;
layout(location = 6) in vec4 i_m3;
layout(location = 7) in vec4 i_color;
uniform mat4 u_viewProj;
uniform vec3 u_camPos;
uniform vec3 u_keyDir;
uniform vec3 u_keyColor;
uniform vec3 u_sky;
uniform vec3 u_ground;
out vec4 v_color;
void main() {
  mat4 m = mat4(i_m0, i_m1, i_m2, i_m3);
  vec4 w = m * vec4(a_pos, 1.0);
  gl_Position = u_viewProj * w;
  vec3 n = normalize(mat3(m) * a_nrm);
  vec3 v = normalize(u_camPos - w.xyz);
  if (dot(n, v) < 0.0) n = -n;
  vec3 l = u_keyDir;
  vec3 col = BroadLight(i_color.rgb, n, l, u_keyColor, u_sky, u_ground) + RimShare(n, v) * u_sky +
             Highlight(n, normalize(l + v));
  v_color = vec4(col, i_color.a);
}
)";

inline constexpr const char* kMeshFragmentLit = R"(
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

// Batched quads: the interface (pixels, orthographic) and world quads (sprites, labels, lines,
// particles) share one shader. Each quad carries its shape (rounded box, circle, ring, glyph),
// edge softness, a top-to-bottom shade and an optional fill cut.
inline constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec2 a_half;
layout(location = 5) in vec4 a_params;
layout(location = 6) in vec4 a_fill;
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec2 v_half;
out vec4 v_params;
out vec4 v_fill;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_local = a_local;
  v_half = a_half;
  v_params = a_params;
  v_fill = a_fill;
  gl_Position = u_matrix * vec4(a_pos, 1.0);
}
)";

// Modes: 0 rounded box, 1 glyph (distance field), 2 circle, 3 ring, 4 flat colour,
// 5 soft dot (particles). Built in variants by QUAD_KIND: 1 glyphs with no fill cut, 2 the
// other shapes with no fill cut, 0 anything (with a fill cut). A software GL runs every side of
// a branch for every pixel, so a run of plain glyphs or shapes is drawn with less.
inline constexpr const char* kQuadFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec2 v_half;
in vec4 v_params;
in vec4 v_fill;
uniform sampler2D u_font;
out vec4 o_color;
float sdBox(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Glyph() {
  float d = texture(u_font, v_uv).r;
  float w = max(fwidth(d) * 0.75, 1e-4) + v_params.y;
  float edge = 0.5 - v_params.z;  // a lower edge makes the strokes heavier (bold)
  return smoothstep(edge - w, edge + w, d);
}
float Shape(int mode, inout vec4 col) {
  if (mode == 4) return 1.0;
  if (mode == 5) {
    float r = length(v_local) / max(min(v_half.x, v_half.y), 1e-5);
    float a = clamp(1.0 - r, 0.0, 1.0);
    return a * a * (3.0 - 2.0 * a);
  }
  float d;
  float m = min(v_half.x, v_half.y);
  if (mode == 2) d = length(v_local) - m;
  else if (mode == 3) d = abs(length(v_local) - m * 0.78) - m * 0.22;
  else d = sdBox(v_local, v_half, min(v_params.x, m));
  float aa = max(fwidth(d), 1e-5);
  float soft = max(v_params.y, aa);
  col.rgb *= 1.0 + v_params.z * (v_local.y / max(v_half.y, 1e-5));
  return 1.0 - smoothstep(-soft * 0.5, soft * 0.5, d);
}
void main() {
  vec4 col = v_color;
#if QUAD_KIND == 1
  float a = Glyph();
#elif QUAD_KIND == 2
  float a = Shape(int(v_params.w + 0.5), col);
#else
  int mode = int(v_params.w + 0.5);
  if (v_fill.x > 0.5) {
    if (v_fill.x < 1.5) {
      float t = v_local.x / max(v_half.x, 1e-5) * 0.5 + 0.5;
      if (v_fill.z > 0.5) t = 1.0 - t;
      if (t > v_fill.y) discard;
    } else {
      int o = int(v_fill.z + 0.5);
      vec2 d = o == 0 ? vec2(0.0, -1.0) : o == 1 ? vec2(1.0, 0.0) : o == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
      vec2 c = vec2(d.y, -d.x);
      if (v_fill.w < 0.5) c = -c;
      float ang = atan(dot(v_local, c), dot(v_local, d));
      float frac = ang < 0.0 ? ang / 6.2831853 + 1.0 : ang / 6.2831853;
      if (frac > v_fill.y) discard;
    }
  }
  float a = mode == 1 ? Glyph() : Shape(mode, col);
#endif
  o_color = vec4(col.rgb, col.a * a);
  if (o_color.a <= 0.002) discard;
}
)";

// The backdrop: the pastel gradient with two soft glows, one full-screen triangle pair at a
// chosen depth. Drawn after the solid meshes at the far plane, so only the pixels that nothing
// covers are shaded (no discard: the depth test rejects covered pixels before shading).
inline constexpr const char* kBackdropVertex = R"(
layout(location = 0) in vec2 a_pos;
uniform float u_depth;
out vec2 v_t;
void main() {
  v_t = a_pos * 0.5 + 0.5;
  gl_Position = vec4(a_pos, u_depth, 1.0);
}
)";

inline constexpr const char* kBackdropFragment = R"(
in vec2 v_t;
uniform vec3 u_bottom;
uniform vec3 u_top;
uniform float u_aspect;
out vec4 o_color;
void main() {
  vec3 col = mix(u_bottom, u_top, v_t.y);
  // Glows sized by the screen's height, around points given in heights from the centre.
  vec2 p = vec2((v_t.x - 0.5) * u_aspect, v_t.y - 0.5);
  float g1 = 1.0 - smoothstep(0.0, 0.22, length(p - vec2(0.28 * u_aspect, 0.32)));
  float g2 = 1.0 - smoothstep(0.0, 0.27, length(p - vec2(-0.4 * u_aspect, -0.25)));
  col = mix(col, vec3(1.0), 0.22 * g1 * g1 * (3.0 - 2.0 * g1) + 0.16 * g2 * g2 * (3.0 - 2.0 * g2));
  o_color = vec4(col, 1.0);
}
)";

}  // namespace eng::shaders
