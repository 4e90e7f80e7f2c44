// Sections: 1. runners by serial  2. starting and configuring  3. ending  4. the step
//           5. start values and writing values  6. scene unloads
#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace eng {

// ---------------------------------------------------------------------------------------------
// 1. Runners by serial: a handle names its runner by a number, so a handle kept past its world
// (a test's world, a program restart) finds nothing instead of a freed runner.

namespace {
std::vector<TweenRunner*>& LiveRunners() {
  static std::vector<TweenRunner*> runners;
  return runners;
}
uint32_t g_nextSerial = 0;
}  // namespace

TweenRunner::TweenRunner(World& world) : world_(world), serial_(++g_nextSerial) {
  LiveRunners().push_back(this);
  active_.reserve(256);
  free_.reserve(256);
  endedDuringWalk_.reserve(64);
}

TweenRunner::~TweenRunner() { std::erase(LiveRunners(), this); }

TweenRunner* TweenRunner::FromHandle(const TweenHandle& h) {
  if (h.runner_ == 0) return nullptr;
  for (TweenRunner* r : LiveRunners())
    if (r->serial_ == h.runner_) return r;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// 2. Starting and configuring

TweenHandle TweenRunner::Start(const Setup& setup) {
  if (!setup.target) return {};
  if (quick_) EmptyLanes();  // a tween that has not begun needs the full walk
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    if (free_.capacity() < slots_.size()) free_.reserve(slots_.size() * 2);
  }
  Slot& s = slots_[index];
  const uint32_t generation = s.generation;
  s = Slot{};
  s.generation = generation;
  s.state = State::Active;
  s.kind = setup.kind;
  s.component = std::clamp(setup.component, 0, 2);
  s.duration = setup.seconds > 0.0f ? setup.seconds : 0.0f;  // negative or NaN: jump to the end
  s.perSecond = s.duration > 0.0f ? 1.0 / s.duration : 0.0;
  s.createdFrame = world_.frameCount();
  s.target = setup.target;
  s.to = setup.to;
  s.from = setup.from;
  if (setup.kind == Kind::RotateLocal) s.toRotation = QuatFromEuler(Vec3(setup.to));
  if (setup.kind == Kind::RotateAroundLocal) {
    const float len = glm::length(setup.axis);
    s.axis = len > 0.0f ? setup.axis / len : Vec3(0, 0, 1);
  }
  if (setup.kind == Kind::Color) {
    if (setup.colorComponent) s.colorLife = setup.colorComponent->life();
    s.color = setup.color;
  }
  active_.push_back({index, generation});
  return TweenHandle(serial_, index, generation);
}

TweenRunner::Slot* TweenRunner::Resolve(const TweenHandle& h) {
  if (h.runner_ != serial_ || h.slot_ >= slots_.size()) return nullptr;
  Slot& s = slots_[h.slot_];
  return (s.generation == h.generation_ && s.state == State::Active) ? &s : nullptr;
}

const TweenRunner::Slot* TweenRunner::Resolve(const TweenHandle& h) const {
  if (h.runner_ != serial_ || h.slot_ >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.slot_];
  return (s.generation == h.generation_ && s.state == State::Active) ? &s : nullptr;
}

// Changing a tween through its handle: the slot is the truth again.
TweenRunner::Slot* TweenRunner::ResolveToChange(const TweenHandle& h) {
  Slot* s = Resolve(h);
  if (s && s->lane >= 0) EmptyLanes();
  return s;
}

void TweenRunner::SetDelay(const TweenHandle& h, float seconds) {
  if (Slot* s = ResolveToChange(h); s && !s->started) s->delayLeft = seconds > 0.0f ? seconds : 0.0f;
}

void TweenRunner::SetEase(const TweenHandle& h, Ease e) {
  if (Slot* s = ResolveToChange(h)) s->ease = e;
}

void TweenRunner::SetPingPong(const TweenHandle& h, int trips) {
  if (Slot* s = ResolveToChange(h)) {
    s->repeat = Repeat::PingPong;
    s->legs = trips < 0 ? -1 : 2 * std::max(1, trips);
  }
}

void TweenRunner::SetLoop(const TweenHandle& h, int cycles) {
  if (Slot* s = ResolveToChange(h)) {
    s->repeat = Repeat::Loop;
    s->legs = cycles < 0 ? -1 : std::max(1, cycles);
  }
}

void TweenRunner::SetOnUpdate(const TweenHandle& h, std::function<void(float)> fn) {
  if (Slot* s = ResolveToChange(h)) s->onUpdate = std::move(fn);
}

