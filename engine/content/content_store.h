// Content as data: the build list (build index -> scene file), scene files, object templates by
// resource path, and data tables (the level table). Everything is JSON under one content root.
//
//   content/build.json                 {"placeholder": "scenes/placeholder.json",
//                                       "scenes": [{"index": 0, "name": "Splash",
//                                                   "file": "scenes/splash.json"}, ...]}
//   content/scenes/*.json              {"name": "...", "objects": [object, ...]}
//   content/templates/<path>.json      one object: the template's root
//   content/data/<name>.json           tables the game reads (levels.json)
//
// An object: {"name", "active", "tag", "layer", "position", "rotation" (Euler degrees),
// "scale", "components": [{"type": "Registered", "enabled": bool, field: value, ...}],
// "children": [object, ...]}, or a template copy {"template": "Levels/X", "name", "active",
// "position", "rotation", "scale", "tag", "layer", "set": {path: {Type: {field: value}}}}.
// Object references are paths of names: in a scene from a root object ("Canvas/Panel"), in a
// template (and in a copy's "set") from its root ("." is the root itself).
//
// Values may come from the level row of the scene being built ("$level.price",
// "$level.changeBills[2]", "$level.customerBills.length" or ".sum", "{level.price} $" in a text). An
// object with "forEachOf": "$level.changeBills" is built once per entry, with "$item", "$index",
// "$repeat", "$group" (and "{item}", "{_repeat}" in texts) and "spacing" for the copies'
// positions; a value {"forEachOf": ..., "value": ...} is an array made the same way.
// docs/architecture.md has the whole shape.
//
// Any mistake (bad JSON, unknown component, field or handler, a value of the wrong type, a
// reference to nothing, content past the limits below) throws ContentError naming the file,
// the place and what was expected.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/registry.h"

namespace eng {

// Limits no real scene comes near; content past them is refused at load.
struct ContentLimits {
  static constexpr int kJsonDepth = 200;          // arrays and objects inside one another
  static constexpr int kObjectDepth = 48;         // objects inside objects ("children")
  static constexpr int kTemplateDepth = 16;       // template copies inside template copies
  static constexpr size_t kObjects = 20000;       // objects one scene or template build makes
  static constexpr size_t kComponents = 64;       // components on one object
  static constexpr size_t kText = 16384;          // bytes of one text
  static constexpr size_t kArray = 4096;          // entries of one array or object
  static constexpr int kBuildIndices = 1000;      // entries of the build list
};

struct BuildEntry {
  int index = 0;
  std::string name;
  std::string file;  // empty: not built yet, the placeholder scene stands in
  // Made from its level row (a scene shared by every level): with no row of the level table
  // for this index, the placeholder stands in.
  bool perLevel = false;
};

class ContentStore {
 public:
  explicit ContentStore(std::filesystem::path root);

  // The content root the programs use: $TRIMVALE_CONTENT, else the source tree's content/.
  static std::filesystem::path DefaultRoot();

  // Reads build.json; throws ContentError.
  void LoadBuildList();
  const std::vector<BuildEntry>& buildList() const { return build_; }
  const BuildEntry* Entry(int index) const;

  // Builds scene `index` into `world` (inactive until every reference is resolved, then
  // activated root by root). Returns false when the index is outside the build list.
  bool BuildScene(World& world, int index);
  // Builds a scene file into `world` directly (tests, tools); its level row is the one of the
  // world's active build index, or of `buildIndex` when given.
  // With activate false the tree is built, checked and thrown away (content checks).
  void BuildSceneFile(World& world, const std::string& relativeFile, bool activate = true);
  void BuildSceneFile(World& world, const std::string& relativeFile, bool activate, int buildIndex);

  // The level row whose scenes include `buildIndex`, or nullptr. The table is read and checked
  // (SetLevelRowCheck) on first use; throws ContentError for a broken table. Without a check
  // set up, or without data/levels.json, there are no rows.
  const Json* LevelRow(int buildIndex);

  // The template at a resource path ("Levels/BarberiaIntro"), parsed once; nullptr when there
  // is no such file. Throws ContentError for a file that is there but broken.
  TemplateRef GetTemplate(std::string_view path);

  // A data table (content/data/<name>.json), parsed once; throws ContentError when missing.
  const Json& Data(std::string_view name);

  // Loads the level table, every scene of the build list (with its level row) and every
  // template into a scratch world, so a broken file is found at start-up rather than in the
  // middle of a game.
  void CheckAll();

  // Wires a world to this store (scene builder, template resolver, scene count).
  void Attach(World& world);

  const std::filesystem::path& root() const { return root_; }
  // Parses a file under the root; refuses paths that leave it, JSON past the limits.
  Json ParseFile(const std::string& relativeFile) const;

 private:
  friend class JsonTemplate;
  friend class BuildContext;
  struct LevelRowEntry {
    std::vector<int> scenes;
    const Json* row;
  };
  void LoadLevelTable();
  std::optional<std::vector<LevelRowEntry>> levelRows_;
  std::vector<std::unique_ptr<Json>> rowCopies_;  // the rows scenes read, defaults filled in
  std::set<std::string, std::less<>> checkedInScenes_;  // templates a scene check built
  std::set<std::string, std::less<>> namedInScenes_;    // template paths scenes name, built or not
  bool NamedInScenes(const std::string& path) const;
  bool checking_ = false;
  std::filesystem::path root_;
  std::vector<BuildEntry> build_;
  std::string placeholder_;
  std::map<std::string, TemplateRef, std::less<>> templates_;
  std::map<std::string, Json, std::less<>> data_;
};

// The content store the running program uses (set by the program), for game code that reads
// data tables through platform/content.h.
void SetCurrentContent(ContentStore* store);
ContentStore* CurrentContent();

}  // namespace eng
