// One frame's drawing, as plain data: what the camera sees, the meshes (grouped by mesh and
// material so a head of a few thousand hairs is a handful of instanced draws), textured meshes,
// sprites, lines, particle billboards, and the interface on top (quads and text runs, in the
// order they are painted).
//
// BuildDrawList walks the world's renderers, particle effects and UI once per frame; the
// window's GL renderer draws the result; tests build lists by hand. Nothing in here touches GL.
//
// Coordinates: world space as the scene uses it (+X right, +Y up, +Z forward). `view` and
// `projection` are ready for GL clip space. UI rectangles are in game-screen pixels with the
// origin at the bottom-left corner (the same pixels the pointer reports).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math.h"

namespace eng {

struct MeshData;
class World;
class CameraSnapshot;

// A mesh the renderer can upload once and keep: `key` names it in the GPU cache (a primitive's
// id or the address of a generated mesh), `version` changes when its vertices change (a
// blend-shape mesh re-shaped this frame).
struct MeshRef {
  const MeshData* data = nullptr;
  uint64_t key = 0;
  uint64_t version = 0;
};

struct IntRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open [x0, x1) x [y0, y1)
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// An RGBA8 texture: row 0 is v = 0. `dirty` is the part that changed since the last frame
// (paint strokes): only that part is uploaded again.
struct TextureRef {
  uint64_t key = 0;  // 0 = no texture
  int width = 0, height = 0;
  const uint8_t* rgba = nullptr;
  IntRect dirty;
  explicit operator bool() const { return key != 0 && rgba && width > 0 && height > 0; }
};

struct MeshInstance {
  Mat4 model{1.0f};
  Color color;
};

// Every instance of one mesh with one material look: one instanced draw.
struct MeshBatch {
  MeshRef mesh;
  TextureRef texture;
  bool unlit = false;
  bool transparent = false;  // some instance has alpha < 1: drawn after the opaque ones
  std::vector<MeshInstance> instances;
};

enum class UiFill { None, Horizontal, Radial };
enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

// A flat picture in the world (a bill on the counter), with an optional text printed on it.
struct SpriteDraw {
  Mat4 model{1.0f};     // the sprite lies in the model's XY plane, facing -Z (towards a camera
                        // that looks along +Z)
  Vec2 size{1, 1};      // world units
  Color color;
  std::string sprite;   // a look by name ("billete", "circle", ...); unknown names draw a card
  std::string label;    // printed in the middle ("$ 20")
  Color labelColor{0.15f, 0.3f, 0.2f, 1};
  float labelSize = 0;  // world units; 0 = to suit the sprite
  TextAlignH labelAlignH = TextAlignH::Center;
  TextAlignV labelAlignV = TextAlignV::Middle;
  bool showShape = true;  // false: only the label (a text on a world-space canvas)
  UiFill fill = UiFill::None;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
};

struct LineDraw {
  Vec3 from, to;
  float width = 0.02f;  // world units
  Color colorFrom, colorTo;
};

// A camera-facing particle quad.
struct Billboard {
  Vec3 position;
  float size = 0.1f;  // world units
  Color color;
  float rotationDeg = 0;
};


// How a quad is dressed: plain colour, a soft panel, a button (raised, pressed, or dimmed when
// it cannot be pressed), a slider track/fill, a toggle's pill.
enum class UiLook { Plain, Panel, Button, ButtonPressed, ButtonDisabled, Track, Knob, Shadow };


struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size, game-screen pixels
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

struct UiDraw {
  enum Kind { Quad, Text } kind = Quad;
  UiRect rect;
  Color color;
  float rotationDeg = 0;  // about the rect's centre
  // Quad
  UiLook look = UiLook::Plain;
  std::string sprite;     // a look by name, or "" for a rounded rectangle
  float cornerRadius = -1;  // pixels; < 0 = the look's own
  UiFill fill = UiFill::None;
  float fillAmount = 1;
  int fillOrigin = 0;     // horizontal: 0 left, 1 right; radial: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
  // A camera snapshot drawn in the rectangle instead (the quad's own look shows when it cannot be)
  std::shared_ptr<const CameraSnapshot> snapshot;
  // Text
  std::string text;
  float fontSize = 32;    // pixels
  TextAlignH alignH = TextAlignH::Center;
  TextAlignV alignV = TextAlignV::Middle;
  bool wrap = true;
  bool bold = false;
};

struct DrawList {
  // Camera
  bool hasCamera = false;
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 cameraPosition{0, 0, 0};
  // The game picture's size in pixels (UI rectangles refer to it).
  int screenWidth = 540, screenHeight = 960;
  // Soft pastel sky behind everything.
  Color background{0.98f, 0.89f, 0.86f, 1};
  Color backgroundBottom{0.80f, 0.90f, 0.98f, 1};
  // Lights: a sky/ground hemisphere plus one key light (direction the light travels).
  Vec3 keyLightDirection{-0.35f, -0.8f, 0.5f};
  Color keyLightColor{1.0f, 0.96f, 0.9f, 1};
  Color skyColor{0.85f, 0.9f, 1.0f, 1};
  Color groundColor{0.72f, 0.64f, 0.66f, 1};

  std::vector<MeshBatch> batches;
  std::vector<SpriteDraw> sprites;
  std::vector<LineDraw> lines;
  std::vector<Billboard> billboards;
  std::vector<UiDraw> ui;

  // Adds one instance, joining the batch of the same mesh and material look.
  void AddMesh(const MeshRef& mesh, const TextureRef& texture, const Mat4& model, Color color,
               bool unlit = false);
  void Clear();
  size_t instanceCount() const;
  // A fingerprint of everything drawn: two lists with the same one draw the same picture (a
  // window can skip redrawing an idle screen).
  uint64_t Fingerprint() const;

 private:
  struct BatchKey {
    uint64_t mesh, texture;
    bool unlit;
    bool operator==(const BatchKey&) const = default;
  };
  struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const {
      return std::hash<uint64_t>()(k.mesh * 1000003u ^ k.texture) ^ (k.unlit ? 0x9e3779b9u : 0u);
    }
  };
  std::unordered_map<BatchKey, size_t, BatchKeyHash> batchIndex_;
};

// The frame's drawing of everything the world shows (its main camera, renderers, particle
// effects and canvases), for a game screen of the InputState's size. The overlay hook, when
// set, adds what the program draws over the game (the rewarded-video stand-in).
DrawList BuildDrawList(World& world);

// Only the scene part (renderers, sprites, lines, particles, the key light), for the list's
// camera as it is set: camera snapshots use it.
void AddSceneDraws(World& world, DrawList& list);

using DrawListOverlay = std::function<void(World&, DrawList&)>;
void SetDrawListOverlay(DrawListOverlay overlay);
const DrawListOverlay* DrawListOverlayHook();

}  // namespace eng
