// Analytics: progression events (a level started or a stage of it completed) and design
// events (a named thing the player did, with an optional text value). The game's second
// analytics service only takes design events. Every event is written as a JSON line to
// "analytics.jsonl" in the player's data folder and shown in the scenario trace.
#pragma once

#include <string_view>

namespace eng {

enum class ProgressionStatus { Start, Complete, Fail };

struct Analytics {
  static void Initialize();
  // `score` -1 means "no score".
  static void ProgressionEvent(ProgressionStatus status, std::string_view level,
                               std::string_view subLevel, int score);
  // An empty value means the event has none.
  static void DesignEvent(std::string_view name, std::string_view value = {});
  // A design event of the second analytics service.
  static void SecondServiceDesignEvent(std::string_view name);
};

}  // namespace eng
