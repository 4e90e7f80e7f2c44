// Animation: animation controllers with parameters and states, and blend-shape weights.
//
// An Animator holds named bool, int, float and trigger parameters and a list of states set in
// content. Each state stands for one clip (a walk, a stand, a dance) with a length in seconds
// and a loop flag; there are no keyframes: renderers pose the figure procedurally from
// `state()` and `normalizedTime()`. A state may drive blend-shape weights of a BlendShapes
// component on the same object over its clip (the face mask peeling off).
//
// Which state plays: after Update each frame, the first state in the list whose conditions all
// hold (a state without conditions always holds; put the default last). Entering a state
// restarts its clip and uses up the triggers its conditions named. Time advances by the frame's
// delta times `speed`; a looping clip wraps, a non-looping one holds its last pose.
// A disabled animator stands still; enabling it again starts over from the state its
// parameters choose, at time 0 (parameters keep their values).
//
// Scene fields:
//   "speed": 1.0,
//   "parameters": {"Quieto": false, "speed": 1.0, "vueltas": 0},      (initial values)
//   "states": [
//     {"name": "Bailar", "length": 2.0, "loop": true, "when": [{"param": "Bailar"}]},
//     {"name": "Quieto", "length": 1.0, "loop": true,
//      "when": [{"param": "Quieto", "op": "==", "value": true}]},
//     {"name": "Caminar", "length": 1.2, "loop": true},
//     {"name": "Pelar", "length": 1.5, "loop": false,
//      "blendShapes": [{"index": 0, "from": 0, "to": 100}]}
//   ]
// A condition {"param": P} alone means "P is true" (a bool) or "P is set" (a trigger);
// ops are ==, !=, >, <, >=, <= against a bool or number value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"

namespace eng {

template <class T>
class TypeBuilder;

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds
};

struct AnimatorCondition {
  enum class Op { Equal, NotEqual, Greater, Less, GreaterEqual, LessEqual };
  std::string param;
  Op op = Op::Equal;
  float value = 1.0f;  // a bool compares as 0 or 1
};

struct AnimatorBlendShapeTrack {
  int index = 0;
  float from = 0.0f;
  float to = 100.0f;
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;
  bool loop = true;
  std::vector<AnimatorCondition> when;
  std::vector<AnimatorBlendShapeTrack> blendShapes;
};

class Animator : public Component {
 public:
  enum class ParamType { Bool, Int, Float, Trigger };

  Animator() { SetReceivesFrameCalls(false); }  // the animation stage advances it

  static void Describe(TypeBuilder<Animator>& t);

  // Playback speed multiplier (0 freezes the clip where it is).
  float speed = 1.0f;
  std::vector<AnimatorState> states;

  void SetBool(std::string_view name, bool v);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int v);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // The playing state's name ("" when there are no states).
  const std::string& state() const;
  bool IsInState(std::string_view name) const { return state() == name; }
  // Progress through the current clip in [0, 1]: wraps for a loop, holds at 1 otherwise.
  float normalizedTime() const;
  // Seconds since the current state was entered (scaled by speed).
  float stateTime() const { return stateTime_; }

  // The clips of the controller, one per state, in order.
  std::vector<AnimationClip> clips() const;
  // Length of the named clip in seconds, 0 when there is none.
  float ClipLength(std::string_view name) const;

  // Re-chooses the state and advances the clip by dt seconds of game time (the engine calls
  // this every frame while the animator is enabled).
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    std::string name;
    ParamType type;
    float value;
  };
  Param* Find(std::string_view name);
  const Param* Find(std::string_view name) const;
  void Set(std::string_view name, ParamType type, float v);
  bool Holds(const AnimatorState& s) const;
  int Choose() const;
  void Enter(int index);
  void ApplyBlendShapes();

  std::vector<Param> params_;
  int current_ = -1;
  float stateTime_ = 0.0f;
  bool playOnce_ = false;  // entered through a trigger: plays its clip through before re-choosing
};

// Named blend-shape weights of a mesh, each 0..100 (the face mask's peel, expressions).
// Renderers read the weights; tweening one is a value tween that writes it:
//   eng::Tween::Value(shapes->gameObject(), 0, 100, 1.f).Owner(shapes)
//       .OnUpdate([shapes](float w) { shapes->SetBlendShapeWeight(0, w); });
class BlendShapes : public Component {
 public:
  BlendShapes() { SetReceivesFrameCalls(false); }
  static void Describe(TypeBuilder<BlendShapes>& t);

  // Optional names, by index ("Pelar", "Sonrisa").
  std::vector<std::string> names;
  std::vector<float> weights;

  int blendShapeCount() const { return static_cast<int>(weights.size()); }
  // Index of the named shape, or -1.
  int IndexOf(std::string_view name) const;
  // Clamps to 0..100; an index past the end grows the list (up to kMaxShapes), a negative or
  // too large index is ignored with a log line.
  void SetBlendShapeWeight(int index, float weight);
  // 0 for an index that does not exist.
  float GetBlendShapeWeight(int index) const;

  static constexpr int kMaxShapes = 256;
};

}  // namespace eng