void TweenRunner::SetOnComplete(const TweenHandle& h, std::function<void()> fn) {
  if (Slot* s = ResolveToChange(h)) s->onComplete = std::move(fn);
}

void TweenRunner::SetOwner(const TweenHandle& h, const std::shared_ptr<LifeToken>& life,
                           GameObject* obj) {
  if (Slot* s = ResolveToChange(h)) {
    s->ownerLife = life;
    s->ownerObject = obj;
  }
}

bool TweenRunner::IsRunning(const TweenHandle& h) const {
  const Slot* s = Resolve(h);
  return s && Alive(*s);
}

// ---------------------------------------------------------------------------------------------
// 3. Ending. A slot that ends during the walk keeps its callbacks (one of them may be running)
// until the walk is over; only then does it become free for reuse.

bool TweenRunner::Alive(const Slot& s) const {
  return s.target && (!s.colorLife || s.colorLife->alive) && (!s.ownerLife || s.ownerLife->alive);
}

void TweenRunner::End(uint32_t index) {
  Slot& s = slots_[index];
  if (s.state != State::Active) return;
  if (s.lane >= 0) {
    LeaveLane(s);
    endedQuick_ = true;
  }
  s.state = State::Ended;
  if (++s.generation == 0) s.generation = 1;
  if (walking_ > 0) endedDuringWalk_.push_back(index);
  else Release(index);
}

void TweenRunner::Release(uint32_t index) {
  Slot& s = slots_[index];
  s.onUpdate = nullptr;
  s.onComplete = nullptr;
  s.target = nullptr;
  s.colorLife.reset();
  s.ownerLife.reset();
  s.ownerObject = nullptr;
  s.color = nullptr;
  s.state = State::Free;
  free_.push_back(index);
}

void TweenRunner::Cancel(const TweenHandle& h) {
  if (Resolve(h)) End(h.slot_);
}

void TweenRunner::Cancel(GameObject* obj) {
  if (!obj) return;
  for (const Entry& e : active_) {
    Slot& s = slots_[e.slot];
    if (s.generation == e.generation && s.state == State::Active && s.target.get() == obj)
      End(e.slot);
  }
}

void TweenRunner::CancelAll() {
  for (const Entry& e : active_) {
    Slot& s = slots_[e.slot];
    if (s.generation == e.generation && s.state == State::Active) End(e.slot);
  }
}

bool TweenRunner::IsTweening(GameObject* obj) const {
  if (!obj) return false;
  for (const Entry& e : active_) {
    const Slot& s = slots_[e.slot];
    if (s.generation == e.generation && s.state == State::Active && s.target.get() == obj &&
        Alive(s))
      return true;
  }
  return false;
}

int TweenRunner::RunningCount() const {
  int n = 0;
  for (const Entry& e : active_) {
    const Slot& s = slots_[e.slot];
    n += s.generation == e.generation && s.state == State::Active && Alive(s);
  }
  return n;
}

// ---------------------------------------------------------------------------------------------
// 4. The step

void TweenRunner::RunStage(FrameStage stage) {
  if (stage != FrameStage::Tweens) return;
  const float dt = world_.deltaTime();
  if (quick_) {
    RunLanes(dt);
    return;
  }
  const long frame = world_.frameCount();
  ++walking_;
  // Tweens started by callbacks during this walk are appended past `n` and wait for the next
  // frame; they count their time from now, so they lose nothing by it.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    const Entry e = active_[i];
    const Slot& s = slots_[e.slot];
    if (s.generation != e.generation || s.state != State::Active) continue;
    // A tween created earlier in this same frame has had no time yet.
    Advance(e.slot, s.createdFrame == frame ? 0.0f : dt);
  }
  --walking_;
  size_t w = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    const Entry e = active_[i];
    const Slot& s = slots_[e.slot];
    if (s.generation == e.generation && s.state == State::Active) active_[w++] = e;
  }
  active_.resize(w);
  for (uint32_t index : endedDuringWalk_) Release(index);
  endedDuringWalk_.clear();
  FillLanes();
}

// ---------------------------------------------------------------------------------------------
// 4b. The quick lanes

int TweenRunner::LaneFor(const Slot& s) {
  if (s.state != State::Active || !s.started || s.duration <= 0.0f || s.onUpdate || s.onComplete ||
      s.colorLife)
    return -1;
  if (s.kind == Kind::MoveLocal) return kLaneMoveLocal;
  if (s.kind == Kind::Scale) return kLaneScale;
  return -1;
}

