// The tween calls the game makes (platform/tween.h), forwarded to the runner of the target's
// world.
#include "engine/tween/tween_runner.h"
#include "platform/log.h"

namespace eng {
namespace {

// An object without a world falls back to the current one, and a null object asks for the current
// one outright. The result may be null, so callers test it.
TweenRunner* RunnerFor(GameObject* obj) {
  World* w = obj && obj->world() ? obj->world() : World::Current();
  TweenRunner* r = w ? w->GetModule<TweenRunner>() : nullptr;
  if (!r) {
    static bool warned = false;
    if (!warned) {
      warned = true;
      Log("Tween: this world has no tween runner (InstallEngineModules adds it); tweens do nothing");
    }
  }
  return r;
}

TweenHandle StartOn(GameObject* obj, TweenRunner::Setup setup) {
  if (!obj || obj->destroyed()) return {};
  TweenRunner* r = RunnerFor(obj);
  if (!r) return {};
  setup.target = obj;
  return r->Start(setup);
}

// The start value is left unset: the runner reads it from the target in Begin, on the first step
// after any delay, so a tween sets off from where its object is by then.
TweenRunner::Setup MakeSetup(TweenRunner::Kind kind, Vec4 to, float seconds, int component = 0) {
  TweenRunner::Setup s;
  s.kind = kind;
  s.to = to;
  s.seconds = seconds;
  s.component = component;
  return s;
}

// The goal sits in x whichever axis is meant, and the component picks the axis: MoveY to 3 gives
// to = (3, 0, 0, 0) with component 1.
TweenHandle Axis(GameObject* obj, TweenRunner::Kind kind, int component, float to, float seconds) {
  return StartOn(obj, MakeSetup(kind, Vec4(to, 0, 0, 0), seconds, component));
}

}  // namespace

// ---- the handle

TweenHandle& TweenHandle::Delay(float seconds) {
  // FromHandle looks the runner up by serial and gives null once it is gone, so a stale handle
  // does nothing here and can still be chained. The runner ignores a delay set after the tween has
  // begun.
  if (auto* r = TweenRunner::FromHandle(*this)) r->SetDelay(*this, seconds);
  return *this;
}
TweenHandle& TweenHandle::Ease(eng::Ease ease) {
  if (auto* r = TweenRunner::FromHandle(*this)) r->SetEase(*this, ease);
  return *this;
}
TweenHandle& TweenHandle::PingPong(int trips) {
  // Counts there-and-back trips, so 3 becomes six legs in the runner. Anything below 1 is raised
  // to 1 because the runner takes a negative count as forever.
  if (auto* r = TweenRunner::FromHandle(*this)) r->SetPingPong(*this, trips < 1 ? 1 : trips);
  return *this;
}
TweenHandle& TweenHandle::PingPongForever() {
  if (auto* r = TweenRunner::FromHandle(*this)) r->SetPingPong(*this, -1);
  return *this;
}
TweenHandle& TweenHandle::Loop(int cycles) {
  if (auto* r = TweenRunner::FromHandle(*this)) r->SetLoop(*this, cycles < 1 ? 1 : cycles);
  return *this;
}
TweenHandle& TweenHandle::LoopForever() {
  if (auto* r = TweenRunner::FromHandle(*this)) r->SetLoop(*this, -1);
  return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> fn) {
  // The callback gets the eased progress, or the current number for a Value tween, after the
  // target has been written.
  if (auto* r = TweenRunner::FromHandle(*this)) r->SetOnUpdate(*this, std::move(fn));
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  // Runs only when the tween finishes by itself; cancelling it or losing its target or owner drops
  // it silently.
  if (auto* r = TweenRunner::FromHandle(*this)) r->SetOnComplete(*this, std::move(fn));
  return *this;
}
TweenHandle& TweenHandle::Owner(Component* owner) {
  if (!owner) return *this;
  // The life token ends the tween when the component dies, and the object lets a scene unload end
  // it as well.
  if (auto* r = TweenRunner::FromHandle(*this)) r->SetOwner(*this, owner->life(), owner->gameObject());
  return *this;
}
TweenHandle& TweenHandle::Owner(GameObject* owner) {
  if (!owner) return *this;
  if (auto* r = TweenRunner::FromHandle(*this)) r->SetOwner(*this, owner->life(), owner);
  return *this;
}
bool TweenHandle::IsRunning() const {
  auto* r = TweenRunner::FromHandle(*this);
  return r && r->IsRunning(*this);
}
void TweenHandle::Cancel() {
  if (auto* r = TweenRunner::FromHandle(*this)) r->Cancel(*this);
}

// ---- starting tweens

using Kind = TweenRunner::Kind;

TweenHandle Tween::Move(GameObject* obj, Vec3 to, float seconds) {
  return StartOn(obj, MakeSetup(Kind::Move, Vec4(to, 0), seconds));
}
TweenHandle Tween::MoveX(GameObject* obj, float to, float s) { return Axis(obj, Kind::MoveAxis, 0, to, s); }
TweenHandle Tween::MoveY(GameObject* obj, float to, float s) { return Axis(obj, Kind::MoveAxis, 1, to, s); }
TweenHandle Tween::MoveZ(GameObject* obj, float to, float s) { return Axis(obj, Kind::MoveAxis, 2, to, s); }
TweenHandle Tween::MoveLocal(GameObject* obj, Vec3 to, float seconds) {
  return StartOn(obj, MakeSetup(Kind::MoveLocal, Vec4(to, 0), seconds));
}
TweenHandle Tween::MoveLocalX(GameObject* obj, float to, float s) {
  return Axis(obj, Kind::MoveLocalAxis, 0, to, s);
}
TweenHandle Tween::MoveLocalY(GameObject* obj, float to, float s) {
  return Axis(obj, Kind::MoveLocalAxis, 1, to, s);
}
TweenHandle Tween::MoveLocalZ(GameObject* obj, float to, float s) {
  return Axis(obj, Kind::MoveLocalAxis, 2, to, s);
}
// The angles become one rotation and the blend takes the shorter way round: from 0 to 270 degrees
// about one axis turns 90 backwards.
TweenHandle Tween::RotateLocal(GameObject* obj, Vec3 eulerDegrees, float seconds) {
  return StartOn(obj, MakeSetup(Kind::RotateLocal, Vec4(eulerDegrees, 0), seconds));
}
TweenHandle Tween::RotateY(GameObject* obj, float degrees, float seconds) {
  return StartOn(obj, MakeSetup(Kind::RotateY, Vec4(degrees, 0, 0, 0), seconds));
}
// The angle itself grows here, so 720 degrees makes two full turns, relative to the rotation at
// the start.
TweenHandle Tween::RotateAroundLocal(GameObject* obj, Vec3 localAxis, float degrees, float seconds) {
  auto setup = MakeSetup(Kind::RotateAroundLocal, Vec4(degrees, 0, 0, 0), seconds);
  setup.axis = localAxis;
  return StartOn(obj, setup);
}
TweenHandle Tween::Scale(GameObject* obj, Vec3 to, float seconds) {
  return StartOn(obj, MakeSetup(Kind::Scale, Vec4(to, 0), seconds));
}
TweenHandle Tween::Scale(GameObject* obj, float uniform, float seconds) {
  return Scale(obj, Vec3(uniform), seconds);
}
TweenHandle Tween::Color(Component* target, eng::Color to, float seconds) {
  if (!target || target->destroying()) return {};
  auto setup = MakeSetup(Kind::Color, Vec4(to.r, to.g, to.b, to.a), seconds);
  setup.colorComponent = target;
  // Null when the component has no colour; the runner then logs once and only keeps time.
  setup.color = dynamic_cast<ColorTarget*>(target);
  return StartOn(target->gameObject(), setup);
}
TweenHandle Tween::Color(GameObject* obj, eng::Color to, float seconds) {
  if (!obj) return {};
  for (auto& c : obj->components())
    if (!c->destroying() && dynamic_cast<ColorTarget*>(c.get())) return Color(c.get(), to, seconds);
  // Nothing with a colour: the tween still keeps its time and callbacks.
  return StartOn(obj, MakeSetup(Kind::Color, Vec4(to.r, to.g, to.b, to.a), seconds));
}
TweenHandle Tween::Value(GameObject* owner, float from, float to, float seconds) {
  auto setup = MakeSetup(Kind::Value, Vec4(to, 0, 0, 0), seconds);
  // The one kind whose start is given here, as there is nothing on the object to read it from.
  setup.from = Vec4(from, 0, 0, 0);
  return StartOn(owner, setup);
}

// ---- cancelling

void Tween::Cancel(GameObject* obj) {
  if (!obj) return;
  if (auto* r = RunnerFor(obj)) r->Cancel(obj);
}
void Tween::CancelAll() {
  // Reaches the current world's runner only.
  if (auto* r = RunnerFor(nullptr)) r->CancelAll();
}
bool Tween::IsTweening(GameObject* obj) {
  if (!obj) return false;
  auto* r = RunnerFor(obj);
  return r && r->IsTweening(obj);
}
int Tween::RunningCount() {
  auto* r = RunnerFor(nullptr);
  return r ? r->RunningCount() : 0;
}

}  // namespace eng
