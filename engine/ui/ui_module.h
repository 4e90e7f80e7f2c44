// The interface's part in the frame: the canvases of a world, their layout on the screen, the
// pointer on UI elements (press, release, click) and the selected element.
//
// The layout is computed when asked (the pointer stage asks once on a press or a release, the
// window once per drawn frame); it is a list of every shown element in drawing order, with the
// transform from the element's own rectangle to the screen.
#pragma once

#include <vector>

#include "engine/world.h"
#include "platform/ui.h"

namespace eng {

// x' = ax * x + ay * y + t: scale, rotation and translation in the plane.
struct Affine2 {
  Vec2 ax{1, 0}, ay{0, 1}, t{0, 0};
  Vec2 Apply(Vec2 p) const { return ax * p.x + ay * p.y + t; }
  Affine2 operator*(const Affine2& o) const {
    return {ax * o.ax.x + ay * o.ax.y, ax * o.ay.x + ay * o.ay.y, Apply(o.t)};
  }
  // False when the element has been squashed to nothing (a pop-in at scale 0).
  bool Invert(Affine2& out) const;
};

struct UiNode {
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;
  bool worldSpace = false;     // on a world-space canvas: coordinates are the canvas's units
  Affine2 toScreen;            // the element's rectangle space (origin at its pivot) → screen
  Vec2 rectMin{0, 0}, rectMax{0, 0};
  Vec2 corners[4];             // bottom-left, bottom-right, top-right, top-left, on screen
  ScreenRect bounds;           // the box around the corners
  float scaleFactor = 1;       // reference pixels → screen pixels
  float rotationDeg = 0;       // turned this much on screen, counter-clockwise
  float scale = 1;             // the uniform part of the local scales down to here (a popping
                               // icon's text grows with it): font pixels = size × scaleFactor × scale
  int depth = 0;               // drawing order within the whole list
};

class UiModule : public WorldModule {
 public:
  explicit UiModule(World& world) : world_(world) {}

  void Add(Canvas* c) { canvases_.push_back(c); }
  void Remove(Canvas* c) { std::erase(canvases_, c); }
  uint64_t NextCanvasSequence() { return ++canvasSequence_; }

  // Every shown element, in drawing order, for the current screen size (or a given one).
  const std::vector<UiNode>& Layout();
  const std::vector<UiNode>& Layout(int screenWidth, int screenHeight);
  // The node of an object in the last layout, or nullptr.
  const UiNode* FindNode(const GameObject* g) const;

  // The topmost raycast-target graphic's object under a screen point (lays out first).
  GameObject* Raycast(Vec2 screen);

  GameObject* selected() const { return selected_.get(); }
  void SetSelected(GameObject* g) { selected_ = g; }

  void RunStage(FrameStage stage) override;
  void OnSceneUnloading(int) override;

  static UiModule* Current();

 private:
  void Walk(GameObject* g, const UiNode& parent, Canvas* canvas, float scale);
  GameObject* RaycastLaidOut(Vec2 screen) const;

  World& world_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> roots_;
  std::vector<UiNode> nodes_;
  uint64_t canvasSequence_ = 0;
  Ref<GameObject> selected_;
  Ref<Selectable> pressed_;
};

// Registers Canvas, RectTransform, Image, Text, Button, Toggle and Slider with their fields.
void RegisterUiComponents();

}  // namespace eng
