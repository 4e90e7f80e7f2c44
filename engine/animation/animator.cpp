// Sections: 1. parameters  2. choosing and playing states  3. scene fields
#include <algorithm>
#include <cmath>

#include "engine/animation/animation_runner.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/registry.h"

namespace eng {

// ---------------------------------------------------------------------------------------------
// 1. Parameters: created by their first Set (or by the scene), read as 0 / false while absent.

Animator::Param* Animator::Find(std::string_view name) {
  // The result points into params_, so do not keep it across a Set that may add a parameter.
  for (Param& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

const Animator::Param* Animator::Find(std::string_view name) const {
  // The cast lets both overloads share one search; that search changes nothing, and the result is
  // const again on return.
  return const_cast<Animator*>(this)->Find(name);
}

// The latest setter decides the type as well as the value. This matters because Enter uses up only
// parameters typed Trigger: SetBool on a trigger's name makes it a Bool that stays set. All types
// share one float so that conditions can compare them alike; integers beyond 16,777,216 may lose
// exactness.
void Animator::Set(std::string_view name, ParamType type, float v) {
  if (Param* p = Find(name)) {
    p->type = type;
    p->value = v;
  } else {
    params_.push_back({std::string(name), type, v});
  }
}

void Animator::SetBool(std::string_view name, bool v) { Set(name, ParamType::Bool, v ? 1.0f : 0.0f); }
bool Animator::GetBool(std::string_view name) const {
  const Param* p = Find(name);
  return p && p->value != 0.0f;
}
void Animator::SetInteger(std::string_view name, int v) {
  Set(name, ParamType::Int, static_cast<float>(v));
}
int Animator::GetInteger(std::string_view name) const {
  const Param* p = Find(name);
  // The fraction is cut off toward zero, so a parameter set to 2.7 reads as 2.
  return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetFloat(std::string_view name, float v) { Set(name, ParamType::Float, v); }
float Animator::GetFloat(std::string_view name) const {
  const Param* p = Find(name);
  return p ? p->value : 0.0f;
}
// The trigger stays at 1 across frames until a state with a condition on it is entered or another
// setter changes it.
void Animator::SetTrigger(std::string_view name) { Set(name, ParamType::Trigger, 1.0f); }
void Animator::ResetTrigger(std::string_view name) { Set(name, ParamType::Trigger, 0.0f); }
bool Animator::HasParameter(std::string_view name) const { return Find(name) != nullptr; }

// ---------------------------------------------------------------------------------------------
// 2. Choosing and playing states

const std::string& Animator::state() const {
  // The function returns a reference, so the "no state" case needs an empty string that outlives
  // the call.
  static const std::string none;
  return current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[current_].name : none;
}

// Progress through the current state, from 0 to 1. With a length of 2 and 5 seconds played, a
// looping state gives 0.5 and any other gives 1. A length of 0 counts as finished, which avoids
// the division and puts blend-shape tracks at their end weights.
float Animator::normalizedTime() const {
  if (current_ < 0 || current_ >= static_cast<int>(states.size())) return 0.0f;
  const AnimatorState& s = states[current_];
  if (s.length <= 0.0f) return 1.0f;
  if (s.loop) return std::fmod(stateTime_, s.length) / s.length;
  return std::min(1.0f, stateTime_ / s.length);
}

std::vector<AnimationClip> Animator::clips() const {
  std::vector<AnimationClip> out;
  out.reserve(states.size());
  for (const AnimatorState& s : states) out.push_back({s.name, s.length});
  return out;
}

float Animator::ClipLength(std::string_view name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return s.length;
  return 0.0f;
}

// All conditions must hold, so a state without conditions holds at any time and serves as a
// default. An absent parameter counts as 0, which means that "== 0" holds before anyone has set
// it. Equality is exact, without a tolerance.
bool Animator::Holds(const AnimatorState& s) const {
  for (const AnimatorCondition& c : s.when) {
    const Param* p = Find(c.param);
    const float v = p ? p->value : 0.0f;
    bool ok = false;
    switch (c.op) {
      case AnimatorCondition::Op::Equal: ok = v == c.value; break;
      case AnimatorCondition::Op::NotEqual: ok = v != c.value; break;
      case AnimatorCondition::Op::Greater: ok = v > c.value; break;
      case AnimatorCondition::Op::Less: ok = v < c.value; break;
      case AnimatorCondition::Op::GreaterEqual: ok = v >= c.value; break;
      case AnimatorCondition::Op::LessEqual: ok = v <= c.value; break;
    }
    if (!ok) return false;
  }
  return true;
}

// List order is priority: the first state that holds wins, even if later ones hold too. A state
// without conditions therefore belongs at the end, since nothing after it can be chosen.
int Animator::Choose() const {
  for (size_t i = 0; i < states.size(); ++i)
    if (Holds(states[i])) return static_cast<int>(i);
  // Nothing holds: stay where we are (or start at the first state).
  return current_ >= 0 && current_ < static_cast<int>(states.size()) ? current_
                                                                     : (states.empty() ? -1 : 0);
}

void Animator::Enter(int index) {
  current_ = index;
  stateTime_ = 0.0f;
  playOnce_ = false;
  if (index < 0) return;
  // A trigger is used up by the state it starts; that state then plays its clip through once
  // before the parameters are looked at again (else it would end the moment it began).
  for (const AnimatorCondition& c : states[index].when)
    if (Param* p = Find(c.param); p && p->type == ParamType::Trigger && p->value != 0.0f) {
      // Only a trigger that is set gets here. A state that requires a trigger to be 0 neither
      // consumes it nor is held for a full play.
      p->value = 0.0f;
      playOnce_ = true;
    }
}

// One frame of the state machine. Unless a triggered state is still playing through, the
// parameters choose the state again; a change enters the new state at time 0 and leaves dt unused,
// so its first pose is shown. If the choice is the current state, its time simply runs on.
void Animator::Advance(float dt) {
  if (states.empty()) {
    current_ = -1;
    return;
  }
  if (current_ >= static_cast<int>(states.size())) current_ = -1;  // states replaced
  // Example with length 0.5 and frames of 0.2: after entry the time goes 0, 0.2, 0.4, 0.6, and the
  // frame after that chooses again. A state of length 0 is never held. The line above has already
  // ruled out an index past the end.
  const bool held = playOnce_ && current_ >= 0 && stateTime_ < states[current_].length;
  if (!held) {
    playOnce_ = false;
    const int want = Choose();
    if (want != current_) {
      Enter(want);
      ApplyBlendShapes();
      return;
    }
  }
  // A negative speed runs the state backwards, and the clamp stops it at the start. Speed 0
  // freezes the time, so a held state stays held.
  stateTime_ = std::max(0.0f, stateTime_ + dt * speed);
  ApplyBlendShapes();
}

void Animator::ApplyBlendShapes() {
  if (current_ < 0) return;
  const AnimatorState& s = states[current_];
  // Such a state leaves the weights as the previous state set them.
  if (s.blendShapes.empty()) return;
  if (!gameObject()) return;
  // A state that drives weights gets somewhere to write them, as a mesh asked for a weight
  // does: a peel animated on a mask without weights of its own would otherwise never show.
  BlendShapes* shapes = gameObject()->GetComponent<BlendShapes>();
  if (!shapes) shapes = gameObject()->AddComponent<BlendShapes>();
  // Each track runs straight from one weight to the other: from 0 to 100 at a quarter of the state
  // gives 25. SetBlendShapeWeight then clamps the result to its own range.
  const float t = normalizedTime();
  for (const AnimatorBlendShapeTrack& track : s.blendShapes)
    shapes->SetBlendShapeWeight(track.index, track.from + (track.to - track.from) * t);
}

// Enabling restarts the animation but keeps the parameters. Clearing current_ before Choose
// matters when no condition holds: the fallback is then the first state, not the one playing
// before the disable. Applying the weights at once shows the starting pose without waiting for the
// runner.
void Animator::OnEnable() {
  if (World* w = gameObject()->world())
    if (auto* runner = w->GetModule<AnimationRunner>()) runner->Add(this);
  current_ = -1;
  Enter(Choose());
  ApplyBlendShapes();
}

// The runner keeps plain pointers and advances whatever is in its list, so an animator has to
// leave it here.
void Animator::OnDisable() {
  if (World* w = gameObject()->world())
    if (auto* runner = w->GetModule<AnimationRunner>()) runner->Remove(this);
}

// ---------------------------------------------------------------------------------------------
// 3. Scene fields

namespace {

// Decodes the members of a JSON object, naming the place of each; unknown members fail.
template <class Fn>
void Members(const Json& j, LoadContext& ctx, const char* what,
             std::initializer_list<std::string_view> known, Fn&& each) {
  // The loop walks the members present in the JSON, not the known list. Absent members therefore
  // keep the defaults of the output object, and a decoder that requires one has to track it
  // itself.
  if (!j.is_object()) ctx.Fail(what);
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
      ctx.PushPlace("/" + it.key());
      std::string list;
      for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
      ctx.Fail("one of: " + list);
    }
    ctx.PushPlace("/" + it.key());
    each(it.key(), it.value());
    ctx.PopPlace();
  }
}

bool ParseOp(std::string_view s, AnimatorCondition::Op& op) {
  using Op = AnimatorCondition::Op;
  // An unknown spelling leaves op as it was and returns false, and the caller reports it.
  static constexpr std::pair<std::string_view, Op> kOps[] = {
      {"==", Op::Equal}, {"!=", Op::NotEqual}, {">", Op::Greater},
      {"<", Op::Less},   {">=", Op::GreaterEqual}, {"<=", Op::LessEqual}};
  for (auto& [name, value] : kOps)
    if (name == s) {
      op = value;
      return true;
    }
  return false;
}

}  // namespace

template <>
struct FieldCodec<AnimatorCondition> {
  static const char* Name() {
    return "a condition {\"param\": name, \"op\": \"==\" | \"!=\" | \">\" | \"<\" | \">=\" | \"<=\", "
           "\"value\": a boolean or a number}";
  }
  // Only "param" is required. A boolean value becomes 1 or 0, the same numbers SetBool stores, so
  // "value": true matches a parameter set to true. The branches after "op" can only see "value",
  // because Members has already rejected other keys.
  static void Decode(const Json& j, AnimatorCondition& out, LoadContext& ctx) {
    bool hasParam = false;
    Members(j, ctx, Name(), {"param", "op", "value"}, [&](const std::string& k, const Json& v) {
      if (k == "param") {
        FieldCodec<std::string>::Decode(v, out.param, ctx);
        hasParam = true;
      } else if (k == "op") {
        if (!v.is_string() || !ParseOp(v.get<std::string>(), out.op))
          ctx.Fail("one of \"==\", \"!=\", \">\", \"<\", \">=\", \"<=\"");
      } else if (v.is_boolean()) {
        out.value = v.get<bool>() ? 1.0f : 0.0f;
      } else if (v.is_number()) {
        out.value = v.get<float>();
      } else {
        ctx.Fail("a boolean or a number");
      }
    });
    if (!hasParam) ctx.Fail(Name());
  }
};

template <>
struct FieldCodec<AnimatorBlendShapeTrack> {
  static const char* Name() { return "a blend-shape track {\"index\": n, \"from\": w, \"to\": w}"; }
  static void Decode(const Json& j, AnimatorBlendShapeTrack& out, LoadContext& ctx) {
    Members(j, ctx, Name(), {"index", "from", "to"}, [&](const std::string& k, const Json& v) {
      if (k == "index") {
        FieldCodec<int>::Decode(v, out.index, ctx);
        // Checked at load so that a wrong index is reported at its place in the scene;
        // SetBlendShapeWeight would only log it whenever the track is applied. The text of the
        // message has to follow kMaxShapes.
        if (out.index < 0 || out.index >= BlendShapes::kMaxShapes) ctx.Fail("an index from 0 to 255");
      } else if (k == "from") {
        FieldCodec<float>::Decode(v, out.from, ctx);
      } else {
        FieldCodec<float>::Decode(v, out.to, ctx);
      }
    });
  }
};

template <>
struct FieldCodec<AnimatorState> {
  static const char* Name() {
    return "a state {\"name\": text, \"length\": seconds, \"loop\": bool, \"when\": [...], "
           "\"blendShapes\": [...]}";
  }
  static void Decode(const Json& j, AnimatorState& out, LoadContext& ctx) {
    bool hasName = false;
    Members(j, ctx, Name(), {"name", "length", "loop", "when", "blendShapes"},
            [&](const std::string& k, const Json& v) {
              if (k == "name") {
                FieldCodec<std::string>::Decode(v, out.name, ctx);
                hasName = true;
              } else if (k == "length") {
                FieldCodec<float>::Decode(v, out.length, ctx);
                // Written as a negated comparison so that a NaN, for which every ordering is
                // false, fails too.
                if (!(out.length >= 0.0f)) ctx.Fail("a length of 0 seconds or more");
              } else if (k == "loop") {
                FieldCodec<bool>::Decode(v, out.loop, ctx);
              } else if (k == "when") {
                FieldCodec<std::vector<AnimatorCondition>>::Decode(v, out.when, ctx);
              } else {
                FieldCodec<std::vector<AnimatorBlendShapeTrack>>::Decode(v, out.blendShapes, ctx);
              }
            });
    if (!hasName) ctx.Fail(Name());
  }
};

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Field("speed", &Animator::speed)
      .Field("states", &Animator::states)
      .CustomField("parameters", "an object of parameter names and their first values (a boolean or a number)",
                   [](Animator& a, const Json& j, LoadContext& ctx) {
                     // Integers are tested before numbers in general, because is_number also
                     // accepts them: 1 creates an Int and 1.0 a Float. No JSON value creates a
                     // Trigger; a name given here becomes one at its first SetTrigger or
                     // ResetTrigger.
                     if (!j.is_object()) ctx.Fail("an object of parameter names and values");
                     for (auto it = j.begin(); it != j.end(); ++it) {
                       const Json& v = it.value();
                       if (v.is_boolean()) a.SetBool(it.key(), v.get<bool>());
                       else if (v.is_number_integer()) a.SetInteger(it.key(), v.get<int>());
                       else if (v.is_number()) a.SetFloat(it.key(), v.get<float>());
                       else {
                         ctx.PushPlace("/" + it.key());
                         ctx.Fail("a boolean or a number");
                       }
                     }
                   });
}

}  // namespace eng
