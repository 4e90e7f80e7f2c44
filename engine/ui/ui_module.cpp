// Layout of the canvases, hit testing, the pointer on buttons and toggles, and the screen
// queries the game, the scenario runner and the built-in player use.
#include "engine/ui/ui_module.h"

#include <algorithm>
#include <cmath>

#include "engine/input_state.h"

namespace eng {

// Lays the canvases out into a flat list of nodes and answers hit tests, clicks and screen queries
// from it. Layout sorts the top canvases and Walk goes down through their children, adding each
// parent before its children and combining their transforms; hit tests read the list backwards, so
// the later node wins. FindNode and RaycastLaidOut use what the last layout left, so Layout has to
// run first, and a node pointer lasts only until the next one. The pointer stage remembers the
// control under a press and clicks it when the release lands on the same control.
bool Affine2::Invert(Affine2& out) const {
  const float det = ax.x * ay.y - ay.x * ax.y;
  if (std::fabs(det) < 1e-12f) return false;
  const float id = 1.0f / det;
  out.ax = Vec2(ay.y * id, -ax.y * id);
  out.ay = Vec2(-ay.x * id, ax.x * id);
  out.t = -(out.ax * t.x + out.ay * t.y);
  return true;
}

UiModule* UiModule::Current() {
  World* w = World::Current();
  return w ? w->GetModule<UiModule>() : nullptr;
}

float UiScaleFactor(int w, int h) {
  // A size that is not positive gives 1, so nothing collapses to zero before the screen size is
  // known.
  if (w <= 0 || h <= 0) return 1.0f;
  // The smaller ratio wins, so the reference area fits both ways: a screen 2 times as wide and 1.5
  // times as high as the reference gets 1.5.
  return std::min(static_cast<float>(w) / kReferenceWidth, static_cast<float>(h) / kReferenceHeight);
}

float UiScaleFactor() {
  World* w = World::Current();
  InputState* in = w ? w->GetModule<InputState>() : nullptr;
  return in ? UiScaleFactor(in->width(), in->height()) : 1.0f;
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

// Fills in what follows from the rectangle and toScreen, so both must be set first. Corners run
// from the low x, low y one along x, then up; TextCharacterAt takes the width and height from that
// order.
void Finish(UiNode& n) {
  const Vec2 lo = n.rectMin, hi = n.rectMax;
  n.corners[0] = n.toScreen.Apply({lo.x, lo.y});
  n.corners[1] = n.toScreen.Apply({hi.x, lo.y});
  n.corners[2] = n.toScreen.Apply({hi.x, hi.y});
  n.corners[3] = n.toScreen.Apply({lo.x, hi.y});
  // The upright box around the corners. For a rotated element it is larger than the element, so
  // hit tests use it only as a first filter.
  n.bounds.min = glm::min(glm::min(n.corners[0], n.corners[1]), glm::min(n.corners[2], n.corners[3]));
  n.bounds.max = glm::max(glm::max(n.corners[0], n.corners[1]), glm::max(n.corners[2], n.corners[3]));
  n.rotationDeg = std::atan2(n.toScreen.ax.y, n.toScreen.ax.x) * kRad2Deg;
  // The screen scale factor is in the sizes already, not in the transform.
  n.scale = std::sqrt(std::fabs(n.toScreen.ax.x * n.toScreen.ay.y - n.toScreen.ay.x * n.toScreen.ax.y));
}

bool HasCanvasAbove(const GameObject* g) {
  // Starts at the parent, so a canvas does not count itself. It does not ask whether the upper
  // canvas is enabled: a canvas beneath a disabled one is still no root.
  for (const Transform* t = g->transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

// Without an input module to give the screen size, the reference size is used.
const std::vector<UiNode>& UiModule::Layout() {
  InputState* in = world_.GetModule<InputState>();
  return Layout(in ? in->width() : static_cast<int>(kReferenceWidth),
                in ? in->height() : static_cast<int>(kReferenceHeight));
}

const std::vector<UiNode>& UiModule::Layout(int screenWidth, int screenHeight) {
  // From here on, node pointers from an earlier layout are invalid.
  nodes_.clear();
  roots_.clear();
  for (Canvas* c : canvases_)
    if (!HasCanvasAbove(c->gameObject())) roots_.push_back(c);
  // Lower sort orders come first and so lie underneath; ties go by the sequence number each canvas
  // got when first enabled.
  std::stable_sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->sequence() < b->sequence();
  });
  const float s = UiScaleFactor(screenWidth, screenHeight);
  for (Canvas* c : roots_) {
    GameObject* g = c->gameObject();
    UiNode n;
    n.object = g;
    n.canvas = c;
    if (c->renderMode == CanvasRenderMode::WorldSpace) {
      // The canvas's own rectangle, in its object's units, around its pivot.
      n.worldSpace = true;
      n.scaleFactor = 1;
      const RectTransform* rt = g->GetComponent<RectTransform>();
      const Vec2 size = rt ? rt->sizeDelta : Vec2(kReferenceWidth, kReferenceHeight);
      const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
      // The pivot becomes the origin: a size of 200 by 100 with pivot (0.5, 0) spans x from -100
      // to 100 and y from 0 to 100.
      n.rectMin = -pivot * size;
      n.rectMax = (Vec2(1) - pivot) * size;
    } else {
      n.scaleFactor = s;
      n.rectMin = Vec2(0);
      n.rectMax = Vec2(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    }
    Finish(n);
    n.depth = static_cast<int>(nodes_.size());
    nodes_.push_back(n);
    // A copy, because the calls to Walk add to nodes_ and may move its elements.
    const UiNode parent = n;
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : g->transform()->children()) kids.emplace_back(t->gameObject());
    for (auto& k : kids)
      if (k && k->activeInHierarchy()) Walk(k.get(), parent, c, parent.scaleFactor);
  }
  return nodes_;
}

// Adds the node for g, then those of its active children. s turns reference units into the units
// of the parent's rectangle. Returning early for a disabled inner canvas leaves out everything
// beneath it as well.
void UiModule::Walk(GameObject* g, const UiNode& parent, Canvas* canvas, float s) {
  // A canvas inside a canvas draws with its parent; switching it off hides its part.
  if (Canvas* inner = g->GetComponent<Canvas>(); inner && !inner->isActiveAndEnabled()) return;
  // Done before the children are visited, so a fill rectangle below the slider is laid out with
  // the current value in the same pass.
  if (Slider* slider = g->GetComponent<Slider>(); slider && slider->isActiveAndEnabled()) slider->ApplyFill();

  const Vec2 pMin = parent.rectMin, pSize = parent.rectMax - parent.rectMin;
  const Transform* tr = g->transform();
  const Vec3 lp = tr->localPosition();
  Vec2 size, pivot, pivotPos;
  if (const RectTransform* rt = g->GetComponent<RectTransform>()) {
    // Anchors are fractions of the parent's rectangle, and sizeDelta is added to the span between
    // them. With a parent 400 wide, anchors 0.25 and 0.75, sizeDelta -20 and s = 2, the width is
    // 200 - 40 = 160.
    const Vec2 aMin = pMin + rt->anchorMin * pSize;
    const Vec2 aMax = pMin + rt->anchorMax * pSize;
    size = (aMax - aMin) + rt->sizeDelta * s;
    pivot = rt->pivot;
    // The local position is an offset from the pivot's point within the anchor span, not from the
    // parent's centre.
    pivotPos = aMin + (aMax - aMin) * pivot + Vec2(lp.x, lp.y) * s;
  } else {
    // An object without a RectTransform takes its parent's whole size, centred, so children
    // anchored to it still have a rectangle to refer to.
    size = pSize;
    pivot = Vec2(0.5f);
    pivotPos = pMin + pSize * 0.5f + Vec2(lp.x, lp.y) * s;
  }
  const Vec3 sc = tr->localScale();
  const float rot = tr->localEulerAngles().z * kDeg2Rad;
  const float cr = std::cos(rot), sr = std::sin(rot);
  Affine2 local;
  // Scales first, then turns, then moves to the pivot; only the z rotation counts on the flat
  // canvas.
  local.ax = Vec2(cr, sr) * sc.x;
  local.ay = Vec2(-sr, cr) * sc.y;
  local.t = pivotPos;

  UiNode n;
  n.object = g;
  n.canvas = canvas;
  n.worldSpace = parent.worldSpace;
  n.scaleFactor = parent.scaleFactor;
  n.toScreen = parent.toScreen * local;
  // With the pivot at the origin, rotation and scale act about it.
  n.rectMin = -pivot * size;
  n.rectMax = (Vec2(1) - pivot) * size;
  Finish(n);
  n.depth = static_cast<int>(nodes_.size());
  nodes_.push_back(n);

  const UiNode self = n;  // nodes_ may grow below
  std::vector<Ref<GameObject>> kids;
  for (Transform* t : g->transform()->children()) kids.emplace_back(t->gameObject());
  for (auto& k : kids)
    if (k && k->activeInHierarchy()) Walk(k.get(), self, canvas, s);
}

const UiNode* UiModule::FindNode(const GameObject* g) const {
  for (const UiNode& n : nodes_)
    if (n.object == g) return &n;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Hit testing

namespace {
const Graphic* RaycastGraphic(const GameObject* g) {
  for (const auto& c : g->components())
    if (auto* gr = dynamic_cast<const Graphic*>(c.get()))
      if (gr->raycastTarget && gr->isActiveAndEnabled()) return gr;
  return nullptr;
}
}  // namespace

GameObject* UiModule::RaycastLaidOut(Vec2 p) const {
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    const UiNode& n = *it;
    if (n.worldSpace || !n.bounds.Contains(p) || !RaycastGraphic(n.object)) continue;
    Affine2 inv;
    // An element scaled to zero has no inverse and cannot be hit.
    if (!n.toScreen.Invert(inv)) continue;
    // In the element's own space its rectangle is upright, so a plain range test holds for rotated
    // elements too.
    const Vec2 l = inv.Apply(p);
    if (l.x >= n.rectMin.x && l.x <= n.rectMax.x && l.y >= n.rectMin.y && l.y <= n.rectMax.y) return n.object;
  }
  return nullptr;
}

GameObject* UiModule::Raycast(Vec2 screen) {
  Layout();
  return RaycastLaidOut(screen);
}

// ---------------------------------------------------------------------------------------------
// The pointer

namespace {
// The control a hit belongs to: the first selectable on the object or above it.
Selectable* ControlOf(GameObject* hit) {
  // Climbing the parents lets a hit on a button's label count for the button. A disabled control
  // is passed over in favour of one further up.
  for (GameObject* g = hit; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
    for (const auto& c : g->components())
      if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}
}  // namespace

void UiModule::RunStage(FrameStage stage) {
  if (stage != FrameStage::PointerEvents) return;
  InputState* in = world_.GetModule<InputState>();
  if (!in) return;
  if (in->down(0)) {
    // Clears the mark left by a press whose release was not seen.
    if (Selectable* old = pressed_.get()) old->pressed_ = false;
    Selectable* s = ControlOf(Raycast(in->position()));
    pressed_ = s;
    if (s) s->pressed_ = true;
    // Pressing empty space, or a control that is not interactable, drops the selection.
    selected_ = s && s->IsInteractable() ? s->gameObject() : nullptr;
  }
  // Not an else: a press and release in the same frame still make a click.
  if (in->up(0)) {
    Selectable* s = pressed_.get();
    // Forgotten before anything else, so every way out below leaves no press pending.
    pressed_ = nullptr;
    if (!s) return;
    s->pressed_ = false;
    // Looks again at the release point: letting go elsewhere cancels the click, while sliding off
    // and back still clicks.
    if (ControlOf(Raycast(in->position())) != s || !s->IsInteractable()) return;
    // Comes last because a handler may destroy the control, so s must not be used afterwards.
    if (auto* b = dynamic_cast<Button*>(s)) b->Click();
    else if (auto* t = dynamic_cast<Toggle*>(s)) t->Click();
  }
}

void UiModule::OnSceneUnloading(int) {
  // The nodes and roots hold plain pointers to objects and canvases, which must not outlive the
  // scene.
  nodes_.clear();
  roots_.clear();
}

// ---------------------------------------------------------------------------------------------
// Facades

GameObject* EventSystem::currentSelectedGameObject() {
  UiModule* m = UiModule::Current();
  return m ? m->selected() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* g) {
  if (UiModule* m = UiModule::Current()) m->SetSelected(g);
}

// Gives the upright box around the element in screen pixels. On false, out is left as it was: the
// element is not laid out or sits in a world-space canvas.
bool ScreenRectOf(GameObject* element, ScreenRect& out) {
  UiModule* m = UiModule::Current();
  if (!m || !element) return false;
  m->Layout();
  const UiNode* n = m->FindNode(element);
  if (!n || n->worldSpace) return false;
  out = n->bounds;
  return true;
}

Vec2 ScreenCenterOf(GameObject* element) {
  ScreenRect r;
  return ScreenRectOf(element, r) ? r.center() : Vec2(-1, -1);
}

GameObject* UiRaycast(Vec2 screen) {
  UiModule* m = UiModule::Current();
  return m ? m->Raycast(screen) : nullptr;
}

// Any graphic that takes raycasts blocks the pointer, not only controls.
bool UiBlocksPointer(Vec2 screen) { return UiRaycast(screen) != nullptr; }

void SetScreenPosition(GameObject* element, Vec2 screen) {
  UiModule* m = UiModule::Current();
  if (!m || !element) return;
  m->Layout();
  const UiNode* n = m->FindNode(element);
  if (!n || n->worldSpace) return;
  // The pivot is at the origin of the element's own space; move it by the screen offset taken
  // back into the parent's space (where the anchored position lives, in reference pixels).
  const Vec2 now = n->toScreen.Apply(Vec2(0));
  const Transform* parent = element->transform()->parent();
  const UiNode* pn = parent ? m->FindNode(parent->gameObject()) : nullptr;
  Vec2 delta = screen - now;
  if (pn) {
    Affine2 inv;
    if (!pn->toScreen.Invert(inv)) return;
    // Uses only the axes of the inverse, without its translation, because delta is an offset and
    // not a point.
    delta = inv.ax * delta.x + inv.ay * delta.y;
  }
  // From pixels to reference units: at a scale factor of 2, moving 30 px right under an unrotated,
  // unscaled parent adds 15 to the local x. The lower bound avoids a division by zero.
  delta /= std::max(n->scaleFactor, 1e-6f);
  Transform* t = element->transform();
  const Vec3 lp = t->localPosition();
  // The node list still holds the old place until the next Layout.
  t->SetLocalPosition(Vec3(lp.x + delta.x, lp.y + delta.y, lp.z));
}

}  // namespace eng
