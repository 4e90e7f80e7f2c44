// Tweens: moves, rotations, scales, colours and plain values animated over game time.
//
// Sections: 1. eases  2. colour targets  3. the tween handle  4. starting and cancelling tweens
//
//   eng::Tween::Scale(boton, eng::Vec3(1.2f), 0.3f).Ease(eng::Ease::OutBack).Delay(0.2f);
//   eng::Tween::Value(gameObject(), 0, 100, 1.f).OnUpdate([this](float v) { Mostrar(v); });
//
// Inside a component, start tweens through Tweens(): the component owns them, so its
// callbacks never outlive it:
//   Tweens().MoveLocalZ(gameObject(), 0.f, 2.f).OnComplete([this] { Llegar(); });
//
// How a tween runs (at the tweens stage of the frame, after Update and the timed sequences):
//  - A tween is configured right after it is created (Delay, Ease, loops, callbacks) and first
//    runs at the next tweens stage. It counts game time from the moment it was created, so a
//    tween created during Update does not use up the frame it was created in.
//  - It takes its start value when it starts, that is after its delay: something that moves
//    the object during the delay moves the start too.
//  - Each step consumes the frame's delta; time a leg does not use goes on to the next leg
//    (the way back of a ping-pong, the next cycle of a loop), so a long frame lands where many
//    short ones would.
//  - The last step writes exactly the end value (the target, or the start for a ping-pong);
//    a value tween's last update passes exactly that number.
//  - A tween with zero duration jumps to its end at the step where it starts.
//  - Ping-pong: count = number of there-and-back trips (PingPong(1) goes to the target and
//    comes back once, taking twice the duration); the way back plays the ease mirrored in
//    time. The tween ends where it began.
//  - Loop: count = number of cycles in all; each cycle starts again from the start value (a
//    spin that restarts). The tween ends on its target. A count below 1 counts as 1.
//  - OnUpdate runs after every step of the tween once it has started, OnComplete once when
//    it has finished (never for a tween that loops forever, never for a cancelled one).
//  - Tweens keep running on inactive objects. A tween whose object (or colour component, or
//    owner) is destroyed is dropped silently, and so is every tween of a scene that unloads.
//  - Several tweens may drive the same property; they step in the order they were created, so
//    the newest one's value is what stays for the frame.
//  - Callbacks may start new tweens and cancel any tween, their own included. A tween started
//    through a component's Tweens() goes when that component does.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/math.h"
#include "platform/object.h"

namespace eng {

// ---------------------------------------------------------------------------------------------
// 1. Eases: maps the linear progress t in [0, 1] to the eased progress. Every ease is 0 at
// t = 0 and 1 at t = 1, except Shake, which is 0 at both ends (it swings to the target, to
// as far the other way, and back to the start).

enum class Ease {
  Linear,
  InQuad,     // the camera blender's ease-in
  OutQuad,    // the camera blender's ease-out
  InOutQuad,  // the camera blender's ease-in-out
  InSine,
  InBack,     // pulls back a little first
  OutBack,    // overshoots a little, then settles
  OutBounce,
  Shake,      // one swing each way: sin(2 pi t)
};

float Evaluate(Ease ease, float t);
// Names used in content ("Linear", "OutBack", "InOutQuad", ...); false for an unknown name.
bool EaseFromName(std::string_view name, Ease& out);
std::string_view EaseName(Ease ease);

// ---------------------------------------------------------------------------------------------
// 2. Colour targets: renderers and UI graphics implement this so colour tweens can drive them.

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color c) = 0;
};

// ---------------------------------------------------------------------------------------------
// 3. A handle names one tween. It is cheap to copy, and once the tween has finished or been
// cancelled it reads as not running and ignores every call.

class TweenHandle {
 public:
  TweenHandle() = default;

  TweenHandle& Delay(float seconds);
  TweenHandle& Ease(eng::Ease ease);
  TweenHandle& PingPong(int trips);
  TweenHandle& PingPongForever();
  TweenHandle& Loop(int cycles);
  TweenHandle& LoopForever();
  // For value tweens the current value; for the others the eased progress of the current leg.
  TweenHandle& OnUpdate(std::function<void(float)> fn);
  TweenHandle& OnComplete(std::function<void()> fn);
  // Ties the tween to another thing whose callbacks it runs: when that is destroyed, the tween
  // is dropped as well (its target alone is watched otherwise).
  TweenHandle& Owner(Component* owner);
  TweenHandle& Owner(GameObject* owner);

  bool IsRunning() const;
  void Cancel();

  explicit operator bool() const { return IsRunning(); }

