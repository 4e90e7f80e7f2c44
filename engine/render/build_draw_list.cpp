// BuildDrawList: the world's renderers, sprites, lines, particles, lights and canvases turned
// into one frame's DrawList.
//
// Sections: 1. stable ids for the GPU caches  2. scene  3. interface
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/input_state.h"
#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"
#include "engine/render_model/render_model.h"
#include "engine/ui/ui_module.h"
#include "platform/paint.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace eng {

namespace {

// ---------------------------------------------------------------------------------------------
// 1. The renderer caches meshes and textures by key. An address alone is not a safe key (a
// freed mesh's address comes back for the next one), so each key is tied to the life of what
// it names and a new id is handed out once that has died.

uint64_t g_nextId = 1;

// Both GPU id tables are built from this: one keyed by shared meshes, the other by components. The
// map holds only weak references, so a table entry does not keep its object alive.
template <class Life>
struct IdTable {
  struct Entry {
    std::weak_ptr<Life> life;
    uint64_t id;
  };
  std::unordered_map<const void*, Entry> entries;
  // Address and life object must both match. If a mesh with id 7 is freed and another appears at
  // the same address, the weak pointer has expired, so the newcomer gets the next id and
  // overwrites the entry.
  uint64_t Get(const void* p, const std::shared_ptr<Life>& life) {
    auto it = entries.find(p);
    // The expired() test matters because lock() on a dead entry yields null, which would equal a
    // null `life` and bring the old id back.
    if (it != entries.end() && !it->second.life.expired() && it->second.life.lock() == life) return it->second.id;
    // The sweep runs only on a miss with more than 4096 entries and drops just the dead ones.
    // Living objects keep their ids, so the table can still grow past that size. It may invalidate
    // `it`, which is not used afterwards.
    if (entries.size() > 4096) std::erase_if(entries, [](auto& e) { return e.second.life.expired(); });
    // Both tables draw from this one counter, so a shared mesh and a deformed one never meet on
    // the same batch key. It starts at 1, which leaves 0 to mean no texture.
    const uint64_t id = g_nextId++;
    entries[p] = {life, id};
    return id;
  }
};

IdTable<const MeshData> g_meshIds;
IdTable<LifeToken> g_ownerIds;  // per component: skinned meshes, painted textures

// The version stays at 1, so changed geometry needs a new MeshData object to be noticed. A null
// mesh gives an empty ref, which AddSceneDraws skips.
MeshRef SharedMeshRef(const std::shared_ptr<const MeshData>& mesh) {
  if (!mesh) return {};
  return {mesh.get(), g_meshIds.Get(mesh.get(), mesh), 1};
}

// Each early return leaves key 0, which TextureRef reports as no texture. The pixels are borrowed,
// not copied, so they must stay in place until the list has been used; TakeSnapshot makes its own
// copies for that reason.
TextureRef PaintedTextureRef(PaintableTexture* t) {
  TextureRef ref;
  if (!t || t->width <= 0 || t->height <= 0) return ref;
  const Rgba8* px = t->displayPixels();
  if (!px) return ref;
  ref.key = g_ownerIds.Get(t, t->life());
  ref.width = t->width;
  ref.height = t->height;
  ref.rgba = reinterpret_cast<const uint8_t*>(px);
  const TexelRect d = t->TakeDirtyRect();
  ref.dirty = {d.x0, d.y0, d.x1, d.y1};
  return ref;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// 2. The scene

void AddSceneDraws(World& world, DrawList& list) {
  RenderModel* model = world.GetModule<RenderModel>();
  if (!model) return;

  for (Renderer* r : model->renderers()) {
    if (!r->isActiveAndEnabled() || r->destroying()) continue;
    MeshRef mesh;
    // With blend shapes each renderer has its own deformed vertices, so the key follows the
    // component and two such renderers never share a batch. Without shapes a skinned renderer
    // takes the shared path and can be instanced with others.
    if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(r); skinned && skinned->blendShapeCount() > 0) {
      const MeshData& d = skinned->deformedMesh();
      mesh = {&d, g_ownerIds.Get(skinned, skinned->life()), skinned->deformedVersion() + 1};
    } else {
      mesh = SharedMeshRef(r->mesh());
    }
    // Tested before the texture is fetched, so TakeDirtyRect is not called for a renderer that
    // adds nothing to the list.
    if (!mesh.data) continue;
    const TextureRef tex = PaintedTextureRef(r->paintTexture());
    list.AddMesh(mesh, tex, r->transform()->localToWorldMatrix(), r->material.color, r->material.unlit);
  }

  for (SpriteRenderer* s : model->sprites()) {
    if (!s->isActiveAndEnabled() || s->destroying()) continue;
    SpriteDraw d;
    d.model = s->transform()->localToWorldMatrix();
    d.size = s->size;
    d.color = s->color;
    d.sprite = s->sprite;
    d.label = s->label;
    d.labelColor = s->labelColor;
    list.sprites.push_back(std::move(d));
  }

  for (LineRenderer* l : model->lines()) {
    if (!l->isActiveAndEnabled() || l->destroying()) continue;
    const int n = l->positionCount();
    // Zero or one point gives no segment, so the divisions by n - 1 never meet zero. With five
    // points, i = 1 runs from 0.25 to 0.5 and the next segment starts at 0.5, so the colours join.
    for (int i = 0; i + 1 < n; ++i) {
      // The colour runs from start to end along the whole beam.
      const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
      const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
      list.lines.push_back({l->WorldPosition(i), l->WorldPosition(i + 1), l->width,
                            Lerp(l->color, l->endColor, t0), Lerp(l->color, l->endColor, t1)});
    }
  }

  for (ParticleSystem* p : model->particleSystems()) {
    if (!p->isActiveAndEnabled() || p->destroying()) continue;
    for (const Particle& q : p->particles()) list.billboards.push_back({q.position, q.size, q.color, q.rotationDeg});
  }

  for (Light* light : model->lights()) {
    if (!light->isActiveAndEnabled() || light->type != LightType::Directional) continue;
    // The first directional light is the key light.
    list.keyLightDirection = light->transform()->forward();
    // Intensity is folded into the colour: red 0.8 at intensity 1.5 becomes 1.2, and an intensity
    // of 3 counts as 2. Without an active directional light the list keeps its default key light.
    const float k = std::clamp(light->intensity, 0.0f, 2.0f);
    list.keyLightColor = {light->color.r * k, light->color.g * k, light->color.b * k, 1};
    break;
  }
}

namespace {

// ---------------------------------------------------------------------------------------------
// 3. The interface

TextAlignH AlignH(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: return TextAlignH::Left;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return TextAlignH::Right;
    default: return TextAlignH::Center;
  }
}
// Works with AlignH to split one anchor into two axes: MiddleLeft is Left there and reaches the
// default here, giving Middle.
TextAlignV AlignV(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return TextAlignV::Top;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return TextAlignV::Bottom;
    default: return TextAlignV::Middle;
  }
}

