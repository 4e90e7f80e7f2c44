// How much memory the game holds, scene by scene (`--memory-report`).
//
// Three figures: the process's heap (everything malloc holds: the game's own C++ objects,
// the GL driver's textures and buffers, SQLite's pages, SDL), the game's own part of it (what
// C++ allocations hold outside the drawing code: the world, the content, the save store's
// cache), and the resident set (current and peak, from /proc). The game's own part is counted
// by the program's operator new (app/heap_count.cpp); a program without it (a test) reports
// the heap and the resident set only.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace eng {
class World;
}

namespace app {

struct MemoryUse {
  double heapMb = 0;       // all the heap malloc holds
  double gameHeapMb = -1;  // the game's own C++ heap; -1 when not counted
  double rssMb = 0;        // resident set now
  double privateRssMb = 0; // of it, the process's own pages (heap, stacks), not mapped files
  double peakRssMb = 0;    // resident set at its highest so far
};

MemoryUse MeasureMemory();

// The counters behind gameHeapMb: C++ allocations made while no drawing is going on, and
// those made by the drawing code (the renderer and the GL driver it calls).
struct HeapCounters {
  static inline std::atomic<int64_t> game{0};
  static inline std::atomic<int64_t> drawing{0};
  static inline std::atomic<bool> counting{false};
};
// Marks the drawing code's allocations (and frees) on this thread while it lives.
class DrawingHeapScope {
 public:
  DrawingHeapScope() { ++depth_; }
  ~DrawingHeapScope() { --depth_; }
  DrawingHeapScope(const DrawingHeapScope&) = delete;
  DrawingHeapScope& operator=(const DrawingHeapScope&) = delete;
  static bool Active() { return depth_ > 0; }

 private:
  static inline thread_local int depth_ = 0;
};

// Whether the program was asked for the report (`--memory-report`); the runners (window,
// headless, built-in player) then watch their world with a MemoryReporter.
void SetMemoryReportWanted(bool on);
bool MemoryReportWanted();

// Watches a world's memory: samples it every frame and prints one line per scene when it is
// left (and at the end), with the highest figures seen while it was loaded:
//   memory: scene 4: heap 31.2 MB (game 12.0 MB), resident 70.1 MB (private 40.2 MB), peak resident 80.3 MB
class MemoryReporter {
 public:
  MemoryReporter(eng::World& world, std::ostream& out);
  ~MemoryReporter();  // prints the last scene's line
  MemoryReporter(const MemoryReporter&) = delete;
  MemoryReporter& operator=(const MemoryReporter&) = delete;

  struct Watch;

 private:
  Watch* watch_ = nullptr;  // a module of the world, which owns it
  eng::World& world_;
};

}  // namespace app