 private:
  friend class TweenRunner;
  TweenHandle(uint32_t runner, uint32_t slot, uint32_t generation)
      : runner_(runner), slot_(slot), generation_(generation) {}
  uint32_t runner_ = 0;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// ---------------------------------------------------------------------------------------------
// 4. Starting and cancelling. A null target gives a handle that does nothing.

struct Tween {
  // World position.
  static TweenHandle Move(GameObject* obj, Vec3 to, float seconds);
  static TweenHandle MoveX(GameObject* obj, float to, float seconds);
  static TweenHandle MoveY(GameObject* obj, float to, float seconds);
  static TweenHandle MoveZ(GameObject* obj, float to, float seconds);
  // Local position; the one-axis forms leave the other two axes to whoever else moves them.
  static TweenHandle MoveLocal(GameObject* obj, Vec3 to, float seconds);
  static TweenHandle MoveLocalX(GameObject* obj, float to, float seconds);
  static TweenHandle MoveLocalY(GameObject* obj, float to, float seconds);
  static TweenHandle MoveLocalZ(GameObject* obj, float to, float seconds);
  // Local rotation to Euler angles in degrees, along the shortest way.
  static TweenHandle RotateLocal(GameObject* obj, Vec3 eulerDegrees, float seconds);
  // World heading: turns about the vertical axis to `degrees`, keeping pitch and roll.
  static TweenHandle RotateY(GameObject* obj, float degrees, float seconds);
  // Turns by `degrees` about an axis of the object's own frame, relative to where it was at
  // the start (a full 360 spin is a whole turn, not "no turn").
  static TweenHandle RotateAroundLocal(GameObject* obj, Vec3 localAxis, float degrees, float seconds);
  // Local scale.
  static TweenHandle Scale(GameObject* obj, Vec3 to, float seconds);
  static TweenHandle Scale(GameObject* obj, float uniform, float seconds);
  // Colour of a component that is a ColorTarget (a renderer, a UI graphic). A component that
  // has no colour still runs the tween's time and callbacks, and logs once.
  static TweenHandle Color(Component* target, eng::Color to, float seconds);
  // Colour of the first ColorTarget on the object.
  static TweenHandle Color(GameObject* obj, eng::Color to, float seconds);
  // A plain number from `from` to `to`, handed to OnUpdate; `owner` is what Cancel and
  // IsTweening know it by, and its destruction drops it.
  static TweenHandle Value(GameObject* owner, float from, float to, float seconds);

  // Cancels every tween on the object (none of their callbacks run).
  static void Cancel(GameObject* obj);
  static void Cancel(TweenHandle& handle) { handle.Cancel(); }
  // Cancels every running tween, in every object and scene.
  static void CancelAll();
  static bool IsTweening(GameObject* obj);
  static int RunningCount();
};

// ---------------------------------------------------------------------------------------------
// 5. Tweens owned by a component: the same starters, each tied to the component that started
// it (Component::Tweens()), so destroying the component drops them with their callbacks.

class TweenStarter {
 public:
  explicit TweenStarter(Component* owner) : owner_(owner) {}
  TweenHandle Move(GameObject* o, Vec3 to, float s) { return Tween::Move(o, to, s).Owner(owner_); }
  TweenHandle MoveX(GameObject* o, float to, float s) { return Tween::MoveX(o, to, s).Owner(owner_); }
  TweenHandle MoveY(GameObject* o, float to, float s) { return Tween::MoveY(o, to, s).Owner(owner_); }
  TweenHandle MoveZ(GameObject* o, float to, float s) { return Tween::MoveZ(o, to, s).Owner(owner_); }
  TweenHandle MoveLocal(GameObject* o, Vec3 to, float s) { return Tween::MoveLocal(o, to, s).Owner(owner_); }
  TweenHandle MoveLocalX(GameObject* o, float to, float s) { return Tween::MoveLocalX(o, to, s).Owner(owner_); }
  TweenHandle MoveLocalY(GameObject* o, float to, float s) { return Tween::MoveLocalY(o, to, s).Owner(owner_); }
  TweenHandle MoveLocalZ(GameObject* o, float to, float s) { return Tween::MoveLocalZ(o, to, s).Owner(owner_); }
  TweenHandle RotateLocal(GameObject* o, Vec3 euler, float s) { return Tween::RotateLocal(o, euler, s).Owner(owner_); }
  TweenHandle RotateY(GameObject* o, float deg, float s) { return Tween::RotateY(o, deg, s).Owner(owner_); }
  TweenHandle RotateAroundLocal(GameObject* o, Vec3 axis, float deg, float s) {
    return Tween::RotateAroundLocal(o, axis, deg, s).Owner(owner_);
  }
  TweenHandle Scale(GameObject* o, Vec3 to, float s) { return Tween::Scale(o, to, s).Owner(owner_); }
  TweenHandle Scale(GameObject* o, float uniform, float s) { return Tween::Scale(o, uniform, s).Owner(owner_); }
  TweenHandle Color(Component* target, eng::Color to, float s) { return Tween::Color(target, to, s).Owner(owner_); }
  TweenHandle Color(GameObject* o, eng::Color to, float s) { return Tween::Color(o, to, s).Owner(owner_); }
  // A plain number handed to OnUpdate; cancelled with Tween::Cancel(valueObject).
  TweenHandle Value(GameObject* valueObject, float from, float to, float s) {
    return Tween::Value(valueObject, from, to, s).Owner(owner_);
  }

 private:
  Component* owner_;
};

inline TweenStarter Component::Tweens() { return TweenStarter(this); }

}  // namespace eng
