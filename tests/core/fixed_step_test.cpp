// The fixed step of the runs without a window: how many frames a span of game time takes, and
// the fixed clock moving by the step just before each frame.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/fixed_step.h"
#include "engine/modules.h"
#include "engine/world.h"
#include "platform/clock.h"

namespace {

TEST(FixedStep, ASpanIsTheNearestWholeNumberOfFrames) {
  struct {
    double seconds;
    long frames;
  } const cases[] = {
      {1.5, 90}, {600, 36'000}, {1.0 / 60.0, 1}, {0.01, 1}, {0.008, 0}, {0, 0}, {-2, 0}, {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::FramesIn(c.seconds), c.frames) << c.seconds;
}

// Writes down, every frame, the game time and how far the clock has moved since it started.
struct LeeReloj : eng::Component {
  eng::FixedWallClock* reloj = nullptr;
  int64_t inicio = 0;
  std::vector<std::pair<double, double>> vistos;
  void Update() override {
    vistos.emplace_back(eng::World::Current()->time(),
                        static_cast<double>(reloj->NowUtcTicks() - inicio) / eng::kTicksPerSecond);
  }
};

TEST(FixedStep, TheClockMovesByTheStepJustBeforeEachFrame) {
  eng::World w;
  eng::InstallEngineModules(w);
  eng::FixedWallClock reloj({2026, 3, 1, 10, 0, 0});
  auto* lee = w.CreateObject("Reloj")->AddComponent<LeeReloj>();
  lee->reloj = &reloj;
  lee->inicio = reloj.NowUtcTicks();
  eng::FixedStepper paso(w, &reloj);
  paso.Run(0.5);
  ASSERT_EQ(lee->vistos.size(), 30u);
  for (size_t k = 0; k < lee->vistos.size(); ++k) {
    // A frame runs at the time it starts at; the clock already shows the frame's end.
    EXPECT_NEAR(lee->vistos[k].first, k * eng::kFixedStep, 1e-5) << k;
    EXPECT_NEAR(lee->vistos[k].second, (k + 1) * eng::kFixedStep, 1e-5) << k;
  }
  EXPECT_NEAR(w.time(), 0.5, 1e-5);
  EXPECT_NEAR(static_cast<double>(reloj.NowUtcTicks() - lee->inicio) / eng::kTicksPerSecond, 0.5, 1e-5);
}

}  // namespace
