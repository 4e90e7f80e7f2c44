/*
 * Measures the process's memory from malloc's statistics, the allocation counters and /proc, and
 * keeps the highest figures for the current scene. A Watch module in the world samples at the
 * Render stage and prints its line when the scene unloads. Loading a scene clears the figures and
 * sets the scene number. Printing sets it back to -1, so the reporter's destructor adds no second
 * line for a scene already told.
 */
#include "app/memory_report.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/world.h"

namespace app {

namespace {

constexpr double kMb = 1024.0 * 1024.0;
bool g_wanted = false;

// "VmRSS:    1234 kB", "VmHWM: ..." and "RssAnon: ..." from /proc/self/status (0 where there
// is none).
void ReadResident(MemoryUse& m) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // rfind from position 0 tests only the start of the line, so a name further along does not
    // match. The number after the colon is in kB: 2048 is stored as 2 MB.
    double* field = line.rfind("VmRSS:", 0) == 0     ? &m.rssMb
                    : line.rfind("VmHWM:", 0) == 0   ? &m.peakRssMb
                    : line.rfind("RssAnon:", 0) == 0 ? &m.privateRssMb
                                                     : nullptr;
    if (!field) continue;
    std::istringstream fields(line.substr(line.find(':') + 1));
    double kb = 0;
    fields >> kb;
    *field = kb / 1024.0;
  }
}

}  // namespace

void SetMemoryReportWanted(bool on) { g_wanted = on; }
bool MemoryReportWanted() { return g_wanted; }

MemoryUse MeasureMemory() {
  MemoryUse m;
#if defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  // uordblks is what is in use inside malloc's arenas; hblkhd is what it mapped separately for
  // large blocks, which the first figure leaves out.
  m.heapMb = static_cast<double>(info.uordblks + info.hblkhd) / kMb;
#endif
  // Without counting, gameHeapMb keeps its -1 and Print leaves out the "(game ...)" part. A
  // negative balance is reported as 0.
  if (HeapCounters::counting.load(std::memory_order_relaxed))
    m.gameHeapMb = static_cast<double>(std::max<int64_t>(0, HeapCounters::game.load(std::memory_order_relaxed))) / kMb;
  ReadResident(m);
  return m;
}

struct MemoryReporter::Watch : eng::WorldModule {
  std::ostream& out;
  int scene = -1;
  MemoryUse high;
  bool sampled = false;
  explicit Watch(std::ostream& o) : out(o) {}

  void Sample() {
    const MemoryUse m = MeasureMemory();
    high.heapMb = std::max(high.heapMb, m.heapMb);
    high.gameHeapMb = std::max(high.gameHeapMb, m.gameHeapMb);
    high.rssMb = std::max(high.rssMb, m.rssMb);
    high.peakRssMb = std::max(high.peakRssMb, m.peakRssMb);
    high.privateRssMb = std::max(high.privateRssMb, m.privateRssMb);
    sampled = true;
  }
  void Print() {
    if (scene < 0) return;
    if (!sampled) Sample();
    std::string game = high.gameHeapMb >= 0 ? fmt::format(" (game {:.1f} MB)", high.gameHeapMb) : "";
    out << fmt::format("memory: scene {}: heap {:.1f} MB{}, resident {:.1f} MB (private {:.1f} MB), peak resident {:.1f} MB\n",
                       scene, high.heapMb, game, high.rssMb, high.privateRssMb, high.peakRssMb)
        << std::flush;
    high = {};
    sampled = false;
    scene = -1;  // told once
  }
  // Once a frame, after it was drawn.
  void RunStage(eng::FrameStage stage) override {
    if (stage == eng::FrameStage::Render) Sample();
  }
  void OnSceneUnloading(int) override { Print(); }
  void OnSceneLoaded(int buildIndex) override {
    scene = buildIndex;
    high = {};
    sampled = false;
  }
};

MemoryReporter::MemoryReporter(eng::World& world, std::ostream& out) : world_(world) {
  watch_ = world.AddModule(std::make_unique<Watch>(out));
  watch_->scene = world.activeScene().buildIndex;  // a scene loaded before the watch began
}

// The world owns the watch, so it must still be alive here.
MemoryReporter::~MemoryReporter() { watch_->Print(); }

}  // namespace app
