// Frame time and timed sequences.
//
// Time: game seconds advance by the frame's delta, which comes from the clock the program
// chose (real time in a window, a fixed step headless and in tests).
//
// Timed sequences are C++20 coroutines returning Sequence and started with
// StartSequence(component, ...). They run at once up to their first wait, then resume at the
// "timed sequences" stage of the frame whose time has reached their wake-up moment. They stop
// (and are destroyed) when their component's object becomes inactive or is destroyed.
//
//   eng::Sequence Splash::Esperar() {
//     co_await eng::Wait(1.5f);
//     eng::Scenes::Load(1);
//   }
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace eng::co
#else
// The browser toolchain's C++ library still keeps coroutines under std::experimental.
#include <experimental/coroutine>
namespace eng::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace eng::co
#endif
#include <functional>
#include <utility>

namespace eng {

class Component;

struct Time {
  static float deltaTime();
  static double time();       // game seconds since the program started
  static long frameCount();
};

class Sequence {
 public:
  struct promise_type {
    double wakeAt = 0;                 // game time to resume at
    std::function<bool()> until;       // or: resume once this is true
    bool nextFrame = false;            // or: resume next frame
    Sequence get_return_object() {
      return Sequence(co::coroutine_handle<promise_type>::from_promise(*this));
    }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = co::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Sequence() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

// co_await Wait(seconds): resume after that much game time.
struct Wait {
  float seconds;
  explicit Wait(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resume at the same stage of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().nextFrame = true; }
  void await_resume() const noexcept {}
};

// co_await WaitUntil(pred): resume at the first timed-sequence stage where pred() is true.
struct WaitUntil {
  std::function<bool()> pred;
  explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const { return pred(); }
  void await_suspend(Sequence::Handle h) { h.promise().until = std::move(pred); }
  void await_resume() const noexcept {}
};

// Starts a timed sequence owned by `owner` (runs it up to its first wait right away).
// Returns an id that StopSequence takes.
using SequenceId = unsigned long;
SequenceId StartSequence(Component* owner, Sequence seq);
void StopSequence(SequenceId id);
void StopAllSequences(Component* owner);

}  // namespace eng