uint16_t TweenRunner::Shape(const Slot& s) {
  const bool wayBack = s.repeat == Repeat::PingPong && s.leg % 2 == 1;
  return static_cast<uint16_t>(static_cast<unsigned>(s.ease) | (wayBack ? kWayBack : 0u));
}

// After a full walk: if every running tween can go in a lane, they all do.
void TweenRunner::FillLanes() {
  if (active_.empty()) return;
  for (const Entry& e : active_)
    if (LaneFor(slots_[e.slot]) < 0 || !Alive(slots_[e.slot])) return;
  for (const Entry& e : active_) {
    Slot& s = slots_[e.slot];
    const int lane = LaneFor(s);
    s.lane = lane;
    s.lanePlace = static_cast<int>(lanes_[lane].size());
    lanes_[lane].push_back({s.target->transform(), s.legElapsed, s.duration, s.perSecond, Vec3(s.from),
                            Vec3(s.to) - Vec3(s.from), e.slot, Shape(s)});
    laneLives_[lane].push_back({s.target.get()->life().get(), s.ownerLife ? s.ownerLife.get() : nullptr});
  }
  quick_ = true;
}

void TweenRunner::EmptyLanes() {
  for (auto& lane : lanes_) {
    for (const LaneTween& r : lane) {
      if (r.slot == kNoSlot) continue;
      Slot& s = slots_[r.slot];
      s.legElapsed = r.elapsed;
      s.lane = -1;
    }
    lane.clear();
  }
  for (auto& lives : laneLives_) lives.clear();
  quick_ = false;
}

void TweenRunner::LeaveLane(Slot& s) {
  LaneTween& r = lanes_[s.lane][static_cast<size_t>(s.lanePlace)];
  s.legElapsed = r.elapsed;
  r.slot = kNoSlot;
  r.duration = -std::numeric_limits<double>::infinity();
  s.lane = -1;
}

namespace {
// Linear progress held to 0..1, not a number reading as 0: the ease table's ends for Linear.
inline float LinearEase(float x) {
#if defined(__SSE2__)
  // max_ss(x, 0) is x > 0 ? x : 0, and min_ss(m, 1) is m < 1 ? m : 1: the same, with no branches.
  return _mm_cvtss_f32(_mm_min_ss(_mm_max_ss(_mm_set_ss(x), _mm_setzero_ps()), _mm_set_ss(1.0f)));
#else
  const float above = x > 0.0f ? x : 0.0f;
  return above >= 1.0f ? 1.0f : above;
#endif
}
}  // namespace

template <int kLane, bool kCheckLives>
void TweenRunner::RunLane(float dt) {
  LaneTween* const lane = lanes_[kLane].data();
  const LaneLives* const lives = laneLives_[kLane].data();
  const size_t n = lanes_[kLane].size();
  const double step = dt;
  // In the lane's order (two tweens of one object write in the order they always did); the end
  // of a leg, or an object or owner gone, takes the full step in its place.
  for (size_t i = 0; i < n; ++i) {
    LaneTween& r = lane[i];
    // (A tween gone from the lane has a duration below any time, so it never looks mid-course.)
    const bool alive = !kCheckLives || r.slot == kNoSlot ||
                       (lives[i].life->alive && (!lives[i].owner || lives[i].owner->alive));
    if (alive && step < r.duration - r.elapsed) [[likely]] {
      // Mid-course: the same arithmetic as the full step.
      r.elapsed += step;
      const float u = static_cast<float>(r.elapsed * r.perSecond);
      float e;
      if (r.shape == 0) [[likely]] {
        e = LinearEase(u);  // linear, on the way out: the common case
      } else {
        const float x = r.shape & kWayBack ? 1.0f - u : u;
        const auto ease = static_cast<Ease>(r.shape & 0xff);
        e = ease == Ease::Linear ? LinearEase(x) : Evaluate(ease, x);
      }
      // The same as Mix below: the ends exactly (the way there is the same difference every
      // frame, so it is worked out once).
      Vec3 v = r.from + r.way * e;
      if (!(e > 0.0f && e < 1.0f)) [[unlikely]] {
        if (e == 0.0f) v = r.from;
        else if (e == 1.0f) v = Vec3(slots_[r.slot].to);
      }
      if constexpr (kLane == kLaneMoveLocal) r.t->SetLocalPosition(v);
      else r.t->SetLocalScale(v);
      continue;
    }
    if (r.slot == kNoSlot) continue;
    // The full step, which runs no game code here.
    const uint32_t index = r.slot;
    Slot& s = slots_[index];
    s.legElapsed = r.elapsed;
    if (Advance(index, dt) && s.lane == kLane) {
      r.elapsed = s.legElapsed;
      r.shape = Shape(s);
    }
  }
}

