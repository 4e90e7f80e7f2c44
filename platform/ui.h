// The user interface: canvases, rectangles laid out on the screen, text, images (with radial
// and horizontal fill), sliders, buttons, toggles and the selected element.
//
// Sections: 1. canvases and layout  2. graphics (Image, Text)  3. controls (Button, Toggle,
//           Slider)  4. selection  5. queries on screen  6. links in rich text
//
// Layout. Screens are authored for a 1080 × 1920 portrait reference. A screen-space canvas
// covers the whole screen and scales the reference by min(width / 1080, height / 1920): on a
// phone taller than 9:16 it follows the width, on a wider screen (a tablet, a desktop window)
// the height, so the reference picture always fits and nothing authored falls off the edge;
// elements anchored to an edge or a corner stay there. Sizes and positions in RectTransform
// are reference pixels; the screen positions the queries return are screen pixels with the
// origin at the bottom-left, as the pointer reports them.
//
// An element's rectangle: its anchors mark a part of the parent's rectangle (both anchors the
// same = a point); `sizeDelta` is added to that part's size; the pivot sits at the anchors'
// point (taken at the pivot's fraction) plus `anchoredPosition`. The anchored position is the
// object's local position (x, y), so moving a UI object with a local-move tween moves it on the
// screen. The object's local scale and its rotation about Z turn and scale the element (and its
// children) about its pivot. An object without a RectTransform under a canvas fills its parent.
//
// Drawing order: canvases by sortOrder (then in the order they were created), and within a
// canvas parents before children, siblings in order: what is drawn later is on top and gets
// the pointer first. A world-space canvas lies in its object's XY plane and measures its
// rectangle in the object's own units; it is drawn in the scene and takes no pointer.
//
// Pointer. At the pointer-events stage of a frame (before colliders hear the pointer) the
// topmost raycast-target graphic under the pointer takes a press. A Button clicks when the
// press and the release land on it (or on elements inside it); a press that ends elsewhere
// clicks nothing, and a button that is not interactable never clicks. A Toggle flips the same
// way. The raw pointer state still reports every press to components that poll it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/snapshot.h"
#include "platform/tween.h"

