/*
 * Forwards sound and service events to one trace callback, and screenshot requests to a separately
 * registered function, so this code needs no renderer.
 */
#include "app/trace_hooks.h"

#include "engine/services/services.h"
#include "engine/world.h"
#include "platform/audio.h"

namespace app {

namespace {
Screenshotter g_screenshotter;
}

void InstallTraceHooks(TraceLine line, const std::vector<std::string>& rewardedOutcomes) {
  eng::SetSoundTracer([line](std::string_view op) { line({{"kind", "sound"}, {"op", std::string(op)}}); });
  // Services already build their lines with "kind" first (ad, analytics, notification, ...).
  eng::SetServiceTracer([line](const nlohmann::ordered_json& j) { line(j); });
  // Without a current world holding a ServicesModule the outcomes are silently dropped, so create
  // the world first.
  if (eng::World* w = eng::World::Current())
    if (auto* services = w->GetModule<eng::ServicesModule>()) services->SetVideoOutcomes(rewardedOutcomes);
}

// Each tracer holds a copy of the callback: call this before anything it captured by reference
// dies.
void ClearTraceHooks() {
  eng::SetSoundTracer(nullptr);
  eng::SetServiceTracer(nullptr);
}

void SetScreenshotter(Screenshotter s) { g_screenshotter = std::move(s); }

bool TakeScreenshot(Game& game, const std::string& file, int width, int height, std::string& problem) {
  // Calling an empty std::function would throw, so report failure instead.
  if (!g_screenshotter) {
    problem = "this build has no renderer";
    return false;
  }
  return g_screenshotter(game, file, width, height, problem);
}

}  // namespace app
