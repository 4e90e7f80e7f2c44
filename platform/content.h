// Data tables from content (the level table, say), read by the game at run time.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/registry.h"

namespace eng {

// The table content/data/<name>.json, or nullptr (with a log line) when there is none. While
// content is being built (a scene, the level rows' check) with no content current, the tables
// are those of the content being built.
const nlohmann::json* ContentData(std::string_view name);

// The level table, content/data/levels.json: {"levels": [row, ...]}. The game says what a row
// holds: its check decodes one row, fails through `ctx` on an unknown key or a bad value, and
// returns the build indices of the row's scenes. The content store checks every row at start,
// and a scene's values may come from the row that includes the scene ("$level.price").
using LevelRowCheck = std::function<std::vector<int>(const nlohmann::json& row, LoadContext& ctx)>;
void SetLevelRowCheck(LevelRowCheck check);
const LevelRowCheck& GetLevelRowCheck();
// Values a row may leave out, {"key": value, ...}: a scene's "$level.key" reads the value given
// here when its row has none (the row's own check decodes the row as it stands).
void SetLevelRowDefaults(nlohmann::json defaults);
const nlohmann::json& GetLevelRowDefaults();

// Decoding a data table: places as in a scene ("/levels/0/price"), no object references.
class DataContext : public LoadContext {
 public:
  explicit DataContext(std::string file) : file_(std::move(file)) {}
  const std::string& file() const override { return file_; }
  const std::string& where() const override {
    where_.clear();
    for (auto& p : place_) where_ += p;
    return where_;
  }
  void Defer(std::function<void()> fn) override { fn(); }
  GameObject* ResolveObject(const std::string& path) override {
    Fail("a value (a data table holds no object paths, \"" + path + "\" is one)");
  }
  TemplateRef ResolveTemplate(const std::string& path) override {
    Fail("a value (a data table holds no template paths, \"" + path + "\" is one)");
  }
  void PushPlace(const std::string& part) override { place_.push_back(part); }
  void PopPlace() override {
    if (!place_.empty()) place_.pop_back();
  }
  GameObject* CurrentObject() override { return nullptr; }

 private:
  std::string file_;
  std::vector<std::string> place_;
  mutable std::string where_;
};

}  // namespace eng