// The node's rectangle on screen, unrotated, around its rotated centre.
UiRect NodeRect(const UiNode& n) {
  // Edge lengths do not change under rotation, unlike a bounding box. Corners (100,0), (100,200),
  // (0,200), (0,0) give w = 200, h = 100 and centre (50,100), so the result is {-50, 50, 200,
  // 100}.
  const float w = glm::length(n.corners[1] - n.corners[0]);
  const float h = glm::length(n.corners[3] - n.corners[0]);
  const Vec2 c = (n.corners[0] + n.corners[2]) * 0.5f;
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

UiLook LookFor(const GameObject& g, const UiRect& r, const DrawList& list, bool hasSprite) {
  // The order of the tests decides: a button or toggle on the object itself wins over a slider
  // above it, and only an element with none of these and no sprite can become a panel.
  if (auto* b = g.GetComponent<Button>()) {
    if (!b->IsInteractable()) return UiLook::ButtonDisabled;
    return b->pressed() ? UiLook::ButtonPressed : UiLook::Button;
  }
  if (auto* t = g.GetComponent<Toggle>()) {
    if (!t->IsInteractable()) return UiLook::ButtonDisabled;
    return UiLook::Track;
  }
  // The parts of a slider (its background and its fill) are rounded bars.
  if (g.GetComponentInParent<Slider>()) return UiLook::Track;
  if (hasSprite) return UiLook::Plain;
  // A big card that holds other elements reads as a floating panel.
  const bool backdrop = r.w >= 0.9f * static_cast<float>(list.screenWidth) && r.h >= 0.9f * static_cast<float>(list.screenHeight);
  // On a 540 x 960 screen a panel must be wider than 162 and higher than 76.8 pixels, so a 300 x
  // 200 card with children qualifies. At 500 x 900 it counts as a backdrop and stays plain.
  if (!backdrop && g.transform()->childCount() > 0 && r.w > 0.3f * static_cast<float>(list.screenWidth) &&
      r.h > 0.08f * static_cast<float>(list.screenHeight))
    return UiLook::Panel;
  return UiLook::Plain;
}

// An element of a world-space canvas: drawn in the scene, in the canvas object's plane.
void AddWorldElement(const UiNode& n, DrawList& list) {
  const Vec2 c = (n.corners[0] + n.corners[2]) * 0.5f;
  const float w = glm::length(n.corners[1] - n.corners[0]);
  const float h = glm::length(n.corners[3] - n.corners[0]);
  // Read from right to left: the element turns about its own centre, moves to its place in the
  // canvas plane, then follows the canvas object into the world. Swapping the turn and the move
  // would swing it around the canvas origin.
  const Mat4 model = glm::rotate(glm::translate(n.canvas->transform()->localToWorldMatrix(), Vec3(c, 0)),
                                 n.rotationDeg * kDeg2Rad, Vec3(0, 0, 1));
  for (auto& comp : n.object->components()) {
    if (!comp->isActiveAndEnabled() || comp->destroying()) continue;
    SpriteDraw d;
    d.model = model;
    d.size = {w, h};
    if (auto* img = dynamic_cast<Image*>(comp.get())) {
      d.color = img->color;
      d.sprite = img->sprite;
      d.fill = img->fillMethod == FillMethod::Radial ? UiFill::Radial
               : img->fillMethod == FillMethod::None ? UiFill::None : UiFill::Horizontal;
      d.fillAmount = img->fillAmount();
      d.fillOrigin = img->fillOrigin;
      d.fillClockwise = img->fillClockwise;
    } else if (auto* txt = dynamic_cast<Text*>(comp.get())) {
      if (txt->text.empty()) continue;
      d.showShape = false;
      d.label = txt->text;
      d.labelColor = txt->color;
      d.labelSize = txt->fontSize * n.scaleFactor * n.scale;
      d.labelAlignH = AlignH(txt->alignment);
      d.labelAlignV = AlignV(txt->alignment);
    } else {
      // Leaves before the push; otherwise a component that is neither image nor text would add a
      // default sprite.
      continue;
    }
    list.sprites.push_back(std::move(d));
  }
}

void AddInterface(World& world, DrawList& list) {
  UiModule* ui = world.GetModule<UiModule>();
  if (!ui) return;
  const auto& nodes = ui->Layout(list.screenWidth, list.screenHeight);
  for (const UiNode& n : nodes) {
    if (!n.object) continue;
    // World-space canvases belong to the scene, not the overlay.
    if (n.worldSpace) {
      if (n.canvas) AddWorldElement(n, list);
      continue;
    }
    const UiRect r = NodeRect(n);
    // Dropped only when both sides are at most half a pixel; a 200 x 0.3 divider is still drawn.
    if (r.w <= 0.5f && r.h <= 0.5f) continue;
    // An object with both an image and a text adds two entries in component order, and the later
    // one is painted on top.
    for (auto& c : n.object->components()) {
      if (!c->isActiveAndEnabled() || c->destroying()) continue;
      if (auto* img = dynamic_cast<Image*>(c.get())) {
        UiDraw d;
        d.rect = r;
        d.rotationDeg = n.rotationDeg;
        d.color = img->color;
        d.sprite = img->sprite;
        d.look = LookFor(*n.object, r, list, !img->sprite.empty());
        if (d.look == UiLook::Button || d.look == UiLook::ButtonPressed || d.look == UiLook::ButtonDisabled)
          d.sprite.clear();  // a button is drawn as a button whatever picture it names
        switch (img->fillMethod) {
          case FillMethod::Horizontal:
            d.fill = UiFill::Horizontal;
            break;
          case FillMethod::Radial:
            d.fill = UiFill::Radial;
            break;
          case FillMethod::Vertical:
            // A vertical fill is a horizontal one on a turned rectangle.
            d.fill = UiFill::Horizontal;
            d.rotationDeg += 90;
            // A rect {100, 100, 40, 200} has its centre at (120, 200) and becomes {20, 180, 200,
            // 40}; turned by 90 degrees it covers the original area again. The centre comes from
            // `r`, which the swap leaves alone.
            std::swap(d.rect.w, d.rect.h);
            d.rect.x = r.center().x - d.rect.w * 0.5f;
            d.rect.y = r.center().y - d.rect.h * 0.5f;
            break;
          default:
            break;
        }
        d.fillAmount = img->fillAmount();
        d.fillOrigin = img->fillOrigin;
        d.fillClockwise = img->fillClockwise;
        d.snapshot = img->snapshot;
        list.ui.push_back(std::move(d));
      } else if (auto* txt = dynamic_cast<Text*>(c.get())) {
        if (txt->text.empty()) continue;
        UiDraw d;
        d.kind = UiDraw::Text;
        d.rect = r;
        d.rotationDeg = n.rotationDeg;
        d.color = txt->color;
        d.text = RichTextPlain(txt->text);  // link tags are not drawn
        d.fontSize = txt->fontSize * n.scaleFactor * n.scale;
        d.alignH = AlignH(txt->alignment);
        d.alignV = AlignV(txt->alignment);
        d.bold = txt->bold;
        list.ui.push_back(std::move(d));
      }
    }
  }
}

}  // namespace

// The screen size must be set first, since the camera's aspect ratio and the interface layout both
// read it from the list. The overlay hook runs last so that what it appends to the interface lies
// over the game's own.
DrawList BuildDrawList(World& world) {
  DrawList list;
  if (auto* input = world.GetModule<InputState>()) {
    // At least 1 in each direction, because AddCameraView divides by the height. Without an
    // InputState the list's default size stays.
    list.screenWidth = std::max(1, input->width());
    list.screenHeight = std::max(1, input->height());
  }
  AddCameraView(world, list);
  AddSceneDraws(world, list);
  AddInterface(world, list);
  if (auto* hook = DrawListOverlayHook()) (*hook)(world, list);
  return list;
}

}  // namespace eng
