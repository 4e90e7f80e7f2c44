// The UI components themselves: canvases, rectangles, images, texts, buttons, toggles and
// sliders, with their scene fields.
#include <algorithm>
#include <cmath>

#include "engine/ui/ui_module.h"
#include "platform/log.h"

namespace eng {

namespace {
// Gives the UI components their behaviour and reads their fields from scene data. An enabled
// canvas puts itself on the list of its world's UiModule and leaves it when disabled; the module
// lays out from that list. Controls keep their own state and call two groups in turn, first the
// handlers written in the scene, then the functions added by code. The Describe functions tie
// scene names to members, with custom decoders where a value has to go through a setter or be
// looked up by name. The registry filled at the end is also where a toggle's handler is looked up
// while decoding.
UiModule* ModuleOf(const Component& c) {
  GameObject* g = c.gameObject();
  return g && g->world() ? g->world()->GetModule<UiModule>() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Canvas, RectTransform, graphics

Canvas::Canvas() { SetReceivesFrameCalls(false); }

void Canvas::OnEnable() {
  if (UiModule* m = ModuleOf(*this)) {
    // Zero means no number yet. It is taken once, so a canvas that is disabled and enabled again
    // keeps its place among canvases of equal sort order.
    if (sequence_ == 0) sequence_ = m->NextCanvasSequence();
    m->Add(this);
  }
}

void Canvas::OnDisable() {
  if (UiModule* m = ModuleOf(*this)) m->Remove(this);
}

RectTransform::RectTransform() { SetReceivesFrameCalls(false); }

// The anchored position has no storage of its own: it is the x and y of the transform's local
// position, so moving the transform moves it too. Without an object it reads as zero.
Vec2 RectTransform::anchoredPosition() const {
  if (!gameObject()) return Vec2(0);
  const Vec3 p = transform()->localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  if (!gameObject()) return;
  // The z is read back and kept, since only x and y belong to the anchored position.
  const Vec3 lp = transform()->localPosition();
  transform()->SetLocalPosition(Vec3(p.x, p.y, lp.z));
}

Graphic::Graphic() { SetReceivesFrameCalls(false); }

// NaN is caught before the clamp because comparisons with it are false, so a clamp cannot be
// relied on to bring it into range.
void Image::SetFillAmount(float v) { fillAmount_ = std::isnan(v) ? 0.0f : Clamp01(v); }

// ---------------------------------------------------------------------------------------------
// Controls

Selectable::Selectable() { SetReceivesFrameCalls(false); }

namespace {
// One counter serves buttons and toggles alike. It is raised before use, so the first id is 1.
ListenerId g_nextListener = 0;
}

ListenerId Button::AddListener(std::function<void()> fn) {
  const ListenerId id = ++g_nextListener;
  listeners_.emplace_back(id, std::move(fn));
  return id;
}

void Button::RemoveListener(ListenerId id) {
  // An id that is not in the list removes nothing.
  std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void Button::Click() {
  if (!IsInteractable()) return;
  // A handler may destroy the button or change its listeners: work on copies.
  const std::vector<HandlerCall> calls = onClick;
  const auto listeners = listeners_;
  // Because the loops run over copies, a listener removed by an earlier handler of the same click
  // is still called this once, and one added meanwhile waits for the next click.
  for (const HandlerCall& c : calls) c.Invoke();
  for (const auto& l : listeners)
    if (l.second) l.second();
}

ListenerId Toggle::AddListener(std::function<void(bool)> fn) {
  const ListenerId id = ++g_nextListener;
  listeners_.emplace_back(id, std::move(fn));
  return id;
}

void Toggle::RemoveListener(ListenerId id) {
  std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

// The new state is stored before anyone is told, so a handler that reads it sees the new value,
// and one that sets the same value again returns at once. A handler that sets the opposite value
// runs a whole inner round first; the rest of the outer round then still hears the older value.
void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  const std::vector<ToggleHandler> handlers = onValueChanged;
  const auto listeners = listeners_;
  for (const ToggleHandler& h : handlers) {
    if (h.passValue) {
      // The value goes into a copy of the call, so the handler as decoded stays unchanged.
      HandlerCall c = h.call;
      c.args = {Value(on)};
      c.Invoke();
    } else {
      h.call.Invoke();
    }
  }
  for (const auto& l : listeners)
    if (l.second) l.second(on);
}

void Toggle::Click() {
  // Only a click asks whether the toggle is interactable; code may call SetIsOn at any time.
  if (IsInteractable()) SetIsOn(!isOn_);
}

Slider::Slider() { SetReceivesFrameCalls(false); }

void Slider::SetValue(float v) {
  // The limits may be given in either order, while std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // std::clamp would let NaN through, so it becomes the lower limit.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  value_ = v;
  ApplyFill();
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero. A reversed range works as it stands: from 10 to 0, the
  // value 7.5 gives -2.5 / -10 = 0.25. The clamp covers a value read from a scene, which may lie
  // outside the limits.
  if (maxValue == minValue) return 0.0f;
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

// Shows the value by moving anchors, so the bar follows its parent's width: 3 in a range of 0 to 4
// puts the right anchor at 0.75. The vertical anchors are left alone, and with no fill rectangle
// nothing happens.
void Slider::ApplyFill() {
  if (RectTransform* r = fillRect.get()) {
    r->anchorMin.x = 0.0f;
    r->anchorMax.x = normalizedValue();
  }
}

// ---------------------------------------------------------------------------------------------
// Scene fields

void FieldCodec<ToggleHandler>::Decode(const Json& j, ToggleHandler& out, LoadContext& ctx) {
  out.passValue = false;
  // Only a call written without "args" is looked at here; written arguments are decoded as they
  // stand and the toggle's value is not passed.
  if (j.is_object() && !j.contains("args") && j.contains("call") && j["call"].is_string()) {
    // "SwitchToggle.OnSwitch" with no arguments written: it gets the toggle's new value.
    const std::string call = j["call"].get<std::string>();
    const size_t dot = call.find('.');
    // The name splits at its first dot into component type and handler. With no dot, or a type or
    // handler that is not found, the plain decoding below takes over.
    const ComponentType* t = dot == std::string::npos ? nullptr : Registry::Get().Find(call.substr(0, dot));
    const ComponentType::Handler* h = t ? t->FindHandler(call.substr(dot + 1)) : nullptr;
    if (h && h->arity == 1) {
      Json withValue = j;
      // The handler takes one argument, so a placeholder is put in for decoding; SetIsOn replaces
      // it with the new value on each call.
      withValue["args"] = Json::array({false});
      FieldCodec<HandlerCall>::Decode(withValue, out.call, ctx);
      out.passValue = true;
      return;
    }
  }
  FieldCodec<HandlerCall>::Decode(j, out.call, ctx);
}

namespace {

template <class E>
struct NamedValue {
  const char* name;
  E value;
};

// Matches the name exactly, case included. The list of names is built from the same table, so the
// error text follows when an entry is added.
template <class E, size_t N>
E DecodeNamed(const Json& j, LoadContext& ctx, const NamedValue<E> (&table)[N]) {
  std::string list;
  for (auto& e : table) list += (list.empty() ? "" : ", ") + std::string(e.name);
  if (j.is_string())
    for (auto& e : table)
      if (j.get<std::string>() == e.name) return e.value;
  // No value is returned after this, so Fail must not come back.
  ctx.Fail("one of: " + list);
}

// Two names lead to the same radial fill, so scenes may use either.
constexpr NamedValue<FillMethod> kFillMethods[] = {
    {"None", FillMethod::None}, {"Horizontal", FillMethod::Horizontal},
    {"Vertical", FillMethod::Vertical}, {"Radial", FillMethod::Radial}, {"Radial360", FillMethod::Radial}};
constexpr NamedValue<TextAnchor> kAnchors[] = {
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};
constexpr NamedValue<CanvasRenderMode> kRenderModes[] = {
    {"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay}, {"WorldSpace", CanvasRenderMode::WorldSpace}};

}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("sortOrder", &Canvas::sortOrder)
      .CustomField("renderMode", "\"ScreenSpaceOverlay\" or \"WorldSpace\"",
                   [](Canvas& c, const Json& j, LoadContext& ctx) { c.renderMode = DecodeNamed(j, ctx, kRenderModes); });
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("pivot", &RectTransform::pivot)
      .CustomField("anchoredPosition", FieldCodec<Vec2>::Name(),
                   [](RectTransform& r, const Json& j, LoadContext& ctx) {
                     Vec2 p;
                     FieldCodec<Vec2>::Decode(j, p, ctx);
                     // Goes through the setter because the value lives in the transform; the
                     // component must already be on its object, or the position is dropped.
                     r.SetAnchoredPosition(p);
                   });
}

void Image::Describe(TypeBuilder<Image>& t) {
  t.Field("color", &Image::color)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("sprite", &Image::sprite)
      .CustomField("fillMethod", "one of: None, Horizontal, Vertical, Radial",
                   [](Image& i, const Json& j, LoadContext& ctx) { i.fillMethod = DecodeNamed(j, ctx, kFillMethods); })
      .CustomField("fillAmount", FieldCodec<float>::Name(),
                   [](Image& i, const Json& j, LoadContext& ctx) {
                     float v = 1;
                     FieldCodec<float>::Decode(j, v, ctx);
                     // The setter brings scene values into range: 1.7 becomes 1.
                     i.SetFillAmount(v);
                   })
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect);
}

void Text::Describe(TypeBuilder<Text>& t) {
  t.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("raycastTarget", &Text::raycastTarget)
      .Field("bold", &Text::bold)
      .CustomField("alignment", "a text anchor such as MiddleCenter or UpperLeft",
                   [](Text& x, const Json& j, LoadContext& ctx) { x.alignment = DecodeNamed(j, ctx, kAnchors); });
}

void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
}

void Toggle::Describe(TypeBuilder<Toggle>& t) {
  t.Field("interactable", &Toggle::interactable)
      .CustomField("isOn", FieldCodec<bool>::Name(),
                   [](Toggle& x, const Json& j, LoadContext& ctx) {
                     bool on = false;
                     FieldCodec<bool>::Decode(j, on, ctx);
                     // SetIsOn would call the handlers while the scene is still being read.
                     x.SetIsOnWithoutNotify(on);
                   })
      .Field("onValueChanged", &Toggle::onValueChanged);
}

void Slider::Describe(TypeBuilder<Slider>& t) {
  t.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("fillRect", &Slider::fillRect)
      // Kept as written until the slider is created, when min and max are known.
      .CustomField("value", FieldCodec<float>::Name(), [](Slider& s, const Json& j, LoadContext& ctx) {
        // SetValue would clamp against whatever limits are set at that moment: 50 read before a
        // maxValue of 100 could be cut to the earlier maximum.
        FieldCodec<float>::Decode(j, s.value_, ctx);
      });
}

// Has to run before a scene that names these types is loaded, and before a toggle handler that
// refers to one of them is decoded.
void RegisterUiComponents() {
  Registry& r = Registry::Get();
  r.Add<Canvas>("Canvas");
  r.Add<RectTransform>("RectTransform");
  r.Add<Image>("Image");
  r.Add<Text>("Text");
  r.Add<Button>("Button");
  r.Add<Toggle>("Toggle");
  r.Add<Slider>("Slider");
}

}  // namespace eng
