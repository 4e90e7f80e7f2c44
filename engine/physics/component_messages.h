// Delivery of trigger and pointer messages to the components of an object.
//
// Component's message hooks are protected so game code cannot call them on another component;
// engine services reach them through this accessor, which names them from a derived class.
#pragma once

#include <type_traits>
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

  // The one component of `obj` that hears contacts (switched on or not), or null when it has
  // none or more than one.
  static Component* OnlyHearer(GameObject& obj) {
    Component* only = nullptr;
    for (const auto& c : obj.components()) {
      if (!c->hearsContacts()) continue;
      if (only) return nullptr;
      only = c.get();
    }
    return only;
  }
  // Calls a contact hook on `hearer` (OnlyHearer's) if it is active, enabled and staying.
  static void SendTo(Component& hearer, TriggerHook hook, Collider& other) {
    if (hearer.isActiveAndEnabled() && !hearer.destroying()) (static_cast<ComponentMessages&>(hearer).*hook)(other);
  }

  // Calls the hook on every component of `obj` that is active and enabled, in the order they
  // were added. The list is taken first: a handler may add, switch off or destroy components.
  // A contact skips the components whose trigger hooks do nothing (colliders, bodies). False
  // when no component of the object hears contacts at all, switched on or not (then nothing
  // was called).
  template <class Hook, class... A>
  static bool Send(GameObject& obj, Hook hook, A&... args) {
    constexpr bool contact = std::is_same_v<Hook, TriggerHook>;
    // Most objects that hear a contact have one component that takes part (a hair none, the
    // clipper its task): nothing can come between taking the list and calling it, so it needs
    // no safe copy of the list.
    Component* only = nullptr;
    size_t taking = 0;
    bool hearing = !contact;
    for (const auto& c : obj.components()) {
      if (contact && !c->hearsContacts()) continue;
      hearing = true;
      if (c->isActiveAndEnabled() && !c->destroying()) {
        only = c.get();
        if (++taking > 1) break;
      }
    }
    if (taking == 0) return hearing;
    if (taking == 1) {
      (only->*hook)(args...);
      return true;
    }
    // Objects carry a handful of components: keep the list on the stack when it fits.
    constexpr size_t kInline = 12;
    const size_t n = obj.components().size();
    Ref<Component> inlineTargets[kInline];
    std::vector<Ref<Component>> heapTargets;
    Ref<Component>* targets = inlineTargets;
    if (n > kInline) {
      heapTargets.resize(n);
      targets = heapTargets.data();
    }
    size_t count = 0;
    for (const auto& c : obj.components())
      if (c->isActiveAndEnabled() && !c->destroying() && (!contact || c->hearsContacts()))
        targets[count++] = Ref<Component>(c.get());
    for (size_t i = 0; i < count; ++i)
      if (Component* c = targets[i].get(); c && c->isActiveAndEnabled()) (c->*hook)(args...);
    return true;
  }
};

}  // namespace eng::detail
