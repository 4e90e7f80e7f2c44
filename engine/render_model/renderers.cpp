// Mesh renderers, blend-shape meshes, sprites, lines and lights: what each holds, and how each
// joins the world's render model while it is active and enabled.
#include <algorithm>
#include <cctype>

#include "engine/render_model/render_model.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/paint.h"

namespace eng {

// Also null for a component with no game object, or whose object is in no world, so each OnEnable
// and OnDisable below tests the result first.
RenderModel* RenderModel::Of(const Component& c) {
  GameObject* g = c.gameObject();
  return g && g->world() ? g->world()->GetModule<RenderModel>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Renderer

Renderer::Renderer() { SetReceivesFrameCalls(false); }

// A mesh set here wins over the primitive in mesh(); setting null goes back to the primitive.
void Renderer::SetMesh(std::shared_ptr<const MeshData> mesh) { generated_ = std::move(mesh); }

// The primitive's mesh is fetched on demand and kept with the type it was fetched for, so a change
// to the primitive field takes effect at the next call.
const std::shared_ptr<const MeshData>& Renderer::mesh() const {
  if (generated_) return generated_;
  if (!primitiveMesh_ || primitiveMeshType_ != primitive) {
    primitiveMesh_ = SharedPrimitive(primitive);
    primitiveMeshType_ = primitive;
  }
  return primitiveMesh_;
}

// The texture named by the material wins; a PaintableTexture on the same object is the fallback,
// and null means there is neither.
PaintableTexture* Renderer::paintTexture() const {
  if (PaintableTexture* t = material.paintTexture.get()) return t;
  return gameObject() ? gameObject()->GetComponent<PaintableTexture>() : nullptr;
}

// Must stay paired with OnDisable: Add does not look for duplicates and Remove erases one entry,
// so a second Add would leave a pointer in the list after the renderer is switched off.
void Renderer::OnEnable() {
  if (auto* m = RenderModel::Of(*this)) m->Add(this);
}
void Renderer::OnDisable() {
  if (auto* m = RenderModel::Of(*this)) m->Remove(this);
}

// ---------------------------------------------------------------------------------------------
// SkinnedMeshRenderer

namespace {

// Returns one offset per vertex, the move at weight 100. For "shrink" the offset runs from the
// vertex to the centre of the bounds, so weight 50 brings it halfway there. A kind not listed here
// gives zero offsets.
std::vector<Vec3> GenerateShape(std::string_view kind, const MeshData& m) {
  std::vector<Vec3> d(m.positions.size(), Vec3(0));
  if (m.positions.empty()) return d;
  Vec3 lo, hi;
  m.Bounds(lo, hi);
  const Vec3 centre = (lo + hi) * 0.5f;
  const Vec3 ext = hi - lo;
  const float size = std::max({ext.x, ext.y, ext.z});
  // A flat mesh has no height to divide by in "peel", so 1 stands in for it.
  const float height = ext.y > 1e-6f ? ext.y : 1.0f;
  for (size_t i = 0; i < m.positions.size(); ++i) {
    const Vec3 p = m.positions[i];
    if (kind == "shrink") {
      d[i] = centre - p;
    } else if (kind == "inflate") {
      // Vertices without a normal stay put. The others move by a tenth of the longest side: 0.2
      // along a unit normal when that side is 2.
      const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3(0);
      d[i] = n * (0.1f * size);
    } else if (kind == "peel") {
      // Pulled off from the top: the higher a vertex, the further it comes away (towards -Z,
      // off a face that looks at the camera) and the more it sags.
      const float t = (p.y - lo.y) / height;
      // t is 0 at the bottom and 1 at the top, and squaring it keeps the lower part nearly still.
      // With height 2, a vertex halfway up moves by (0, -0.125, -0.4) and one at the top by (0,
      // -0.5, -1.6).
      d[i] = Vec3(0, -0.25f * height * t * t, -0.8f * height * t * t);
    }
  }
  return d;
}

}  // namespace

bool SkinnedMeshRenderer::IsGeneratedShape(std::string_view kind) {
  return kind == "shrink" || kind == "inflate" || kind == "peel";
}

// Every name is checked before anything is changed, so an unknown one returns false and leaves the
// present targets alone. An empty list succeeds and clears them.
bool SkinnedMeshRenderer::GenerateTargets(const std::vector<std::string>& kinds) {
  for (auto& k : kinds)
    if (!IsGeneratedShape(k)) return false;
  const auto& base = mesh();
  std::vector<BlendShapeTarget> out;
  for (auto& k : kinds) out.push_back({k, base ? GenerateShape(k, *base) : std::vector<Vec3>{}});
  targets = std::move(out);
  // The mesh address and the kinds are remembered so that deformedVersion can notice another mesh
  // and generate the offsets again; they have to match its vertices one for one.
  generatedFor_ = base.get();
  generatedKinds_ = kinds;
  return true;
}

// The weights are held by a BlendShapes component on the same object, not by the renderer.
BlendShapes* SkinnedMeshRenderer::Weights() const {
  return gameObject() ? gameObject()->GetComponent<BlendShapes>() : nullptr;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  BlendShapes* b = Weights();
  return b ? b->GetBlendShapeWeight(index) : 0.0f;
}

// The first write adds the BlendShapes component if the object lacks one. Reading never adds it
// and gives 0 instead.
void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  BlendShapes* b = Weights();
  if (!b && gameObject()) b = gameObject()->AddComponent<BlendShapes>();
  if (b) b->SetBlendShapeWeight(index, weight);
}

// The call is made for its side effect of bringing deformed_ up to date. The reference is to that
// member, so a later bake changes what the caller sees.
const MeshData& SkinnedMeshRenderer::deformedMesh() const {
  deformedVersion();
  return deformed_;
}

// Bakes when the mesh address or the list of weights differs from the last bake, and otherwise
// returns the old number. Each bake raises the number by one, so a caller can compare it with the
// one it last saw.
uint64_t SkinnedMeshRenderer::deformedVersion() const {
  const auto& base = mesh();
  // Shapes generated for another mesh follow the mesh they now sit on.
  if (!generatedKinds_.empty() && generatedFor_ != base.get())
    const_cast<SkinnedMeshRenderer*>(this)->GenerateTargets(std::vector<std::string>(generatedKinds_));
  // A member is reused here so that repeated checks need not allocate a new list.
  std::vector<float>& w = scratchWeights_;
  w.assign(targets.size(), 0.0f);
  for (size_t i = 0; i < targets.size(); ++i) w[i] = GetBlendShapeWeight(static_cast<int>(i));
  // Version 0 means nothing has been baked yet. Without that test, a renderer with no mesh and no
  // targets could match the initial state and never get a first version.
  if (version_ != 0 && bakedFrom_ == base.get() && w == bakedWeights_) return version_;
  bakedFrom_ = base.get();
  bakedWeights_ = w;
  ++version_;
  // The version has already gone up, so losing the mesh also shows as a change.
  if (!base) {
    deformed_ = MeshData{};
    return version_;
  }
  // Starting again from the base keeps offsets from adding up from one bake to the next. Only
  // positions are moved below; the normals stay those of the base.
  deformed_ = *base;
  for (size_t s = 0; s < targets.size(); ++s) {
    // Weights are percentages: 25 gives 0.25, so an offset of -0.4 moves the vertex by -0.1.
    // Nothing is clamped here, and targets add up.
    const float k = w[s] / 100.0f;
    if (k == 0.0f) continue;
    const auto& d = targets[s].deltas;
    // Targets may be shorter or longer than the mesh; vertices without an offset stay where they
    // are and surplus offsets are ignored.
    const size_t n = std::min(d.size(), deformed_.positions.size());
    for (size_t i = 0; i < n; ++i) deformed_.positions[i] += d[i] * k;
  }
  return version_;
}

// ---------------------------------------------------------------------------------------------
// SpriteRenderer, LineRenderer, Light

SpriteRenderer::SpriteRenderer() { SetReceivesFrameCalls(false); }
// The type of "this" selects the overload of Add, and with it the sprite list.
void SpriteRenderer::OnEnable() {
  if (auto* m = RenderModel::Of(*this)) m->Add(this);
}
void SpriteRenderer::OnDisable() {
  if (auto* m = RenderModel::Of(*this)) m->Remove(this);
}

LineRenderer::LineRenderer() { SetReceivesFrameCalls(false); }
void LineRenderer::OnEnable() {
  if (auto* m = RenderModel::Of(*this)) m->Add(this);
}
void LineRenderer::OnDisable() {
  if (auto* m = RenderModel::Of(*this)) m->Remove(this);
}
// A negative count is taken as 0. Growing keeps the existing points and adds new ones at the
// origin; shrinking drops points from the end.
void LineRenderer::SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n)), Vec3(0)); }
// An index out of range is ignored and does not grow the line, so SetPositionCount has to come
// first.
void LineRenderer::SetPosition(int index, const Vec3& p) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}
// An index out of range reads as the origin, which looks the same as a real point there.
Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vec3(0);
}
// Points are local to the object unless useWorldSpace is set. Without an object there is no
// transform to apply, so the point is returned as stored.
Vec3 LineRenderer::WorldPosition(int index) const {
  const Vec3 p = GetPosition(index);
  return useWorldSpace || !gameObject() ? p : transform()->TransformPoint(p);
}

