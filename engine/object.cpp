/*
 * Ties objects and components to the world that holds them. Attach gives a component its owner,
 * and the component's other methods reach the world through that owner. Switching on or off and
 * timed calls are passed on to the world; without one, a switch only sets the object's or
 * component's own flag, and timed calls do nothing.
 */
#include <algorithm>

#include "engine/world.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace eng {

// ---- GameObject

GameObject::GameObject(World* world, std::string n) : name(std::move(n)), world_(world), transform_(this) {}

GameObject::~GameObject() {
  // Components go first (their destructors may still look at the object).
  components_.clear();
}

void GameObject::SetActive(bool on) {
  if (world_) world_->OnSetActive(this, on);
  else activeSelf_ = on;
}

// The raw pointer is taken before the move empties `c`. Owner and list entry are set before the
// world is told, so OnComponentAttached finds the component in place.
Component* GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  if (raw->hearsContacts()) detail::contactHearersAttached.fetch_add(1, std::memory_order_relaxed);
  detail::bodyLinksChanged.fetch_add(1, std::memory_order_relaxed);
  components_.push_back(std::move(c));
  if (world_) world_->OnComponentAttached(this, raw);
  return raw;
}

void GameObject::WalkTree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
  if (!includeInactive && !activeInHierarchy_) return;
  // Parents are visited before children. A false from `visit` skips what lies below this object,
  // but its siblings are still walked.
  if (!visit(*this)) return;
  for (Transform* c : transform_.children())
    c->gameObject()->WalkTree(includeInactive, visit);
}

// ---- Component

Component::~Component() = default;

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string none;
  return owner_ ? owner_->name : none;
}

void Component::SetEnabled(bool on) {
  if (owner_ && owner_->world()) owner_->world()->OnSetEnabled(this, on);
  else enabled_ = on;
}

std::string_view Component::TypeName() const {
  // typeid of *this gives the derived class, which is what the registry is searched by; an
  // unregistered class gives an empty name.
  const ComponentType* t = Registry::Get().FindByType(typeid(*this));
  return t ? std::string_view(t->name) : std::string_view();
}

void Component::Invoke(std::string_view handler, float seconds) {
  World* w = owner_ ? owner_->world() : nullptr;
  if (!w) return;
  const ComponentType* t = Registry::Get().FindByType(typeid(*this));
  // Looked up now, not when the call falls due, so a wrong name is logged at once and nothing is
  // queued.
  const ComponentType::Handler* h = t ? t->FindHandler(handler) : nullptr;
  if (!h) {
    Logf("Invoke: {} has no handler \"{}\"", t ? t->name : std::string("(unregistered)"), handler);
    return;
  }
  Component* self = this;
  w->AddInvoke(this, t, std::string(handler), w->time() + seconds, [self, h] { h->call(*self, {}); });
}

void Component::InvokeFn(float seconds, std::function<void()> fn, std::string_view label) {
  World* w = owner_ ? owner_->world() : nullptr;
  if (!w) return;
  // No component type goes along here; the label takes the place of the handler name.
  w->AddInvoke(this, nullptr, std::string(label), w->time() + seconds, std::move(fn));
}

void Component::CancelInvoke() {
  if (owner_ && owner_->world()) owner_->world()->CancelInvokes(this, {}, true);
}
void Component::CancelInvoke(std::string_view handler) {
  if (owner_ && owner_->world()) owner_->world()->CancelInvokes(this, handler, false);
}
bool Component::IsInvoking(std::string_view handler) const {
  return owner_ && owner_->world() && owner_->world()->HasInvoke(this, handler);
}

}  // namespace eng
