// Small pieces the physics and camera tests share: the shared test world, and a probe
// component that writes down the contacts and pointer events its object hears.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/physics.h"
#include "tests/support/test_world.h"

namespace physics_test {

// "enter:Other", "exit:Other", "down", "drag", "up" in the order heard.
struct Probe : eng::Component {
  std::vector<std::string> heard;
  std::function<void(eng::Collider&)> onEnter;
  std::function<void(const std::string&)> onExit;  // hears exits even as the probe goes
  void OnTriggerEnter(eng::Collider& other) override {
    heard.push_back("enter:" + other.gameObject()->name);
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(eng::Collider& other) override {
    heard.push_back("exit:" + other.gameObject()->name);
    if (onExit) onExit(heard.back());
  }
  void OnPointerDown() override { heard.push_back("down"); }
  void OnPointerDrag() override { heard.push_back("drag"); }
  void OnPointerUp() override { heard.push_back("up"); }
  std::vector<std::string> Take() { return std::exchange(heard, {}); }
};

class WorldFixture : public test_support::MundoDePrueba {
 public:
  template <class C>
  C* Make(const std::string& name, eng::Vec3 pos, bool trigger = false, Probe** probe = nullptr) {
    eng::GameObject* g = world.CreateObject(name);
    g->transform()->SetPosition(pos);
    C* c = g->AddComponent<C>();
    c->isTrigger = trigger;
    if (probe) *probe = g->AddComponent<Probe>();
    return c;
  }

  eng::World& world = w;
};

}  // namespace physics_test