void TweenRunner::RunLanes(float dt) {
  const bool checkLives = livesChanged_;
  livesChanged_ = false;
  ++walking_;
  if (checkLives) {
    RunLane<kLaneMoveLocal, true>(dt);
    RunLane<kLaneScale, true>(dt);
  } else {
    RunLane<kLaneMoveLocal, false>(dt);
    RunLane<kLaneScale, false>(dt);
  }
  --walking_;
  for (uint32_t index : endedDuringWalk_) Release(index);
  endedDuringWalk_.clear();
  if (!endedQuick_) return;
  endedQuick_ = false;
  // Some ended: drop them from the lanes and from the list of the running.
  bool any = false;
  for (int k = 0; k < kLanes; ++k) {
    std::vector<LaneTween>& lane = lanes_[k];
    std::vector<LaneLives>& lives = laneLives_[k];
    size_t w = 0;
    for (size_t i = 0; i < lane.size(); ++i) {
      if (lane[i].slot == kNoSlot) continue;
      slots_[lane[i].slot].lanePlace = static_cast<int>(w);
      lives[w] = lives[i];
      lane[w++] = lane[i];
    }
    lane.resize(w);
    lives.resize(w);
    any = any || w > 0;
  }
  size_t w = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    const Entry e = active_[i];
    const Slot& s = slots_[e.slot];
    if (s.generation == e.generation && s.state == State::Active) active_[w++] = e;
  }
  active_.resize(w);
  if (!any) quick_ = false;
}

bool TweenRunner::Advance(uint32_t index, float dt) {
  Slot* s = &slots_[index];
  const uint32_t generation = s->generation;
  if (!Alive(*s)) {  // its object, colour or owner is gone: dropped without a word
    End(index);
    return false;
  }
  double remaining = dt;
  if (!s->started) {
    if (s->delayLeft > 0.0f) {
      if (remaining < s->delayLeft) {
        s->delayLeft -= static_cast<float>(remaining);
        return true;
      }
      remaining -= s->delayLeft;
      s->delayLeft = 0.0f;
    }
    Begin(*s);
    s->started = true;
  }

  const bool forever = s->legs < 0;
  bool finished = false;
  float eased;
  if (s->duration <= 0.0f) {
    // Zero duration: the whole tween happens in this step (one cycle per frame if it repeats
    // forever, so it cannot spin in place).
    finished = !forever;
    eased = s->repeat == Repeat::PingPong ? Evaluate(s->ease, 0.0f) : Evaluate(s->ease, 1.0f);
  } else {
    if (forever) {
      // Whole cycles change nothing; skip them so a huge frame costs no more than a small one.
      const double cycle = s->duration * (s->repeat == Repeat::PingPong ? 2.0 : 1.0);
      if (remaining > 64.0 * cycle) remaining = std::fmod(remaining, cycle);
    }
    for (;;) {
      const double left = s->duration - s->legElapsed;
      if (remaining < left) {
        s->legElapsed += remaining;
        break;
      }
      remaining -= left;
      if (!forever && s->leg >= LastLeg(*s)) {
        finished = true;
        break;
      }
      // The time this leg did not use goes on to the next one.
      s->leg = forever ? (s->leg + 1) % 2 : s->leg + 1;
      s->legElapsed = 0.0;
    }
    if (finished) {
      eased = s->repeat == Repeat::PingPong ? Evaluate(s->ease, 0.0f) : Evaluate(s->ease, 1.0f);
    } else {
      const float u = static_cast<float>(s->legElapsed * s->perSecond);
      const bool wayBack = s->repeat == Repeat::PingPong && s->leg % 2 == 1;
      eased = Evaluate(s->ease, wayBack ? 1.0f - u : u);
    }
  }

  const float reported = Apply(*s, eased);
  if (s->onUpdate) {
    s->onUpdate(reported);
    s = &slots_[index];
    if (s->generation != generation || s->state != State::Active) return false;
  }
  if (!finished) return true;
  // The completion is the tween's last word: the slot is ended first, so the callback may
  // start a tween (even in this slot's place later) or cancel anything.
  std::function<void()> done = std::move(s->onComplete);
  s->onComplete = nullptr;
  End(index);
  if (done) done();
  return false;
}

// ---------------------------------------------------------------------------------------------
// 5. Start values and writing values

