// What the renderer reads: meshes with their materials, blend-shape meshes, sprites, lines,
// particle effects and lights. Drawing itself is the window's business; these components only
// hold what should be seen, so the game behaves the same with or without a window.
//
// Sections: 1. materials  2. mesh renderers  3. sprites  4. lines  5. particle effects
//           6. lights
//
// A renderer that is disabled (or whose object is inactive) is not drawn. Colours are RGBA
// 0..1; every renderer is a ColorTarget, so colour tweens drive its material colour.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/mesh.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/tween.h"

namespace eng {

class PaintableTexture;
class BlendShapes;

// ---------------------------------------------------------------------------------------------
// 1. Materials: a colour, and optionally a picture (an image by name, or a texture the game
// paints on). Swapping a renderer's material is assigning another one.
//
// In scene files a material is {"name": "caraLimpia", "color": [1, 0.8, 0.7], "texture":
// "piel", "paintTexture": "Cabeza", "unlit": false}, every member optional, or just a colour.

struct Material {
  std::string name;
  Color color = Color::White();
  std::string texture;                  // an image by name, "" = none
  Ref<PaintableTexture> paintTexture;   // a painted texture; shown instead of `texture`
  bool unlit = false;                   // drawn flat, without shading (screens, glows)
};

template <>
struct FieldCodec<Material> {
  static const char* Name() {
    return "a material {\"name\", \"color\", \"texture\", \"paintTexture\", \"unlit\"} or a colour";
  }
  static void Decode(const Json& j, Material& out, LoadContext& ctx);
};

// "cube", "sphere", "cylinder", "capsule", "plane", "quad" (any letter case).
template <>
struct FieldCodec<PrimitiveType> {
  static const char* Name() { return "a primitive: cube, sphere, cylinder, capsule, plane or quad"; }
  static void Decode(const Json& j, PrimitiveType& out, LoadContext& ctx);
};

// ---------------------------------------------------------------------------------------------
// 2. Mesh renderers

// What every mesh renderer shares: the mesh, the material, the colour.
class Renderer : public Component, public ColorTarget {
 public:
  Renderer();

  // The primitive drawn when no generated mesh is set.
  PrimitiveType primitive = PrimitiveType::Cube;
  Material material;

  // A generated mesh (a hair strand, a face) instead of the primitive; nullptr = the primitive.
  void SetMesh(std::shared_ptr<const MeshData> mesh);
  // The mesh drawn: the generated one, or the shared primitive.
  const std::shared_ptr<const MeshData>& mesh() const;
  bool hasGeneratedMesh() const { return generated_ != nullptr; }

  // Material swap.
  void SetMaterial(const Material& m) { material = m; }
  // The painted texture shown on this renderer: the material's, else one on the same object.
  PaintableTexture* paintTexture() const;

  Color GetColor() const override { return material.color; }
  void SetColor(Color c) override { material.color = c; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<const MeshData> generated_;
  mutable std::shared_ptr<const MeshData> primitiveMesh_;
  mutable PrimitiveType primitiveMeshType_ = PrimitiveType::Cube;
};

class MeshRenderer : public Renderer {
 public:
  static void Describe(TypeBuilder<MeshRenderer>& t);
};

// A named deformation of a mesh: at weight 100 every vertex moves by its delta.
struct BlendShapeTarget {
  std::string name;
  std::vector<Vec3> deltas;  // one per mesh vertex
};

// A mesh that blend shapes deform (the face mask that peels off). Weights (0..100) come from
// the BlendShapes component on the same object, which animators and value tweens drive; the
// deltas are generated here.
//
// Scene files name generated shapes in `shapes` (in weight-index order):
//   "shrink"  every vertex moves to the mesh's centre (the mesh vanishes at 100);
//   "inflate" every vertex moves out along its normal by a tenth of the mesh's size;
//   "peel"    the mesh curls up and away from its bottom edge, like a sheet pulled off.
class SkinnedMeshRenderer : public Renderer {
 public:
  static void Describe(TypeBuilder<SkinnedMeshRenderer>& t);

  // The shapes, in weight-index order. Generated shapes follow the mesh: set another mesh and
  // they are made again for it.
  std::vector<BlendShapeTarget> targets;

  // Replaces `targets` with generated shapes by name; false (and no change) for an unknown one.
  bool GenerateTargets(const std::vector<std::string>& kinds);
  static bool IsGeneratedShape(std::string_view kind);

  int blendShapeCount() const { return static_cast<int>(targets.size()); }
  // Weight of shape `index` (0 when there is no BlendShapes component or no such shape).
  float GetBlendShapeWeight(int index) const;
  // Writes the weight into the BlendShapes component (adding one when missing).
  void SetBlendShapeWeight(int index, float weight);