Light::Light() { SetReceivesFrameCalls(false); }
void Light::OnEnable() {
  if (auto* m = RenderModel::Of(*this)) m->Add(this);
}
void Light::OnDisable() {
  if (auto* m = RenderModel::Of(*this)) m->Remove(this);
}

// ---------------------------------------------------------------------------------------------
// Field codecs

void FieldCodec<PrimitiveType>::Decode(const Json& j, PrimitiveType& out, LoadContext& ctx) {
  if (!j.is_string()) ctx.Fail(Name());
  std::string s = j.get<std::string>();
  if (!s.empty()) {
    // Makes case irrelevant: "cube" and "CUBE" both become "Cube" before the lookup. The unsigned
    // char matters because tolower is undefined for negative values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  }
  if (!PrimitiveFromName(s, out)) ctx.Fail(Name());
}

void FieldCodec<Material>::Decode(const Json& j, Material& out, LoadContext& ctx) {
  // Short form: a bare colour sets only the colour and leaves the other material fields as they
  // were.
  if (j.is_array() || j.is_string()) {
    FieldCodec<Color>::Decode(j, out.color, ctx);
    return;
  }
  if (!j.is_object()) ctx.Fail(Name());
  for (auto& [k, v] : j.items()) {
    // The key is part of the place while its value is decoded, and must be popped again or the
    // next key would appear nested under it.
    ctx.PushPlace("/" + k);
    if (k == "name") FieldCodec<std::string>::Decode(v, out.name, ctx);
    else if (k == "color") FieldCodec<Color>::Decode(v, out.color, ctx);
    else if (k == "texture") FieldCodec<std::string>::Decode(v, out.texture, ctx);
    else if (k == "paintTexture") FieldCodec<Ref<PaintableTexture>>::Decode(v, out.paintTexture, ctx);
    else if (k == "unlit") FieldCodec<bool>::Decode(v, out.unlit, ctx);
    else ctx.Fail("one of the material keys: name, color, texture, paintTexture, unlit");
    ctx.PopPlace();
  }
}

namespace {
template <class T>
void DescribeRenderer(TypeBuilder<T>& t) {
  // The "mesh" key sets the primitive type. "color" writes to the material's own colour, so if
  // both it and "material" give one, whichever is decoded last wins.
  t.Field("mesh", &Renderer::primitive)
      .Field("material", &Renderer::material)
      .CustomField("color", FieldCodec<Color>::Name(),
                   [](T& r, const Json& j, LoadContext& ctx) { FieldCodec<Color>::Decode(j, r.material.color, ctx); });
}

// Unlike primitive names, these must match in case.
ParticleStopAction ParseStopAction(const Json& j, LoadContext& ctx) {
  const char* what = "\"None\", \"Disable\" or \"Destroy\"";
  if (!j.is_string()) ctx.Fail(what);
  const std::string s = j.get<std::string>();
  if (s == "None") return ParticleStopAction::None;
  if (s == "Disable") return ParticleStopAction::Disable;
  if (s == "Destroy") return ParticleStopAction::Destroy;
  // No return follows, so this relies on Fail not returning.
  ctx.Fail(what);
}
}  // namespace

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) { DescribeRenderer(t); }

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& t) {
  DescribeRenderer(t);
  t.CustomField("shapes", "an array of generated shapes: \"shrink\", \"inflate\" or \"peel\"",
                [](SkinnedMeshRenderer& r, const Json& j, LoadContext& ctx) {
                  std::vector<std::string> kinds;
                  FieldCodec<std::vector<std::string>>::Decode(j, kinds, ctx);
                  // GenerateTargets would only answer false; checking here lets the failure point
                  // at the entry, so ["shrink", "bulge"] fails at "/1".
                  for (size_t i = 0; i < kinds.size(); ++i)
                    if (!IsGeneratedShape(kinds[i])) {
                      ctx.PushPlace("/" + std::to_string(i));
                      ctx.Fail("a generated shape: \"shrink\", \"inflate\" or \"peel\"");
                    }
                  // The mesh need not be final yet: if it changes later, deformedVersion generates
                  // the offsets again.
                  r.GenerateTargets(kinds);
                });
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("size", &SpriteRenderer::size)
      .Field("label", &SpriteRenderer::label)
      .Field("labelColor", &SpriteRenderer::labelColor);
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
  t.Field("positions", &LineRenderer::positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("width", &LineRenderer::width)
      .CustomField("color", FieldCodec<Color>::Name(),
                   [](LineRenderer& l, const Json& j, LoadContext& ctx) {
                     FieldCodec<Color>::Decode(j, l.color, ctx);
                     // One colour gives an even line. This overwrites endColor, so a separate end
                     // colour survives only if it is decoded afterwards.
                     l.endColor = l.color;
                   })
      .Field("endColor", &LineRenderer::endColor);
}

void Light::Describe(TypeBuilder<Light>& t) {
  t.CustomField("type", "\"Directional\" or \"Point\"",
                [](Light& l, const Json& j, LoadContext& ctx) {
                  // A value that is not a string compares unequal to both names and so ends in
                  // Fail as well.
                  if (j == "Directional") l.type = LightType::Directional;
                  else if (j == "Point") l.type = LightType::Point;
                  else ctx.Fail("\"Directional\" or \"Point\"");
                })
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("burst", &ParticleSystem::burst)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSizeScale", &ParticleSystem::endSizeScale)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("spreadDeg", &ParticleSystem::spreadDeg)
      .Field("startRadius", &ParticleSystem::startRadius)
      .CustomField("stopAction", "\"None\", \"Disable\" or \"Destroy\"",
                   [](ParticleSystem& p, const Json& j, LoadContext& ctx) { p.stopAction = ParseStopAction(j, ctx); })
      .CustomField("seed", FieldCodec<int>::Name(), [](ParticleSystem& p, const Json& j, LoadContext& ctx) {
        int s = 0;
        FieldCodec<int>::Decode(j, s, ctx);
        // Negative seeds are accepted and wrap around: -1 becomes 4294967295.
        p.seed = static_cast<uint32_t>(s);
      });
}

}  // namespace eng
