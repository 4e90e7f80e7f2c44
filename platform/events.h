// Static events: process-wide notifications declared on the sending class, with zero, one or
// two plain arguments (int, float, short, bool or an enumeration).
//
// Rules:
//  - handlers run synchronously, in the order they were added, on the raiser's stack;
//  - raising with no handlers does nothing;
//  - a raise works on a snapshot: a handler added during a raise is not called by it, a
//    handler removed during a raise is still called by it (as a multicast delegate would);
//  - raising allocates nothing.
// Every event has a name "Class.Event"; a process-wide tracer (the scenario runner) sees each
// raise with its arguments.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace eng {

using TraceArg = std::variant<bool, int, float>;
using EventTracer = void (*)(std::string_view name, std::span<const TraceArg> args);

// Set by the program that wants to see raises (nullptr = none).
void SetEventTracer(EventTracer tracer);
EventTracer CurrentEventTracer();

namespace detail {
template <class T>
TraceArg ToTraceArg(const T& v) {
  if constexpr (std::is_same_v<T, bool>) return TraceArg(v);
  else if constexpr (std::is_enum_v<T>) return TraceArg(static_cast<int>(v));
  else if constexpr (std::is_integral_v<T>) return TraceArg(static_cast<int>(v));
  else return TraceArg(static_cast<float>(v));
}
}  // namespace detail

using HandlerId = uint64_t;

template <class... Args>
class Event {
  static_assert(sizeof...(Args) <= 2, "static events carry at most two arguments");

 public:
  using Fn = std::function<void(Args...)>;
  explicit Event(std::string_view name) : name_(name) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  std::string_view name() const { return name_; }

  HandlerId Add(Fn fn) {
    handlers_.push_back({++nextId_, ++clock_, 0, std::move(fn)});
    return nextId_;
  }
  void Remove(HandlerId id) {
    for (auto& h : handlers_)
      if (h.id == id && h.removedAt == 0) {
        h.removedAt = ++clock_;
        break;
      }
    if (depth_ == 0) Compact();
  }
  void Raise(Args... args) {
    if (auto tracer = CurrentEventTracer()) {
      const TraceArg traced[sizeof...(Args) + 1] = {detail::ToTraceArg(args)..., TraceArg(false)};
      tracer(name_, std::span<const TraceArg>(traced, sizeof...(Args)));
    }
    const uint64_t snapshot = ++clock_;
    const size_t count = handlers_.size();
    ++depth_;
    for (size_t i = 0; i < count; ++i) {
      // A deque keeps references valid while nested handlers Add; entries are only erased
      // once no raise is running.
      const auto& h = handlers_[i];
      if (h.addedAt < snapshot && (h.removedAt == 0 || h.removedAt > snapshot)) h.fn(args...);
    }
    if (--depth_ == 0) Compact();
  }
  size_t HandlerCount() const {
    size_t n = 0;
    for (auto& h : handlers_) n += h.removedAt == 0;
    return n;
  }
  void RemoveAll() {
    for (auto& h : handlers_)
      if (h.removedAt == 0) h.removedAt = ++clock_;
    if (depth_ == 0) Compact();
  }

 private:
  struct Entry {
    HandlerId id;
    uint64_t addedAt;
    uint64_t removedAt;
    Fn fn;
  };
  void Compact() {
    std::erase_if(handlers_, [](const Entry& e) { return e.removedAt != 0; });
  }
  std::string_view name_;
  std::deque<Entry> handlers_;
  uint64_t nextId_ = 0;
  uint64_t clock_ = 0;
  int depth_ = 0;
};

}  // namespace eng
