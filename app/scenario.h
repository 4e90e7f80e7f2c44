// The scenario runner: a scripted game, headless, at a fixed step of 1/60 s, printing one JSON
// object per line (scene loads, preference writes, events, analytics, sounds, rewarded videos,
// log lines, and at the end the whole store). The format is described in docs/scenarios.md.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/math.h"

namespace eng {
class GameObject;
}

namespace app {

class Game;

struct ScenarioOptions {
  std::filesystem::path dataDir;  // empty: a fresh temporary folder, removed afterwards
  std::filesystem::path contentRoot;
};

// Exit codes: 0 fine, 2 bad scenario file or content, 3 a step timed out.
int RunScenarioFile(const std::filesystem::path& file, const ScenarioOptions& options, std::ostream& out,
                    std::ostream& err);
int RunScenario(const nlohmann::json& scenario, const std::string& fileName, const ScenarioOptions& options,
                std::ostream& out, std::ostream& err);

// The check a scenario file's text gets before anything runs (valid JSON, its keys, every
// value's type and range): empty when it may run, else the message (exit code 2).
std::string CheckScenarioText(std::string_view text);

// Where an object is on screen (pixels, bottom-left origin): a UI element's centre, or a scene
// object's position seen by the main camera. Empty when it is not on screen.
std::optional<eng::Vec2> LocateOnScreen(eng::GameObject* obj);

// Lets a stage be played by the built-in player inside a scenario step ({"autoplay_stage":
// true}): finished within the timeout, timed out, or the loaded scene is none the player plays.
// Installed by the player.
enum class StageResult { kDone, kTimedOut, kNotAStage };
using StagePlayer = std::function<StageResult(Game& game, double timeoutSeconds, std::ostream& out)>;
void SetStagePlayer(StagePlayer player);
// The step {"autoplay_levels": N, "timeout": S}: from the hub, N whole levels with everything
// between them, within S seconds of game time; false with `problem` set when it got stuck.
using LevelsPlayer =
    std::function<bool(Game& game, int levels, double timeoutSeconds, std::ostream& out, std::string& problem)>;
void SetLevelsPlayer(LevelsPlayer player);

}  // namespace app