namespace eng {

inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;

// ---------------------------------------------------------------------------------------------
// 1. Canvases and layout

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a piece of interface. Disabling the component hides everything under it (the
// price screen is enabled when the customer arrives).
class Canvas : public Component {
 public:
  Canvas();
  static void Describe(TypeBuilder<Canvas>& t);

  int sortOrder = 0;
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;

  // Creation order, which breaks sortOrder ties.
  uint64_t sequence() const { return sequence_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t sequence_ = 0;
};

class RectTransform : public Component {
 public:
  RectTransform();
  static void Describe(TypeBuilder<RectTransform>& t);

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  // The object's local position (x, y).
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
};

// ---------------------------------------------------------------------------------------------
// 2. Graphics: what is drawn, and what takes the pointer.

class Graphic : public Component, public ColorTarget {
 public:
  Graphic();
  Color color = Color::White();
  // Takes the pointer (and so blocks it from what lies below, colliders included).
  bool raycastTarget = true;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Graphic {
 public:
  static void Describe(TypeBuilder<Image>& t);

  std::string sprite;  // a picture by name; "" = a plain rounded panel
  FillMethod fillMethod = FillMethod::None;
  // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 bottom, 1 top.
  // Radial: where the fill starts, 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // A picture of the scene to show instead of the sprite (platform/snapshot.h); set by code.
  std::shared_ptr<const CameraSnapshot> snapshot;

  // Kept within 0..1 (the progress circle reads exactly 1 when full).
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v);

 private:
  float fillAmount_ = 1.0f;
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// Texts let the pointer through unless told otherwise (a caption over the scene must not eat
// the touches meant for the tool below; a button's caption sits on the button's own image).
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  static void Describe(TypeBuilder<Text>& t);

  std::string text;
  float fontSize = 48;  // reference pixels
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
};

// ---------------------------------------------------------------------------------------------
// 3. Controls

class Selectable : public Component {
 public:
  Selectable();
  bool interactable = true;
  // Interactable, enabled and on an active object: it can be clicked.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  // The pointer went down on it and is still held.
  bool pressed() const { return pressed_; }

 private:
  friend class UiModule;
  bool pressed_ = false;
};

using ListenerId = uint64_t;

class Button : public Selectable {
 public:
  static void Describe(TypeBuilder<Button>& t);

  // Handlers bound in the scene ("TapToStartScript.Empezar"), called in order on a click.
  std::vector<HandlerCall> onClick;

  // Code that wants the click too; called after the scene's handlers, in the order added.
  ListenerId AddListener(std::function<void()> fn);
  void RemoveListener(ListenerId id);
  void RemoveAllListeners() { listeners_.clear(); }

  // What a click does (the pointer calls this; so may a test). Nothing when not interactable.
  void Click();

 private:
  std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
};

// A handler bound to a toggle's value change: with no "args" in the scene, the handler gets
// the new value (a handler with one bool argument); with "args" it gets those.
struct ToggleHandler {
  HandlerCall call;
  bool passValue = false;
};
template <>
struct FieldCodec<ToggleHandler> {
  static const char* Name() { return FieldCodec<HandlerCall>::Name(); }
  static void Decode(const Json& j, ToggleHandler& out, LoadContext& ctx);
};

class Toggle : public Selectable {
 public:
  static void Describe(TypeBuilder<Toggle>& t);

  std::vector<ToggleHandler> onValueChanged;

  bool isOn() const { return isOn_; }
  // Changes the value and, when it did change, tells the handlers and listeners.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  ListenerId AddListener(std::function<void(bool)> fn);
  void RemoveListener(ListenerId id);
  void RemoveAllListeners() { listeners_.clear(); }

  // A click flips the value (when interactable).
  void Click();

 private:
  friend struct ToggleContent;
  bool isOn_ = false;
  std::vector<std::pair<ListenerId, std::function<void(bool)>>> listeners_;
};

// A bar that shows a value between min and max (0..100 unless set), by stretching its fill
// rectangle from the left. The game's sliders are displays: the pointer does not drag them.
class Slider : public Component {
 public:
  Slider();
  static void Describe(TypeBuilder<Slider>& t);

  float minValue = 0;
  float maxValue = 100;
  bool wholeNumbers = false;
  // The fill's rectangle: its right anchor follows the value.
  Ref<RectTransform> fillRect;

  float value() const { return value_; }
  // Kept within min..max (rounded when wholeNumbers).
  void SetValue(float v);
  // 0..1 along the bar (0 when min equals max).
  float normalizedValue() const;
  // Moves the fill to the value (setting the value does this; so does the layout).
  void ApplyFill();

 protected:
  void Awake() override { SetValue(value_); }
  void OnEnable() override { ApplyFill(); }

 private:
  float value_ = 0;
};

// ---------------------------------------------------------------------------------------------
// 4. Selection: a press on a control selects it (a press elsewhere clears the selection), so a
// button's click handler can ask which object was pressed.

struct EventSystem {
  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* g);
};

// ---------------------------------------------------------------------------------------------
// 5. Queries on screen (screen pixels, origin bottom-left), for the pointer, the scenario
// runner and the built-in player. They lay the interface out as it stands right now.

struct ScreenRect {
  Vec2 min{0, 0}, max{0, 0};
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

// The scale from reference pixels to screen pixels for the current screen.
float UiScaleFactor();
float UiScaleFactor(int screenWidth, int screenHeight);
// The box around a shown screen-space element; false when it is not shown (inactive, under a
// disabled canvas, not under a canvas at all, or on a world-space canvas).
bool ScreenRectOf(GameObject* element, ScreenRect& out);
// The centre of that box, or (-1, -1) when the element is not shown.
Vec2 ScreenCenterOf(GameObject* element);
// The topmost raycast-target graphic's object under a screen point, or nullptr.
GameObject* UiRaycast(Vec2 screen);
// A raycast-target graphic lies under the point (colliders below it do not get the press).
bool UiBlocksPointer(Vec2 screen);
// Moves an element so its pivot lands on a screen point (a bubble that follows a 3D object).
void SetScreenPosition(GameObject* element, Vec2 screen);

// ---------------------------------------------------------------------------------------------
// 6. Links in rich text. A Text may mark links as <link="id">shown words</link>; the tags are
// not drawn. Tags other than link are drawn as they are written.

struct TextLink {
  std::string id;
  int begin = 0, end = 0;  // byte range of the shown words in RichTextPlain's text
};
// The text as drawn (the link tags taken out).
std::string RichTextPlain(std::string_view rich);
// The links of a rich text, in order. An unclosed link runs to the end of the text.
std::vector<TextLink> RichTextLinks(std::string_view rich);
// The byte index, in the drawn text, of the character of a shown screen-space Text under a
// screen point, or -1 (not shown, not over a character).
int TextCharacterAt(Text* text, Vec2 screen);

}  // namespace eng
