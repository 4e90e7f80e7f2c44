// Delivery of trigger and pointer messages to the components of an object.
//
// Component's message hooks are protected so game code cannot call them on another component;
// engine services reach them through this accessor, which names them from a derived class.
#pragma once

#include <vector>

#include "platform/object.h"

namespace eng::detail {

class ComponentMessages : private Component {
 public:
  using TriggerHook = void (Component::*)(Collider&);
  using PointerHook = void (Component::*)();
  static TriggerHook TriggerEnter() { return &ComponentMessages::OnTriggerEnter; }
  static TriggerHook TriggerExit() { return &ComponentMessages::OnTriggerExit; }
  static PointerHook PointerDown() { return &ComponentMessages::OnPointerDown; }
  static PointerHook PointerDrag() { return &ComponentMessages::OnPointerDrag; }
  static PointerHook PointerUp() { return &ComponentMessages::OnPointerUp; }

  // Calls the hook on every component of `obj` that is active and enabled, in the order they
  // were added. The list is taken first: a handler may add, switch off or destroy components.
  template <class Hook, class... A>
  static void Send(GameObject& obj, Hook hook, A&... args) {
    std::vector<Ref<Component>> targets;
    targets.reserve(obj.components().size());
    for (const auto& c : obj.components())
      if (c->isActiveAndEnabled() && !c->destroying()) targets.emplace_back(c.get());
    for (auto& c : targets)
      if (c && c->isActiveAndEnabled()) (c.get()->*hook)(args...);
  }
};

}  // namespace eng::detail