  // The mesh as the weights shape it now. The version changes whenever the result differs
  // from the last one asked for, so a renderer re-uploads only then.
  const MeshData& deformedMesh() const;
  uint64_t deformedVersion() const;

 private:
  BlendShapes* Weights() const;
  const MeshData* generatedFor_ = nullptr;
  std::vector<std::string> generatedKinds_;
  mutable MeshData deformed_;
  mutable std::vector<float> bakedWeights_, scratchWeights_;
  mutable const MeshData* bakedFrom_ = nullptr;
  mutable uint64_t version_ = 0;
};

// ---------------------------------------------------------------------------------------------
// 3. Sprites: a flat picture in the world, lying in the object's XY plane and facing -Z (a bill
// on the counter). A label is printed on it (a bill's value).

class SpriteRenderer : public Component, public ColorTarget {
 public:
  SpriteRenderer();
  static void Describe(TypeBuilder<SpriteRenderer>& t);

  std::string sprite;            // a look by name ("billete10", "circle", ...)
  Color color = Color::White();
  Vec2 size{1, 1};               // world units, before the object's scale
  std::string label;             // "" = none
  Color labelColor{0.15f, 0.3f, 0.2f, 1};

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// ---------------------------------------------------------------------------------------------
// 4. Lines: a beam through a few points (the spray from the nozzle to the hair).

class LineRenderer : public Component, public ColorTarget {
 public:
  LineRenderer();
  static void Describe(TypeBuilder<LineRenderer>& t);

  // Points in world space (or in the object's space when useWorldSpace is false).
  std::vector<Vec3> positions{Vec3(0), Vec3(0, 0, 1)};
  bool useWorldSpace = true;
  float width = 0.02f;                   // world units
  Color color = Color::White();          // start colour
  Color endColor = Color::White();

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n);
  // An index past the end is ignored.
  void SetPosition(int index, const Vec3& p);
  Vec3 GetPosition(int index) const;
  // The point in world space.
  Vec3 WorldPosition(int index) const;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; endColor = c; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// ---------------------------------------------------------------------------------------------
// 5. Particle effects: bursts of camera-facing dots (cut hair, sprays, the completion shine,
// confetti), simulated by the engine after LateUpdate so the window only draws them.
//
// Playing: a system plays for `duration` seconds (again and again when `loop`), emitting
// `emissionRate` particles per second plus `burst` at the start of each cycle; each particle
// lives `startLifetime` seconds. Stop() ends the emission (living particles fade out on their
// own; Stop(true) clears them too). Play() on a playing system changes nothing.
// When a system that played has stopped and its last particle has died, `stopAction` runs:
// Destroy removes the effect's object, Disable deactivates it.

enum class ParticleStopAction { None, Disable, Destroy };

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 0.1f;
  float rotationDeg = 0;
  Color color;
};

class ParticleSystem : public Component, public ColorTarget {
 public:
  ParticleSystem();
  static void Describe(TypeBuilder<ParticleSystem>& t);

  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  float emissionRate = 20.0f;  // particles per second
  int burst = 0;               // particles at the start of every cycle
  int maxParticles = 500;
  float startLifetime = 1.0f;
  float startSpeed = 1.0f;
  float startSize = 0.1f;
  float endSizeScale = 1.0f;   // size at the end of a particle's life, relative to its start
  Color startColor = Color::White();
  Color endColor = Color(1, 1, 1, 0);
  float gravity = 0.0f;        // world units per second squared, pulling down
  float spreadDeg = 25.0f;     // cone around the object's forward axis; 180 = every direction
  float startRadius = 0.0f;    // particles start within this distance of the object
  ParticleStopAction stopAction = ParticleStopAction::None;
  uint32_t seed = 1;           // each system draws from its own numbers

  void Play();
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // True from Play until the emission ends (a non-looping system after its duration).
  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds into the current cycle.
  float time() const { return time_; }

  // Advances the simulation (the engine calls this once per frame while the system is active).
  void Simulate(float dt);

  Color GetColor() const override { return startColor; }
  void SetColor(Color c) override { startColor = c; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Emit(int n);
  float Rand01();
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool played_ = false;     // stopAction waits for a system that has played
  float time_ = 0;
  float emitDebt_ = 0;
  uint32_t rng_ = 0;
};

// ---------------------------------------------------------------------------------------------
// 6. Lights (optional: without any, the window lights the scene on its own).

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  Light();
  static void Describe(TypeBuilder<Light>& t);

  LightType type = LightType::Directional;  // a directional light shines along its forward axis
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;  // point lights

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
