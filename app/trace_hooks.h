// Wires the platform services' observation hooks (analytics, sounds, rewarded videos) to the
// scenario trace, and the scripted rewarded-video outcomes; and the screenshot hook.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

class Game;

// A trace line's fields (after "t"), in order: {{"kind", "sound"}, {"op", "PlayBtTap"}}.
using TraceLine = std::function<void(const nlohmann::ordered_json&)>;
void InstallTraceHooks(TraceLine line, const std::vector<std::string>& rewardedOutcomes);
void ClearTraceHooks();

// Writes a PNG of the current frame; false (with `problem` set) where no picture can be made.
using Screenshotter =
    std::function<bool(Game&, const std::string& file, int width, int height, std::string& problem)>;
void SetScreenshotter(Screenshotter s);
bool TakeScreenshot(Game& game, const std::string& file, int width, int height, std::string& problem);

}  // namespace app
