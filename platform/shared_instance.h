// Shared single instances: a component that exists once and is reached through a static
// property of its class. A later copy follows one of three policies.
#pragma once

#include "platform/object.h"
#include "platform/scenes.h"

namespace eng {

enum class LaterCopy {
  DestroyItself,     // the later copy's object destroys itself at once
  StaysUnregistered, // the later copy lives on, unregistered, in its own scene
  RemovesComponent,  // the later copy removes its own component at once
};

// Holds the registered instance of T. Call Claim from the component's Awake; it returns true
// when this component is (now) the instance. Release from OnDestroy.
template <class T>
class SharedInstance {
 public:
  static T* Get() { return instance_.get(); }
  static bool Claim(T* self, LaterCopy policy, bool surviveLoads) {
    if (T* cur = instance_.get(); cur && cur != self) {
      if (policy == LaterCopy::DestroyItself) Destroy(self->gameObject());
      else if (policy == LaterCopy::RemovesComponent) Destroy(static_cast<Component*>(self));
      return false;
    }
    instance_ = self;
    if (surviveLoads) DontDestroyOnLoad(self->gameObject()->transform()->root()->gameObject());
    return true;
  }
  static void Release(T* self) {
    if (instance_.get() == self) instance_ = nullptr;
  }
  // For tests: forget the instance (a new process).
  static void Reset() { instance_ = nullptr; }

 private:
  static inline Ref<T> instance_;
};

}  // namespace eng
