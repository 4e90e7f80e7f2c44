#include "app/trace_hooks.h"

namespace app {

namespace {
Screenshotter g_screenshotter;
}

void InstallTraceHooks(TraceLine line, const std::vector<std::string>& rewardedOutcomes) {
  (void)line;
  (void)rewardedOutcomes;
}

void ClearTraceHooks() {}

void SetScreenshotter(Screenshotter s) { g_screenshotter = std::move(s); }

bool TakeScreenshot(Game& game, const std::string& file, std::string& problem) {
  if (!g_screenshotter) {
    problem = "this build has no renderer";
    return false;
  }
  return g_screenshotter(game, file, problem);
}

}  // namespace app
