// Data tables from content (the level table, say), read by the game at run time.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// The table content/data/<name>.json, or nullptr (with a log line) when there is none.
const nlohmann::json* ContentData(std::string_view name);

}  // namespace eng