void TweenRunner::Begin(Slot& s) {
  Transform* t = s.target->transform();
  switch (s.kind) {
    case Kind::Move: s.from = Vec4(t->position(), 0.0f); break;
    case Kind::MoveAxis: s.from.x = t->position()[s.component]; break;
    case Kind::MoveLocal: s.from = Vec4(t->localPosition(), 0.0f); break;
    case Kind::MoveLocalAxis: s.from.x = t->localPosition()[s.component]; break;
    case Kind::RotateLocal: s.fromRotation = t->localRotation(); break;
    case Kind::RotateY: {
      s.fromRotation = t->rotation();
      const Vec3 e = EulerFromQuat(s.fromRotation);
      s.toRotation = QuatFromEuler(Vec3(e.x, s.to.x, e.z));
      break;
    }
    case Kind::RotateAroundLocal: s.fromRotation = t->localRotation(); break;
    case Kind::Scale: s.from = Vec4(t->localScale(), 0.0f); break;
    case Kind::Color:
      if (s.color) {
        const Color c = s.color->GetColor();
        s.from = Vec4(c.r, c.g, c.b, c.a);
      }
      break;
    case Kind::Value: break;  // given when created
  }
}

namespace {
// The ends are written exactly: a tween that has finished holds its target to the last bit.
inline float Mix(float a, float b, float e) {
  if (e == 1.0f) return b;
  if (e == 0.0f) return a;
  return a + (b - a) * e;
}
inline Vec3 Mix3(const Vec4& a, const Vec4& b, float e) {
  return Vec3(Mix(a.x, b.x, e), Mix(a.y, b.y, e), Mix(a.z, b.z, e));
}
inline Quat MixRotation(const Quat& a, const Quat& b, float e) {
  if (e == 1.0f) return b;
  if (e == 0.0f) return a;
  return glm::normalize(glm::slerp(a, b, e));  // extrapolates for the back and shake eases
}
}  // namespace

float TweenRunner::Apply(Slot& s, float e) {
  Transform* t = s.target->transform();
  switch (s.kind) {
    case Kind::Move: t->SetPosition(Mix3(s.from, s.to, e)); break;
    case Kind::MoveAxis: {
      Vec3 p = t->position();
      p[s.component] = Mix(s.from.x, s.to.x, e);
      t->SetPosition(p);
      break;
    }
    case Kind::MoveLocal: t->SetLocalPosition(Mix3(s.from, s.to, e)); break;
    case Kind::MoveLocalAxis: {
      Vec3 p = t->localPosition();
      p[s.component] = Mix(s.from.x, s.to.x, e);
      t->SetLocalPosition(p);
      break;
    }
    case Kind::RotateLocal: t->SetLocalRotation(MixRotation(s.fromRotation, s.toRotation, e)); break;
    case Kind::RotateY: t->SetRotation(MixRotation(s.fromRotation, s.toRotation, e)); break;
    case Kind::RotateAroundLocal:
      if (e == 0.0f) t->SetLocalRotation(s.fromRotation);
      else
        t->SetLocalRotation(
            glm::normalize(s.fromRotation * glm::angleAxis(s.to.x * e * kDeg2Rad, s.axis)));
      break;
    case Kind::Scale: t->SetLocalScale(Mix3(s.from, s.to, e)); break;
    case Kind::Color:
      if (s.color) {
        s.color->SetColor(Color(Mix(s.from.x, s.to.x, e), Mix(s.from.y, s.to.y, e),
                                Mix(s.from.z, s.to.z, e), Mix(s.from.w, s.to.w, e)));
      } else if (!s.warnedNoColor) {
        s.warnedNoColor = true;
        Logf("Tween: \"{}\" has no colour to tween; the tween only keeps its time",
             s.target->name);
      }
      break;
    case Kind::Value: return Mix(s.from.x, s.to.x, e);
  }
  return e;
}

// ---------------------------------------------------------------------------------------------
// 6. Scene unloads: the tweens of the scene's objects go with it (the objects themselves are
// destroyed right after); those of objects that survive loads carry on.

void TweenRunner::OnObjectDestroyed(GameObject& /*obj*/) { livesChanged_ = true; }
void TweenRunner::OnComponentDestroyed(Component& /*c*/) { livesChanged_ = true; }

void TweenRunner::OnSceneUnloading(int /*buildIndex*/) {
  auto inUnloadingScene = [](const GameObject* g) {
    return g->scene() == nullptr || !g->scene()->persistent;
  };
  for (const Entry& e : active_) {
    Slot& s = slots_[e.slot];
    if (s.generation != e.generation || s.state != State::Active) continue;
    const bool drop = !Alive(s) || inUnloadingScene(s.target.get()) ||
                      (s.ownerLife && s.ownerObject && inUnloadingScene(s.ownerObject));
    if (drop) End(e.slot);
  }
}

}  // namespace eng
