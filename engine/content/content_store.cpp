// Sections: 1. files and the build list  2. building object trees  3. templates
//           4. scenes  5. checks and wiring
#include "engine/content/content_store.h"

#include <fmt/format.h>

#include <cstdlib>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <typeindex>
#include <set>
#include <sstream>
#include <utility>

#include "platform/content.h"
#include "platform/log.h"

namespace eng {

namespace {
// Not owned. It is set from outside or, for a short while, by ServesItsTables, and is null when no
// store is current.
ContentStore* g_content = nullptr;
}
void SetCurrentContent(ContentStore* store) { g_content = store; }
ContentStore* CurrentContent() { return g_content; }

namespace {
// While a store checks its level rows or builds a scene, the game's readers of data tables
// (ContentData) see that store's tables when no other store is current: a row check that looks
// names up in another table, or a component that reads one when it is created, reads the content
// being built.
class ServesItsTables {
 public:
  // Remembers whether this guard did the setting, so that guards can nest. BuildSceneFile takes
  // one and, through LevelRow, may reach LoadLevelTable, which takes another; the inner one finds
  // a current store, sets nothing and clears nothing when it goes.
  explicit ServesItsTables(ContentStore* store) : set_(!g_content) {
    if (set_) g_content = store;
  }
  ~ServesItsTables() {
    if (set_) g_content = nullptr;
  }
  // A copy would carry set_ along and clear g_content while the first guard still needs it.
  ServesItsTables(const ServesItsTables&) = delete;
  ServesItsTables& operator=(const ServesItsTables&) = delete;

 private:
  bool set_;
};
}  // namespace

namespace {
LevelRowCheck& RowCheck() {
  // Made on the first call, so a check can be registered during another file's static
  // initialisation, whatever order the files start in. Until one is set it is empty, and
  // LoadLevelTable then leaves the level table empty.
  static LevelRowCheck check;
  return check;
}
}  // namespace
void SetLevelRowCheck(LevelRowCheck check) { RowCheck() = std::move(check); }
const LevelRowCheck& GetLevelRowCheck() { return RowCheck(); }
namespace {
nlohmann::json& RowDefaults() {
  static nlohmann::json defaults = nlohmann::json::object();
  return defaults;
}
}  // namespace
void SetLevelRowDefaults(nlohmann::json defaults) {
  // Anything but an object becomes an empty one, because LoadLevelTable walks the defaults as
  // names and values. Rows are filled in while the table loads, so new defaults do not reach a
  // table that is already loaded.
  RowDefaults() = defaults.is_object() ? std::move(defaults) : nlohmann::json::object();
}
const nlohmann::json& GetLevelRowDefaults() { return RowDefaults(); }

// Null means that no store is current. A name without a readable table behind it is another case:
// Data then throws ContentError. The result points into the store's own cache.
const nlohmann::json* ContentData(std::string_view name) {
  if (!g_content) {
    Logf("No content loaded: table \"{}\" is not available", name);
    return nullptr;
  }
  return &g_content->Data(name);
}

// ---------------------------------------------------------------------------------------------
// 1. Files and the build list

ContentStore::ContentStore(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path ContentStore::DefaultRoot() {
  // The environment variable wins when it is set and not empty; otherwise the folder is found from
  // the source path compiled in.
  if (const char* env = std::getenv("TRIMVALE_CONTENT"); env && *env) return env;
  return std::filesystem::path(TRIMVALE_SOURCE_DIR) / "content";
}

namespace {

// Texts echoed in messages are cut: a hostile file must not fill the log.
std::string Cut(std::string_view s) {
  // 60 bytes pass whole; 61 or more become 57 bytes and three dots, so a result has at most 60
  // bytes.
  if (s.size() <= 60) return std::string(s);
  return std::string(s.substr(0, 57)) + "...";
}

// One JSON-pointer step ("/" escaped as "~1", "~" as "~0").
std::string Step(std::string_view key) {
  // "a/b~c" becomes "/a~1b~0c". The tilde needs its own escape: without it, a key that contains
  // "~1" would read like a key with a slash.
  std::string out = "/";
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

// A path of a content file must stay inside the content folder.
bool InsideContent(std::string_view rel) {
  // Backslashes and colons are refused on every platform, so a path that means a folder step or a
  // drive on Windows is no valid content path elsewhere either.
  if (rel.empty() || rel.front() == '/' || rel.find('\\') != std::string_view::npos ||
      rel.find(':') != std::string_view::npos)
    return false;
  size_t start = 0;
  // The loop also runs with start equal to the size, which is what catches a trailing slash: "a/"
  // gives the parts "a" and "", and the empty part is refused. "a//b" and "a/../b" fail in the
  // same way.
  while (start <= rel.size()) {
    const size_t slash = rel.find('/', start);
    const std::string_view part = rel.substr(start, slash == std::string_view::npos ? rel.npos : slash - start);
    if (part.empty() || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

// Nesting depth of the JSON text, before the parser sees it (strings skipped); the byte where
// it first goes past `limit`, or npos.
size_t TooDeepAt(const std::string& text, int limit) {
  // A plain count of open brackets. With a limit of 2, the text "[[1],[[" is reported at byte 6,
  // where the third level opens. A stray closer lowers the count, but the parser refuses such a
  // text at that closer.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Steps over the escaped character, so an escaped quote does not end the string and the
      // brackets after it are still taken as text.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > limit) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string::npos;
}

// Texts and arrays within their limits (depth is already bounded, so this may recurse).
void CheckSizes(const Json& j, std::string& where, const std::string& file) {
  if (j.is_string()) {
    if (j.get_ref<const std::string&>().size() > ContentLimits::kText)
      throw ContentError(file, where, fmt::format("a text of at most {} bytes", ContentLimits::kText));
  } else if (j.is_array()) {
    if (j.size() > ContentLimits::kArray)
      throw ContentError(file, where, fmt::format("an array of at most {} entries", ContentLimits::kArray));
    for (size_t i = 0; i < j.size(); ++i) {
      // One buffer serves the whole walk: a step is appended before going down and cut off on the
      // way back, so at a throw it holds exactly the path of the value at fault.
      const size_t len = where.size();
      where += "/" + std::to_string(i);
      CheckSizes(j[i], where, file);
      where.resize(len);
    }
  } else if (j.is_object()) {
    if (j.size() > ContentLimits::kArray)
      throw ContentError(file, where, fmt::format("an object of at most {} keys", ContentLimits::kArray));
    for (auto& [k, v] : j.items()) {
      const size_t len = where.size();
      where += Step(k);
      // An overlong key is reported at its object, since a path with the key in it would be
      // overlong as well.
      if (k.size() > ContentLimits::kText)
        throw ContentError(file, where.substr(0, len), fmt::format("keys of at most {} bytes", ContentLimits::kText));
      CheckSizes(v, where, file);
      where.resize(len);
    }
  }
}

// j must already be known to be an object. Refusing unknown keys turns a misspelt optional key,
// "perlevel" for "perLevel", into an error instead of a setting that quietly keeps its default.
void CheckKeysOf(const Json& j, std::initializer_list<const char*> keys, const std::string& file,
                 const std::string& where) {
  for (auto& [k, v] : j.items()) {
    bool known = false;
    for (const char* key : keys) known = known || k == key;
    if (known) continue;
    std::string list;
    for (const char* key : keys) list += (list.empty() ? "" : ", ") + std::string(key);
    throw ContentError(file, where + Step(k), "one of the keys: " + list);
  }
}

}  // namespace

// The order of the steps matters: the path is checked before the disk is touched, the nesting
// before the parser builds a tree, and the sizes last, when CheckSizes can recurse over a tree of
// bounded depth. Failures are thrown as ContentError with the path relative to the root.
Json ContentStore::ParseFile(const std::string& rel) const {
  if (!InsideContent(rel))
    throw ContentError(rel, "", "a path inside the content folder (no absolute path, no \"..\")");
  const auto path = root_ / rel;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(rel, "", "a readable file at " + path.string());
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  if (const size_t at = TooDeepAt(text, ContentLimits::kJsonDepth); at != std::string::npos)
    throw ContentError(rel, fmt::format("byte {}", at),
                       fmt::format("arrays and objects nested at most {} deep", ContentLimits::kJsonDepth));
  Json j;
  try {
    j = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // parse_error derives from Json::exception, so it has to be caught first; it carries the byte
    // where the text went wrong.
    throw ContentError(rel, fmt::format("byte {}", e.byte), "valid JSON");
  } catch (const Json::exception& e) {
    // A number past double range, say.
    throw ContentError(rel, "", std::string("valid JSON (") + Cut(e.what()) + ")");
  }
  std::string where;
  CheckSizes(j, where, rel);
  return j;
}

// Replaces the placeholder and the entries with those of the file. On success build_ holds the
// indices 0 to n − 1, once each and in order, and the file paths in it have passed InsideContent.
// Whether those files exist shows up when a scene is built.
void ContentStore::LoadBuildList() {
  const std::string file = "build.json";
  const Json j = ParseFile(file);
  if (!j.is_object()) throw ContentError(file, "", "an object with \"scenes\"");
  CheckKeysOf(j, {"placeholder", "scenes"}, file, "");
  if (!j.contains("scenes") || !j["scenes"].is_array())
    throw ContentError(file, "/scenes", "an array of scenes");
  placeholder_.clear();
  if (j.contains("placeholder") && !j["placeholder"].is_null()) {
    if (!j["placeholder"].is_string()) throw ContentError(file, "/placeholder", "a scene file path or null");
    placeholder_ = j["placeholder"].get<std::string>();
    if (!InsideContent(placeholder_))
      throw ContentError(file, "/placeholder", "a path inside the content folder (no absolute path, no \"..\")");
  }
  build_.clear();
  std::set<int> seen;
  const Json& scenes = j["scenes"];
  if (scenes.size() > static_cast<size_t>(ContentLimits::kBuildIndices))
    throw ContentError(file, "/scenes", fmt::format("at most {} scenes", ContentLimits::kBuildIndices));
  for (size_t i = 0; i < scenes.size(); ++i) {
    const std::string where = fmt::format("/scenes/{}", i);
    const Json& s = scenes[i];
    if (!s.is_object() || !s.contains("index") || !s["index"].is_number_integer())
      throw ContentError(file, where, "{\"index\": integer, \"name\": text, \"file\": text}");
    CheckKeysOf(s, {"index", "name", "file", "perLevel"}, file, where);
    BuildEntry e;
    // Read as 64 bits and checked before it is narrowed: cut straight to 32 bits, 4294967296 would
    // turn into the valid index 0.
    const int64_t index = s["index"].get<int64_t>();
    if (index < 0 || index >= ContentLimits::kBuildIndices)
      throw ContentError(file, where + "/index", fmt::format("a build index from 0 to {}", ContentLimits::kBuildIndices - 1));
    e.index = static_cast<int>(index);
    if (!seen.insert(e.index).second)
      throw ContentError(file, where + "/index", fmt::format("build index {} only once", e.index));
    if (s.contains("name")) {
      if (!s["name"].is_string()) throw ContentError(file, where + "/name", "a text");
      e.name = s["name"].get<std::string>();
    }
    if (s.contains("file") && !s["file"].is_null()) {
      if (!s["file"].is_string()) throw ContentError(file, where + "/file", "a scene file path or null");
      e.file = s["file"].get<std::string>();
      if (!InsideContent(e.file))
        throw ContentError(file, where + "/file", "a path inside the content folder (no absolute path, no \"..\")");
    }
    if (s.contains("perLevel")) {
      if (!s["perLevel"].is_boolean()) throw ContentError(file, where + "/perLevel", "true or false");
      e.perLevel = s["perLevel"].get<bool>();
    }
    build_.push_back(e);
  }
  // The indices are distinct by now, so finding 0 to n − 1 among n of them proves that there is no
  // gap and nothing beyond. Indices 0 and 2 make a list of two, and 1 is reported as missing.
  for (size_t i = 0; i < build_.size(); ++i)
    if (!seen.count(static_cast<int>(i)))
      throw ContentError(file, "/scenes", fmt::format("an entry for build index {}", i));
  std::sort(build_.begin(), build_.end(), [](auto& a, auto& b) { return a.index < b.index; });
}

// Null for an index outside the list. The pointer goes into build_, so it is good until the list
// is loaded again.
const BuildEntry* ContentStore::Entry(int index) const {
  for (auto& e : build_)
    if (e.index == index) return &e;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// 2. Building object trees

// What one scene load (with every template copy inside it) may still build.
struct LoadBudget {
  // Counts up over the whole load, because nested contexts refer to the same budget. The entry
  // that asks for a copy counts as well as the objects of the template: ten copies of a template
  // with 50 objects cost 510.
  size_t objects = 0;
  // How many template copies are open inside one another at this moment. BuildOne raises it around
  // a copy and lowers it again, also on a throw, so copies side by side do not add up.
  int templateDepth = 0;
};

// Turns the JSON of one file into objects of a world. BuildObject handles repetition, BuildOne
// makes one object and goes down into its children, and the Resolve methods replace references to
// the level row and the current copy before values are decoded. Work put off with Defer waits for
// RunDeferred, when the tree is complete; after an error, Discard frees what was built. Deferred
// work keeps this context's address, so the context must neither move nor die before RunDeferred
// has ended.
class BuildContext : public LoadContext {
 public:
  BuildContext(ContentStore& store, World& world, std::string file, GameObject* templateRoot, int levelIndex,
               LoadBudget& budget)
      : store_(store),
        world_(world),
        file_(std::move(file)),
        templateRoot_(templateRoot),
        refRoot_(templateRoot),
        levelIndex_(levelIndex),
        budget_(budget) {}

  const std::string& file() const override { return file_; }
  // Joined on demand: the steps "/objects", "/0" and "/name" give "/objects/0/name". The reference
  // is to where_, which the next call overwrites, so a caller that needs the text later copies it,
  // as BuildOne does for its layer check.
  const std::string& where() const override {
    where_.clear();
    for (auto& p : place_) where_ += p;
    return where_;
  }
  // Deferred work runs with the place, object and reference root it was deferred from, so its
  // errors point at the reference that failed and its paths mean what they meant there.
  void Defer(std::function<void()> fn) override {
    deferred_.push_back([this, fn = std::move(fn), place = place_, obj = current_, root = refRoot_] {
      // A throw from fn skips the restoring below. That is fine because the build is then given
      // up, and the error was made while the saved place was in force.
      auto saved = std::exchange(place_, place);
      GameObject* savedObj = std::exchange(current_, obj);
      GameObject* savedRoot = std::exchange(refRoot_, root);
      fn();
      place_ = std::move(saved);
      current_ = savedObj;
      refRoot_ = savedRoot;
    });
  }
  // Pushes and pops balance on the normal path. A throw leaves its steps on the stack, which has
  // no effect because the context is discarded afterwards.
  void PushPlace(const std::string& part) override { place_.push_back(part); }
  void PopPlace() override {
    if (!place_.empty()) place_.pop_back();
  }
  GameObject* CurrentObject() override { return current_; }

  // The form of the path picks the starting point: "/A/B" starts at the roots of the outermost
  // scene, other paths at refRoot_ when there is one, and else at this scene's roots. A miss fails
  // instead of giving null. Just the objects built so far are found, so a reference that may name
  // a later one has to go through Defer.
  GameObject* ResolveObject(const std::string& path) override {
    GameObject* found = nullptr;
    if (path.size() > 1 && path[0] == '/') {
      // "/Cliente/Cabeza": from the roots of the scene the copy is built into, so a template
      // copied into a scene can reach the scene's own objects.
      BuildContext* scene = this;
      while (scene->outer_) scene = scene->outer_;
      const std::string rest = path.substr(1);
      const size_t slash = rest.find('/');
      // "Cliente/Cabeza" is split at 7 into the root's name and the path below it; without a
      // slash, npos makes the whole text the name. Roots may share a name: one that lacks the rest
      // of the path is passed over and the next is tried.
      const std::string first = rest.substr(0, slash);
      for (GameObject* r : scene->roots_) {
        if (r->name != first) continue;
        if (slash == std::string::npos) found = r;
        else if (Transform* t = r->transform()->Find(rest.substr(slash + 1))) found = t->gameObject();
        if (found) break;
      }
      if (!found)
        Fail("a path to an object of the scene this is copied into (\"" + Cut(path) + "\" is none there)");
      return found;
    }
    if (refRoot_) {
      // "." and the empty path mean the root itself, and "./Cabeza" means the same as "Cabeza".
      if (path == "." || path.empty()) found = refRoot_;
      else if (Transform* t = refRoot_->transform()->Find(StripDot(path))) found = t->gameObject();
    } else {
      const size_t slash = path.find('/');
      const std::string first = path.substr(0, slash);
      for (GameObject* r : roots_) {
        if (r->name != first) continue;
        if (slash == std::string::npos) found = r;
        else if (Transform* t = r->transform()->Find(path.substr(slash + 1))) found = t->gameObject();
        if (found) break;
      }
    }
    if (!found) Fail("a path to an object of this " + std::string(refRoot_ ? "template" : "scene") +
                     " (nothing is at \"" + Cut(path) + "\")");
    return found;
  }

  TemplateRef ResolveTemplate(const std::string& path) override {
    // Null stands for a missing file or a refused path. A template file that exists but is
    // malformed throws from here with its own file name in the error.
    TemplateRef t = store_.GetTemplate(path);
    if (!t) Fail("a template resource path (there is no template \"" + Cut(path) + "\")");
    return t;
  }

  // Builds one object (and its subtree) from JSON under `parent`; an object with "forEachOf"
  // is built once per entry of its list. Returns the (last) object built.
  GameObject* BuildObject(const Json& j, Transform* parent, int depth = 0) {
    if (!j.is_object()) Fail("an object {\"name\": ..., \"components\": [...]}");
    // Depth counts from the root object of one file. A template copy starts again at 0, and its
    // nesting is bounded by templateDepth instead.
    if (depth >= ContentLimits::kObjectDepth)
      Fail(fmt::format("objects nested at most {} deep", ContentLimits::kObjectDepth));
    if (!j.contains("forEachOf")) return BuildOne(j, parent, depth);
    if (templateRootPending_) {
      PushPlace("/forEachOf");
      Fail("one object at the root of a template (a repeated object cannot be one)");
    }
    PushPlace("/forEachOf");
    // Resolved before a new scope is pushed, so a repeat inside another repeat can use "$item" as
    // its list and gets the entry of the enclosing copy.
    const Json list = ResolveValue(j["forEachOf"]);
    if (!list.is_array()) Fail("a list to repeat the object for (\"$level.changeBills\", say)");
    PopPlace();
    // Stays null for an empty list, and becomes null again when the condition of the last copy
    // fails.
    GameObject* last = nullptr;
    const std::vector<Scope> scopes = ScopesOf(list);
    for (const Scope& sc : scopes) {
      // In force for the copy and its whole subtree: children see the same $item until a repeat of
      // their own covers it.
      scopes_.push_back(sc);
      try {
        last = BuildOne(j, parent, depth);
      } catch (const ContentError& e) {
        // The place in the file is the same for each copy, so the message names the entry. Nested
        // repeats each add theirs, the innermost first.
        throw ContentError(e.file(), e.where(),
                           fmt::format("{} (in the copy for entry {}, {})", e.expected(), sc.index, Cut(sc.item.dump())));
      }
      scopes_.pop_back();
    }
    return last;
  }

  // Makes the next object built the root of the template. Until that object exists, a repeat or a
  // condition on it is refused, because a template has to give exactly one object.
  void ExpectTemplateRoot() { templateRootPending_ = true; }

  // A template copied while this context builds a scene: its references are resolved with the
  // scene's, once the whole scene is there ("/Cliente/..." may name an object built later).
  void AdoptInner(std::unique_ptr<BuildContext> inner) {
    // Moving the unique_ptr into inner_ leaves the context itself where it is, so raw stays good
    // for the deferred call.
    BuildContext* raw = inner.get();
    inner_.push_back(std::move(inner));
    deferred_.push_back([raw] { raw->RunDeferred(); });
  }
  void SetOuter(BuildContext* outer) { outer_ = outer; }

  void RunDeferred() {
    // Deferred work may defer more (a list of references inside a reference): run to the end.
    for (size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
    deferred_.clear();
  }

  // Frees everything built so far (after an error); nothing was activated.
  void Discard() {
    // Refs first: destroying a root frees its whole tree.
    std::vector<Ref<GameObject>> refs(built_.begin(), built_.end());
    // Two passes, newest first. The first frees objects without a parent, along with their trees.
    // The second takes what is left, which hangs under something this context did not build, such
    // as a template copy under an object of the outer scene.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it)
      if (*it && !(*it)->transform()->parent()) world_.DestroyImmediate(it->get());
    for (auto it = refs.rbegin(); it != refs.rend(); ++it)
      if (*it) world_.DestroyImmediate(it->get());
    built_.clear();
  }

  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  // The entry of a "forEachOf" list a copy is built for.
  struct Scope {
    Json item;
    int index = 0;
    int repeat = 1;  // 1 for the first entry of its value, 2 for the second...
    int count = 1;   // entries with this value
    int group = 0;   // the rank of its value, in order of first appearance
  };

  // For the list ["a", "b", "a"] the entries get index 0, 1, 2, group 0, 1, 0, repeat 1, 1, 2 and
  // count 2, 1, 2. It takes two passes because the first entry must already know how many equal
  // ones follow. Entries are compared as JSON values, so two objects with the same content fall
  // into one group.
  static std::vector<Scope> ScopesOf(const Json& list) {
    std::vector<Scope> out;
    std::map<Json, int> groups, counts, seen;
    for (auto& e : list) {
      // emplace leaves a known value alone and the size is read before the insertion, so new
      // values get the ranks 0, 1, 2 and so on.
      groups.emplace(e, static_cast<int>(groups.size()));
      ++counts[e];
    }
    for (size_t i = 0; i < list.size(); ++i) {
      Scope s;
      s.item = list[i];
      s.index = static_cast<int>(i);
      s.group = groups[list[i]];
      s.repeat = ++seen[list[i]];
      s.count = counts[list[i]];
      out.push_back(std::move(s));
    }
    return out;
  }

  static std::string StripDot(const std::string& path) { return path.rfind("./", 0) == 0 ? path.substr(2) : path; }

  // ---- values from the level row and the copy's entry

  static bool StartsRoot(std::string_view s, std::string_view root) {
    // "level", "level.price" and "level[0]" match the root "level", but "levels" does not: a word
    // that merely begins like a root stays plain text.
    return s.substr(0, root.size()) == root &&
           (s.size() == root.size() || s[root.size()] == '.' || s[root.size()] == '[');
  }
  static bool KnownRoot(std::string_view ref) {
    for (std::string_view r : {"level", "item", "index", "repeat", "group", "count", "_repeat"})
      if (StartsRoot(ref, r)) return true;
    return false;
  }

  // Looks a reference up ("level.changeBills[2]", "item", "index"); false when it does not
  // start with a known name (then it is plain text).
  bool LookUp(std::string_view ref, Json& out) {
    // False means that the text is to be left alone. Once the root is known, a mistake in the rest
    // fails the build and does not pass as text: "$5" stays as written, while "$level" with a key
    // that the row lacks is an error.
    if (!KnownRoot(ref)) return false;
    const std::string shown = "\"$" + Cut(ref) + "\"";
    size_t i = 0;
    while (i < ref.size() && ref[i] != '.' && ref[i] != '[') ++i;
    const std::string_view root = ref.substr(0, i);
    const Json* cur = nullptr;
    Json number;
    if (root == "level") {
      // LevelRow loads the level table if that has not happened yet, so an error in the table can
      // surface here.
      cur = store_.LevelRow(levelIndex_);
      if (!cur)
        Fail(fmt::format("a level row whose scenes include build index {} for {} (no row of data/levels.json has it)",
                         levelIndex_, shown));
    } else {
      if (scopes_.empty()) Fail("a value inside a \"forEachOf\" copy for " + shown + " (this is not in one)");
      // The innermost repeat counts, and there is no name for the entries of outer ones. A
      // template copy has a context of its own that starts without scopes, so a scene's $item does
      // not reach into the template's file.
      const Scope& sc = scopes_.back();
      if (root == "item") cur = &sc.item;
      else {
        if (i != ref.size()) Fail("nothing after $" + std::string(root) + " in " + shown);
        // "_repeat" is meant for names: it is empty for a value that occurs once, and "_1", "_2"
        // and so on for one that occurs more often, which keeps the names of the copies apart.
        if (root == "index") out = sc.index;
        else if (root == "repeat") out = sc.repeat;
        else if (root == "group") out = sc.group;
        else if (root == "count") out = sc.count;
        else out = sc.count > 1 ? "_" + std::to_string(sc.repeat) : std::string();
        return true;
      }
    }
    while (i < ref.size()) {
      if (ref[i] == '.') {
        // In "level.changeBills[2]" i is 5 and e stops at 17, so the key is "changeBills". The
        // next round starts at the bracket, takes "2" and leaves i at 20, the length of the text,
        // which ends the loop.
        size_t e = i + 1;
        while (e < ref.size() && ref[e] != '.' && ref[e] != '[') ++e;
        const std::string key(ref.substr(i + 1, e - i - 1));
        if (key.empty()) Fail("a reference like $level.changeBills[2] (" + shown + " has an empty name)");
        // "length" and "sum" are computed when they are the last step and stand on an array; on an
        // object they are ordinary keys.
        if (cur->is_array() && key == "length" && e == ref.size()) {
          out = cur->size();
          return true;
        }
        if (cur->is_array() && key == "sum" && e == ref.size()) {
          int64_t total = 0;
          for (auto& n : *cur) {
            if (!n.is_number_integer()) Fail("whole numbers to add up in " + shown);
            const int64_t v = n.get<int64_t>();
            // Compares with the room that is left before adding, so total itself stays within 32
            // bits. The running total counts: a list can fail even if later negative entries would
            // bring the sum back into range.
            if ((v > 0 && total > INT32_MAX - v) || (v < 0 && total < INT32_MIN - v))
              Fail("a sum within 32 bits in " + shown);
            total += v;
          }
          out = total;
          return true;
        }
        if (!cur->is_object()) Fail(fmt::format("an object before .{} in {}", Cut(key), shown));
        auto it = cur->find(key);
        if (it == cur->end()) {
          std::string keys;
          for (auto& [k, v] : cur->items()) keys += (keys.empty() ? "" : ", ") + k;
          Fail(fmt::format("a key of the {} for {} (\"{}\" is not one; it has: {})",
                           root == "level" ? "level row" : "entry", shown, Cut(key), keys));
        }
        cur = &*it;
        i = e;
      } else {
        const size_t close = ref.find(']', i);
        // At most six digits keep stoul far from overflow, and the digit test refuses signs and
        // blanks, so "[-1]" is a bad index.
        const std::string_view digits = ref.substr(i + 1, close == ref.npos ? ref.npos : close - i - 1);
        if (close == ref.npos || digits.empty() || digits.size() > 6 ||
            digits.find_first_not_of("0123456789") != digits.npos)
          Fail("a reference like $level.changeBills[2] (" + shown + " has a bad index)");
        const size_t n = std::stoul(std::string(digits));
        if (!cur->is_array()) Fail(fmt::format("an array before [{}] in {}", n, shown));
        if (n >= cur->size()) Fail(fmt::format("an index below {} in {}", cur->size(), shown));
        cur = &(*cur)[n];
        i = close + 1;
      }
    }
    // A copy, so the caller can keep the value after its scope has been popped.
    out = *cur;
    return true;
  }

  // "{level.price} $": each {reference} replaced by its text; other braces stay as they are.
  std::string Interpolate(const std::string& s) {
    // With a level.price of 12, "{level.price} $" becomes "12 $". Inserted text is not scanned
    // again, so braces inside a value stay as they are. An opening brace without a closing one
    // ends the search, and the rest is copied unchanged.
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
      const size_t open = s.find('{', i);
      if (open == std::string::npos) break;
      const size_t close = s.find('}', open);
      if (close == std::string::npos) break;
      out.append(s, i, open - i);
      Json v;
      if (LookUp(std::string_view(s).substr(open + 1, close - open - 1), v)) {
        // A string goes in without the quotes that dump would put around it. Lists, objects and
        // null have no text form here and fail.
        if (v.is_string()) out += v.get<std::string>();
        else if (v.is_number_integer() || v.is_boolean()) out += v.dump();
        else if (v.is_number()) out += fmt::format("{}", v.get<double>());
        else Fail("a text or a number for " + Cut(s.substr(open, close - open + 1)));
      } else {
        out.append(s, open, close - open + 1);
      }
      i = close + 1;
    }
    out.append(s, i);
    return out;
  }

  // ---- conditions: "onlyIf" on an object, {"if": ..., "then": ..., "else": ...} as a value

  static bool Truthy(const Json& v) {
    // Text counts by its length and not by its meaning: "false" and "0" both hold, and an empty
    // text does not. Null does not hold.
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    if (v.is_string() || v.is_array() || v.is_object()) return !v.empty();
    return false;
  }

  // A reference holds when it is true, not zero, not empty ("$level.beard"); {"of": ref,
  // "anyOf": [...]} when the list holds one of the values (or the value is one of them:
  // {"of": "$item", "anyOf": ["Mascarilla"]}); {"not": condition}; true; false.
  bool Holds(const Json& c) {
    static const char* kShape =
        "a condition: a reference (\"$level.beard\"), {\"of\": \"$level.tools\", \"anyOf\": [...]}, "
        "{\"not\": condition}, true or false";
    if (c.is_boolean()) return c.get<bool>();
    if (c.is_string()) {
      // A word without "$" or with an unknown name is refused. Read as plain text it would be
      // non-empty and the condition would hold for each row.
      const auto& s = c.get_ref<const std::string&>();
      Json v;
      if (s.size() < 2 || s[0] != '$' || !LookUp(std::string_view(s).substr(1), v)) Fail(kShape);
      return Truthy(v);
    }
    if (c.is_object() && c.size() == 1 && c.contains("not")) {
      PushPlace("/not");
      const bool r = !Holds(c["not"]);
      PopPlace();
      return r;
    }
    if (c.is_object() && c.size() == 2 && c.contains("of") && c.contains("anyOf")) {
      PushPlace("/of");
      // Both sides are resolved first, so either may be a reference. With lists on both sides one
      // common value is enough: ["a", "b"] against ["b", "c"] holds. An empty list on either side
      // does not.
      const Json v = Resolve(c["of"]);
      PopPlace();
      PushPlace("/anyOf");
      const Json any = Resolve(c["anyOf"]);
      if (!any.is_array()) Fail("a list of the values to look for");
      PopPlace();
      auto isOne = [&any](const Json& x) { return std::find(any.begin(), any.end(), x) != any.end(); };
      if (!v.is_array()) return isOne(v);
      return std::any_of(v.begin(), v.end(), isOne);
    }
    Fail(kShape);
  }

  static bool IsConditional(const Json& j) { return j.is_object() && j.contains("if"); }

  // A conditional value: its "then" when the condition holds, else its "else"; nothing (a list
  // leaves the entry out) when it has no "else".
  std::optional<Json> ResolveConditional(const Json& j) {
    for (auto& [k, v] : j.items())
      if (k != "if" && k != "then" && k != "else") {
        PushPlace(Step(k));
        Fail("only \"if\", \"then\" and \"else\" in a conditional value");
      }
    if (!j.contains("then")) Fail("\"then\" beside \"if\": the value when the condition holds");
    PushPlace("/if");
    // Just the branch that is taken gets resolved, so the other one may use references that would
    // fail for this row.
    const bool holds = Holds(j["if"]);
    PopPlace();
    const char* branch = holds ? "then" : "else";
    // "then" was required above, so it is a missing "else" that gives nothing here.
    if (!j.contains(branch)) return std::nullopt;
    PushPlace(std::string("/") + branch);
    Json out = Resolve(j[branch]);
    PopPlace();
    return out;
  }

  // An entry of a list: a conditional entry without "else" whose condition fails is left out.
  void AppendResolved(Json& out, const Json& entry) {
    if (IsConditional(entry)) {
      if (std::optional<Json> v = ResolveConditional(entry)) out.push_back(std::move(*v));
      return;
    }
    out.push_back(Resolve(entry));
  }

  // A quick look that saves copying plain values. Yes may be wrong, as for "5 $", which Resolve
  // gives back unchanged; no is certain, because Resolve acts on "$", "{", "if" and "forEachOf".
  // Ordinary keys are not looked at, since Resolve leaves them as they are.
  static bool NeedsResolve(const Json& j) {
    if (j.is_string()) {
      const auto& s = j.get_ref<const std::string&>();
      return s.find('$') != std::string::npos || s.find('{') != std::string::npos;
    }
    if (j.is_array()) {
      for (auto& e : j)
        if (NeedsResolve(e)) return true;
      return false;
    }
    if (j.is_object()) {
      if (j.contains("forEachOf") || j.contains("if")) return true;
      for (auto& [k, v] : j.items())
        if (NeedsResolve(v)) return true;
    }
    return false;
  }

  // A string that is one whole reference keeps the type of its value: with a price of 12,
  // "$level.price" gives the number 12 and "{level.price}" the text "12". A "$" further on in the
  // string is plain text. What LookUp finds is not resolved a second time.
  Json Resolve(const Json& j) {
    if (j.is_string()) {
      const auto& s = j.get_ref<const std::string&>();
      Json v;
      if (s.size() > 1 && s[0] == '$' && LookUp(std::string_view(s).substr(1), v)) return v;
      return s.find('{') != std::string::npos ? Json(Interpolate(s)) : j;
    }
    if (j.is_array()) {
      Json out = Json::array();
      for (size_t i = 0; i < j.size(); ++i) {
        PushPlace("/" + std::to_string(i));
        AppendResolved(out, j[i]);
        PopPlace();
      }
      return out;
    }
    if (j.is_object()) {
      if (IsConditional(j)) {
        std::optional<Json> v = ResolveConditional(j);
        if (!v) Fail("an \"else\" value (only an entry of a list may be left out)");
        return std::move(*v);
      }
      if (j.contains("forEachOf")) {
        for (auto& [k, v] : j.items())
          if (k != "forEachOf" && k != "value" && k != "values") {
            PushPlace(Step(k));
            Fail("only \"forEachOf\" and \"value\" (or \"values\") in a repeated value");
          }
        // True both when the two keys are present and when neither is; exactly one is wanted.
        if (j.contains("value") == j.contains("values"))
          Fail("\"value\" beside \"forEachOf\" (or \"values\", several per entry): what each entry becomes");
        const bool several = j.contains("values");
        if (several && !j["values"].is_array()) {
          PushPlace("/values");
          Fail("a list of what each entry becomes");
        }
        PushPlace("/forEachOf");
        const Json list = Resolve(j["forEachOf"]);
        if (!list.is_array()) Fail("a list to repeat the value for");
        PopPlace();
        Json out = Json::array();
        PushPlace(several ? "/values" : "/value");
        // The results form one flat list: the entries [1, 2] with the values ["{item}a",
        // "{item}b"] give "1a", "1b", "2a", "2b".
        for (const Scope& sc : ScopesOf(list)) {
          scopes_.push_back(sc);
          if (!several) {
            AppendResolved(out, j["value"]);
          } else {
            const Json& vs = j["values"];
            for (size_t i = 0; i < vs.size(); ++i) {
              PushPlace("/" + std::to_string(i));
              AppendResolved(out, vs[i]);
              PopPlace();
            }
          }
          scopes_.pop_back();
        }
        PopPlace();
        return out;
      }
      Json out = Json::object();
      for (auto& [k, v] : j.items()) {
        PushPlace(Step(k));
        out[k] = Resolve(v);
        PopPlace();
      }
      return out;
    }
    return j;
  }

  Json ResolveValue(const Json& raw) { return NeedsResolve(raw) ? Resolve(raw) : raw; }

  // Decodes a value after resolving its references; a bad resolved value says where it came from.
  template <class F>
  void DecodeResolved(const Json& raw, F&& decode) {
    if (!NeedsResolve(raw)) {
      decode(raw);
      return;
    }
    const Json v = Resolve(raw);
    try {
      decode(v);
    } catch (const ContentError& e) {
      // The note is for a text that became another value: the file shows the reference while the
      // decoder complains about what it stood for. Other errors pass on unchanged.
      if (!raw.is_string() || v == raw) throw;
      throw ContentError(e.file(), e.where(),
                         fmt::format("{} (\"{}\" is {})", e.expected(), Cut(raw.get<std::string>()), Cut(v.dump())));
    }
  }

  // ---- objects

  GameObject* BuildOne(const Json& j, Transform* parent, int depth) {
    // A template a scene copies for some rows only (a tool's step, the beard) is checked with
    // the rows that copy it, not on its own.
    if (store_.checking_ && j.contains("template") && j["template"].is_string())
      store_.namedInScenes_.insert(j["template"].get<std::string>());
    // Decided before the object is counted or created, so one that is left out costs no budget.
    // The template's name has been noted by then, whichever way the condition goes.
    if (j.contains("onlyIf")) {
      PushPlace("/onlyIf");
      if (templateRootPending_) Fail("a condition on a copy of the template, not on its root");
      const bool built = Holds(j["onlyIf"]);
      PopPlace();
      if (!built) return nullptr;
    }
    if (++budget_.objects > ContentLimits::kObjects)
      Fail(fmt::format("at most {} objects in one scene", ContentLimits::kObjects));
    GameObject* g = nullptr;
    if (j.contains("template")) {
      // A copy takes neither "components" nor "children": its content comes from the template and
      // is changed through "set".
      static const std::set<std::string> keys = {"template", "name", "active", "position", "rotation", "scale",
                                                 "tag", "layer", "set", "forEachOf", "spacing", "onlyIf"};
      CheckKeys(j, keys);
      PushPlace("/template");
      if (!j["template"].is_string()) Fail("a template resource path");
      // The path may take values ("Grooming/Paso{item}" for each tool of the row).
      const std::string& path = j["template"].get_ref<const std::string&>();
      TemplateRef t = ResolveTemplate(path.find('{') != std::string::npos ? Interpolate(path) : path);
      if (budget_.templateDepth >= ContentLimits::kTemplateDepth)
        Fail(fmt::format("template copies inside one another at most {} deep", ContentLimits::kTemplateDepth));
      ++budget_.templateDepth;
      try {
        // The copy of a JSON template comes back with its tree built but its references still
        // waiting, so the name, position and "set" values below are in place before any of them is
        // looked up.
        g = BuildTemplate(*t, parent);
      } catch (...) {
        --budget_.templateDepth;
        throw;
      }
      --budget_.templateDepth;
      PopPlace();
      if (!g) Fail("a template that builds an object");
      // CheckAll reads this set later and does not build these templates a second time.
      if (store_.checking_) store_.checkedInScenes_.insert(std::string(t->path()));
    } else {
      static const std::set<std::string> keys = {"name",       "active",   "position",  "rotation",
                                                 "scale",      "tag",      "layer",     "components",
                                                 "children",   "forEachOf", "spacing",  "onlyIf"};
      CheckKeys(j, keys);
      // "Object" remains the name when the JSON gives none.
      g = world_.CreateObject("Object", parent, /*building=*/true);
    }
    // Recorded before anything below can throw, so that Discard finds the object.
    built_.push_back(g);
    if (!parent && !templateRoot_) roots_.push_back(g);
    if (templateRootPending_) {
      // Done before any field of the object is decoded, because Defer saves refRoot_ together with
      // the work: a reference put off earlier would start from the scene's roots instead.
      templateRoot_ = refRoot_ = g;
      templateRootPending_ = false;
    }
    // The object's own values come first, because the spacing is added to the position set here.
    ApplyCommon(j, g);
    if (j.contains("spacing")) ApplySpacing(j["spacing"], g);
    if (j.contains("set")) {
      PushPlace("/set");
      ApplySet(j["set"], g);
      PopPlace();
    }
    if (j.contains("components")) {
      PushPlace("/components");
      const Json& cs = j["components"];
      if (!cs.is_array()) Fail("an array of components");
      if (cs.size() > ContentLimits::kComponents)
        Fail(fmt::format("at most {} components on one object", ContentLimits::kComponents));
      for (size_t i = 0; i < cs.size(); ++i) {
        PushPlace("/" + std::to_string(i));
        BuildComponent(cs[i], g);
        PopPlace();
      }
      PopPlace();
    }
    if (j.contains("children")) {
      PushPlace("/children");
      const Json& ch = j["children"];
      if (!ch.is_array()) Fail("an array of objects");
      for (size_t i = 0; i < ch.size(); ++i) {
        PushPlace("/" + std::to_string(i));
        // One child entry may give several objects or none, so the result is not used; the objects
        // are already attached under g.
        BuildObject(ch[i], g->transform(), depth + 1);
        PopPlace();
      }
      PopPlace();
    }
    // Checked once the whole tree is there, so a template copy's own "layer" counts.
    // A copy's root is checked by the scene that copies it, once the copy's own "layer" is on it.
    if (!(outer_ && g == templateRoot_)) Defer([this, g, where = where()] { CheckFixedLayers(g, where); });
    return g;
  }

  GameObject* BuildTemplate(const Template& t, Transform* parent);

  void CheckKeys(const Json& j, const std::set<std::string>& keys) {
    for (auto& [k, v] : j.items())
      if (!keys.count(k)) {
        PushPlace(Step(k));
        std::string list;
        for (auto& key : keys) list += (list.empty() ? "" : ", ") + key;
        Fail("one of the object keys: " + list);
      }
  }

  // Keys that are absent leave the object as it is, so a template copy keeps the values of its
  // template. Those present pass through DecodeResolved and may therefore be references.
  void ApplyCommon(const Json& j, GameObject* g) {
    if (j.contains("name")) {
      PushPlace("/name");
      DecodeResolved(j["name"], [&](const Json& v) { FieldCodec<std::string>::Decode(v, g->name, *this); });
      PopPlace();
    }
    if (j.contains("tag")) {
      PushPlace("/tag");
      DecodeResolved(j["tag"], [&](const Json& v) { FieldCodec<std::string>::Decode(v, g->tag, *this); });
      PopPlace();
    }
    if (j.contains("layer")) {
      PushPlace("/layer");
      int layer = 0;
      DecodeResolved(j["layer"], [&](const Json& v) { FieldCodec<int>::Decode(v, layer, *this); });
      // Checked in a variable of its own, so a layer outside the range does not get onto the
      // object.
      if (layer < 0 || layer > 31) Fail("a layer from 0 to 31");
      g->layer = layer;
      PopPlace();
    }
    Transform* t = g->transform();
    if (j.contains("position")) {
      PushPlace("/position");
      Vec3 p;
      DecodeResolved(j["position"], [&](const Json& v) { FieldCodec<Vec3>::Decode(v, p, *this); });
      t->SetLocalPosition(p);
      PopPlace();
    }
    if (j.contains("rotation")) {
      PushPlace("/rotation");
      Quat q;
      DecodeResolved(j["rotation"], [&](const Json& v) { FieldCodec<Quat>::Decode(v, q, *this); });
      t->SetLocalRotation(q);
      PopPlace();
    }
    if (j.contains("scale")) {
      PushPlace("/scale");
      Vec3 s;
      DecodeResolved(j["scale"], [&](const Json& v) {
        // A single number scales all three axes alike: 2 means (2, 2, 2).
        if (v.is_number()) s = Vec3(v.get<float>());
        else FieldCodec<Vec3>::Decode(v, s, *this);
      });
      t->SetLocalScale(s);
      PopPlace();
    }
    if (j.contains("active")) {
      PushPlace("/active");
      bool on = true;
      DecodeResolved(j["active"], [&](const Json& v) { FieldCodec<bool>::Decode(v, on, *this); });
      g->SetActive(on);
      PopPlace();
    }
  }

  // "spacing": {"index": [x, y, z], "group": [...], "repeat": [...]}: a copy of a repeated
  // object moves on by index × the first, group × the second and (repeat − 1) × the third.
  void ApplySpacing(const Json& j, GameObject* g) {
    PushPlace("/spacing");
    if (scopes_.empty()) Fail("\"spacing\" only beside \"forEachOf\"");
    if (!j.is_object()) Fail("{\"index\": [x, y, z], \"group\": [x, y, z], \"repeat\": [x, y, z]}");
    const Scope& sc = scopes_.back();
    // Starts from the position ApplyCommon left. With (1, 0, 0) and an "index" step of (2, 0, 0),
    // the copy with index 3 lands at x = 1 + 2 × 3 = 7. The repeat number starts at 1, so one is
    // taken off and the first copy of a value does not move.
    Vec3 p = g->transform()->localPosition();
    for (auto& [k, v] : j.items()) {
      PushPlace(Step(k));
      Vec3 step;
      FieldCodec<Vec3>::Decode(v, step, *this);
      if (k == "index") p += step * static_cast<float>(sc.index);
      else if (k == "group") p += step * static_cast<float>(sc.group);
      else if (k == "repeat") p += step * static_cast<float>(sc.repeat - 1);
      else Fail("one of the spacing keys: index, group, repeat");
      PopPlace();
    }
    g->transform()->SetLocalPosition(p);
    PopPlace();
  }

  // "set": {"<path in the copy>": {"<Type>": {"<field>": value, "enabled": bool}}}: values for
  // fields of the copy's components, decoded as in the template; paths in them (object
  // references) are from the copy's root, as in the template itself.
  void ApplySet(const Json& j, GameObject* copy) {
    if (!j.is_object()) Fail("{\"path in the template\": {\"Type\": {\"field\": value}}}");
    // Work deferred by the fields below saves this root with it, so their object references are
    // looked up inside the copy even though they run much later. The old root and object return at
    // the end; a throw ends the build anyway.
    GameObject* savedRoot = std::exchange(refRoot_, copy);
    GameObject* savedObj = current_;
    for (auto& [path, types] : j.items()) {
      PushPlace(Step(path));
      GameObject* target = copy;
      if (path != "." && !path.empty()) {
        Transform* t = copy->transform()->Find(StripDot(path));
        if (!t) Fail("a path to an object of the template (nothing is at \"" + Cut(path) + "\")");
        target = t->gameObject();
      }
      if (!types.is_object()) Fail("{\"Type\": {\"field\": value}}");
      for (auto& [typeName, fields] : types.items()) {
        PushPlace(Step(typeName));
        const ComponentType* type = Registry::Get().Find(typeName);
        if (!type) Fail("a known component type (\"" + Cut(typeName) + "\" is not one)");
        Component* comp = nullptr;
        // The first component of exactly this type is taken; a second one of the same type on the
        // object cannot be reached through "set".
        for (auto& c : target->components())
          if (TypeOf(*c) == type->type) {
            comp = c.get();
            break;
          }
        if (!comp) Fail("a " + typeName + " on \"" + Cut(path) + "\" of the template (there is none)");
        if (!fields.is_object()) Fail("{\"field\": value, ...}");
        // Codecs that ask for CurrentObject get the object whose fields are being set, not the one
        // that holds the "set".
        current_ = target;
        for (auto& [k, v] : fields.items()) {
          PushPlace(Step(k));
          DecodeField(*type, *comp, k, v);
          PopPlace();
        }
        PopPlace();
      }
      PopPlace();
    }
    current_ = savedObj;
    refRoot_ = savedRoot;
  }

  void DecodeField(const ComponentType& t, Component& c, const std::string& k, const Json& v) {
    // "enabled" comes before the registered fields, so it works for every component type and a
    // field registered under that name would not be reached.
    if (k == "enabled") {
      bool on = true;
      DecodeResolved(v, [&](const Json& r) { FieldCodec<bool>::Decode(r, on, *this); });
      c.SetEnabled(on);
    } else if (const ComponentType::Field* f = t.FindField(k)) {
      DecodeResolved(v, [&](const Json& r) { f->decode(c, r, *this); });
    } else {
      std::string list;
      for (auto& fld : t.fields) list += (list.empty() ? "" : ", ") + fld.name;
      Fail("a field of " + t.name + (list.empty() ? " (it has none)" : " (one of: " + list + ")"));
    }
  }

  // Components whose meaning depends on their object's physics layer (the till volume, say)
  // name that layer in their registration.
  void CheckFixedLayers(GameObject* g, const std::string& where) {
    // A negative fixedLayer means that the type makes no demand. The error is put together here
    // and not by Fail, so that it can point at "/layer" even when the object does not write that
    // key.
    for (auto& c : g->components()) {
      const ComponentType* t = Registry::Get().FindByType(TypeOf(*c));
      if (!t || t->fixedLayer < 0 || g->layer == t->fixedLayer) continue;
      throw ContentError(file_, where + "/layer",
                         fmt::format("layer {} for an object with {} (\"{}\" is on layer {})", t->fixedLayer,
                                     t->name, g->name, g->layer));
    }
  }

  void BuildComponent(const Json& j, GameObject* g) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
      Fail("a component {\"type\": \"Name\", field: value, ...}");
    const std::string type = j["type"].get<std::string>();
    const ComponentType* t = Registry::Get().Find(type);
    if (!t) {
      PushPlace("/type");
      Fail("a known component type (\"" + Cut(type) + "\" is not one)");
    }
    std::unique_ptr<Component> c = t->create();
    // Kept because the owning pointer moves to g in a moment. Attaching before the fields are read
    // means that a throw while decoding frees the component along with its object.
    Component* raw = c.get();
    current_ = g;
    g->Attach(std::move(c));  // the object is still being built: no hooks run yet
    for (auto& [k, v] : j.items()) {
      if (k == "type") continue;
      PushPlace(Step(k));
      DecodeField(*t, *raw, k, v);
      PopPlace();
    }
  }

  ContentStore& store_;
  World& world_;
  std::string file_;
  // Null until the first object of a template exists, and null throughout for a scene.
  GameObject* templateRoot_;
  GameObject* refRoot_;  // paths start here; null: from the scene's roots
  int levelIndex_;
  LoadBudget& budget_;
  bool templateRootPending_ = false;
  GameObject* current_ = nullptr;
  std::vector<std::string> place_;
  mutable std::string where_;
  std::vector<std::function<void()>> deferred_;
  // The objects without a parent, in file order; BuildSceneFile finishes these, and paths from the
  // scene start at them.
  std::vector<GameObject*> roots_;
  // In order of creation. A template copy is entered here by its root, while the objects inside it
  // are in the list of the copy's own context.
  std::vector<GameObject*> built_;
  // The innermost repeat is last, and LookUp reads that one.
  std::vector<Scope> scopes_;
  BuildContext* outer_ = nullptr;                       // the context this template copy is built in
  std::vector<std::unique_ptr<BuildContext>> inner_;    // template copies whose references wait
};

// ---------------------------------------------------------------------------------------------
// 3. Templates

class JsonTemplate : public Template {
 public:
  JsonTemplate(ContentStore& store, std::string path, std::string file, Json root)
      : store_(store), path_(std::move(path)), file_(std::move(file)), root_(std::move(root)) {}
  std::string_view path() const override { return path_; }

  // A copy spawned while the game runs: the level is the active scene's.
  GameObject* Build(World& world, Transform* parent) const override {
    // A copy spawned by itself gets the limits of a whole load, apart from the scene it goes into.
    LoadBudget budget;
    return BuildFor(world, parent, world.activeScene().buildIndex, budget);
  }

  GameObject* BuildFor(World& world, Transform* parent, int levelIndex, LoadBudget& budget,
                       BuildContext* outer = nullptr) const {
    // GetTemplate hands out one shared object per path, so a template reached again from inside
    // its own build, directly or by way of others, finds the flag set. Without it the copies would
    // nest until the depth limit stopped them, with a message that does not name the cause.
    if (building_) throw ContentError(file_, "", "a template that does not contain itself");
    building_ = true;
    if (outer) {
      // Inside a scene build: references wait for the whole scene.
      auto ctx = std::make_unique<BuildContext>(store_, world, file_, nullptr, levelIndex, budget);
      ctx->SetOuter(outer);
      ctx->ExpectTemplateRoot();
      try {
        GameObject* g = ctx->BuildObject(root_, parent);
        // Cleared as soon as the tree stands, so the same template can be copied again beside this
        // one. The waiting references need no flag, and the outer context runs them.
        building_ = false;
        outer->AdoptInner(std::move(ctx));
        return g;
      } catch (...) {
        building_ = false;
        // Frees just this copy. The outer build does the same with its own objects as the error
        // passes through it.
        ctx->Discard();
        throw;
      }
    }
    BuildContext ctx(store_, world, file_, nullptr, levelIndex, budget);
    ctx.ExpectTemplateRoot();
    try {
      GameObject* g = ctx.BuildObject(root_, parent);
      // No scene is being built around this copy, so its references are resolved at once. Nothing
      // here calls FinishBuilding; that is left to the caller.
      ctx.RunDeferred();
      building_ = false;
      return g;
    } catch (...) {
      building_ = false;
      ctx.Discard();
      throw;
    }
  }

 private:
  ContentStore& store_;
  std::string path_, file_;
  Json root_;
  // Mutable because Build is const. It marks a build in progress and is reset on each way out,
  // throws included.
  mutable bool building_ = false;
};

GameObject* BuildContext::BuildTemplate(const Template& t, Transform* parent) {
  // Passing this context on makes the copy share its level and budget and leave its references for
  // later. Another kind of template builds by itself, and the objects inside it are not counted.
  if (auto* jt = dynamic_cast<const JsonTemplate*>(&t)) return jt->BuildFor(world_, parent, levelIndex_, budget_, this);
  return t.Build(world_, parent);
}

TemplateRef ContentStore::GetTemplate(std::string_view path) {
  // A template is parsed once and then shared, so later changes to its file are not seen. A miss
  // is not remembered: a file that appears afterwards is found by the next call.
  if (auto it = templates_.find(path); it != templates_.end()) return it->second;
  const std::string p(path);
  // Resource paths are names, not file system paths: refuse anything that climbs out.
  if (p.empty() || p.find("..") != std::string::npos || p.front() == '/' || p.find('\\') != std::string::npos)
    return nullptr;
  const std::string file = "templates/" + p + ".json";
  if (!InsideContent(file) || !std::filesystem::exists(root_ / file)) return nullptr;
  Json j = ParseFile(file);
  // The template keeps a reference to this store, so a TemplateRef must not be used once the store
  // is gone.
  auto t = std::make_shared<JsonTemplate>(*this, p, file, std::move(j));
  templates_.emplace(p, t);
  return t;
}

const Json& ContentStore::Data(std::string_view name) {
  if (auto it = data_.find(name); it != data_.end()) return it->second;
  const std::string file = "data/" + std::string(name) + ".json";
  // Parsed before it is entered, so a failure leaves nothing in the cache and the next call tries
  // again.
  Json j = ParseFile(file);
  return data_.emplace(std::string(name), std::move(j)).first->second;
}

// The level table: every row checked by the game's row check, each build index in one row.
void ContentStore::LoadLevelTable() {
  ServesItsTables serving(this);
  // Present but empty from the start: a row check that asks for a level row finds this table and
  // does not start the loading again. It is also the final result when there is no check or no
  // file.
  levelRows_.emplace();
  rowCopies_.clear();
  const LevelRowCheck& check = GetLevelRowCheck();
  const std::string file = "data/levels.json";
  if (!check || !std::filesystem::exists(root_ / file)) return;
  const Json& t = Data("levels");
  std::vector<LevelRowEntry> rows;
  try {
    if (!t.is_object()) throw ContentError(file, "", "an object {\"levels\": [row, ...]}");
    CheckKeysOf(t, {"levels"}, file, "");
    if (!t.contains("levels") || !t["levels"].is_array()) throw ContentError(file, "/levels", "an array of level rows");
    std::map<int, size_t> owner;
    const Json& list = t["levels"];
    for (size_t i = 0; i < list.size(); ++i) {
      DataContext ctx(file);
      ctx.PushPlace("/levels/" + std::to_string(i));
      if (!list[i].is_object()) ctx.Fail("a level row {\"level\": ..., \"intro\": ..., ...}");
      std::vector<int> scenes = check(list[i], ctx);
      for (int s : scenes) {
        // Skipped while no build list is loaded, as there is nothing to compare with.
        if (!build_.empty() && !Entry(s))
          ctx.Fail(fmt::format("build indices of the build list ({} is not one)", s));
        // emplace keeps the first owner, so the message can name it: with scene 3 in rows 0 and 2,
        // the error is raised at row 2 and mentions row 0.
        if (auto [it, fresh] = owner.emplace(s, i); !fresh)
          ctx.Fail(fmt::format("scenes of one row only (build index {} is also in row {})", s, it->second));
      }
      // A scene reads the row with the values it leaves out filled in.
      auto filled = std::make_unique<Json>(list[i]);
      // The check has seen the row as written; the defaults go into the copy afterwards. They fill
      // top-level keys that are absent, and a key that is present with null stays null.
      for (auto& [k, v] : GetLevelRowDefaults().items())
        if (!filled->contains(k)) (*filled)[k] = v;
      // The JSON sits on the heap and rowCopies_ owns it, so the pointer stored in the entry
      // survives the growth of both vectors.
      rows.push_back({std::move(scenes), filled.get()});
      rowCopies_.push_back(std::move(filled));
    }
  } catch (...) {
    // Back to "not loaded", so the next LevelRow call raises the error again and does not serve
    // the empty table from above.
    levelRows_.reset();
    throw;
  }
  levelRows_ = std::move(rows);
}

// Loads the table on first use, which may throw. Null when no row lists the index.
const Json* ContentStore::LevelRow(int buildIndex) {
  if (!levelRows_) LoadLevelTable();
  for (const LevelRowEntry& e : *levelRows_)
    if (std::find(e.scenes.begin(), e.scenes.end(), buildIndex) != e.scenes.end()) return e.row;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// 4. Scenes

void ContentStore::BuildSceneFile(World& world, const std::string& file, bool activate) {
  // Takes the level from the active scene, as a template spawned during play does.
  BuildSceneFile(world, file, activate, world.activeScene().buildIndex);
}

// The objects are all built first, then the deferred references run, and after that the roots are
// finished one by one, so references are in place before any root is finished. A throw before that
// frees the objects built so far, though the scene's name may already have changed.
void ContentStore::BuildSceneFile(World& world, const std::string& file, bool activate, int buildIndex) {
  ServesItsTables serving(this);
  const Json j = ParseFile(file);
  LoadBudget budget;
  BuildContext ctx(*this, world, file, nullptr, buildIndex, budget);
  try {
    if (!j.is_object()) ctx.Fail("a scene {\"name\": ..., \"objects\": [...]}");
    for (auto& [k, v] : j.items())
      if (k != "name" && k != "objects") {
        ctx.PushPlace(Step(k));
        ctx.Fail("only \"name\" and \"objects\" at the top of a scene");
      }
    if (j.contains("name") && j["name"].is_string()) world.activeScene().name = j["name"].get<std::string>();
    ctx.PushPlace("/objects");
    if (!j.contains("objects") || !j["objects"].is_array()) ctx.Fail("an array of objects");
    const Json& objs = j["objects"];
    for (size_t i = 0; i < objs.size(); ++i) {
      ctx.PushPlace("/" + std::to_string(i));
      ctx.BuildObject(objs[i], nullptr);
      ctx.PopPlace();
    }
    ctx.PopPlace();
    ctx.RunDeferred();
  } catch (...) {
    ctx.Discard();
    throw;
  }
  if (!activate) {
    // A check ends here: building the tree and resolving its references is what brings out the
    // errors.
    ctx.Discard();
    return;
  }
  for (GameObject* r : ctx.roots()) {
    Ref<GameObject> ref(r);
    if (ref) world.FinishBuilding(ref.get());
  }
}

bool ContentStore::BuildScene(World& world, int index) {
  // True also when the placeholder was built in the scene's place; false when nothing could be
  // built because there is no placeholder. A broken file is neither: its ContentError goes on to
  // the caller.
  const BuildEntry* e = Entry(index);
  if (!e) {
    Logf("Build index {} is not in the build list", index);
    if (placeholder_.empty()) return false;
    BuildSceneFile(world, placeholder_, true, index);
    return true;
  }
  if (e->file.empty()) {
    Logf("Scene {} ({}) is not built yet", index, e->name);
    if (placeholder_.empty()) return false;
    BuildSceneFile(world, placeholder_, true, index);
    // Set after the build, because BuildSceneFile takes the name from the placeholder's own file.
    world.activeScene().name = e->name;
    return true;
  }
  if (e->perLevel && !LevelRow(index)) {
    // A level scene is made from its row: without one there is nothing to build it from.
    Logf("Scene {} ({}) is not built yet: no level row describes it", index, e->name);
    if (placeholder_.empty()) return false;
    BuildSceneFile(world, placeholder_, true, index);
    world.activeScene().name = e->name;
    return true;
  }
  BuildSceneFile(world, e->file, true, index);
  return true;
}

// ---------------------------------------------------------------------------------------------
// 5. Checks and wiring

// "Grooming/Paso{item}" names every template from "Grooming/Paso" on, in the same folder.
bool ContentStore::NamedInScenes(const std::string& path) const {
  for (const std::string& named : namedInScenes_) {
    // For "Grooming/Paso{item}", before is "Grooming/Paso" and after is empty. "Grooming/Paso3"
    // leaves "3" in the middle and matches; "Grooming/Paso" leaves nothing and "Grooming/Paso/3"
    // leaves a slash, so neither does.
    const size_t open = named.find('{');
    if (open == std::string::npos) {
      if (named == path) return true;
      continue;
    }
    const size_t close = named.find('}', open);
    const std::string before = named.substr(0, open);
    const std::string after = close == std::string::npos ? "" : named.substr(close + 1);
    // The length is tested first. Otherwise before and after could overlap in a short path, as
    // "ab" and "bc" do in "abc", and the subtraction below would wrap around.
    if (path.size() < before.size() + after.size() || path.compare(0, before.size(), before) != 0 ||
        path.compare(path.size() - after.size(), after.size(), after) != 0)
      continue;
    const std::string middle = path.substr(before.size(), path.size() - before.size() - after.size());
    if (!middle.empty() && middle.find('/') == std::string::npos) return true;
  }
  return false;
}

void ContentStore::CheckAll() {
  // Makes the row check run again even if the table was loaded before, on the JSON that Data may
  // already hold. It comes ahead of the scenes because they read the rows.
  levelRows_.reset();
  LoadLevelTable();
  World scratch;  // current while it lives; nothing built in it is ever activated
  // While this is set, BuildOne notes the templates that scenes copy or name. The loop over the
  // template folder reads both sets, so the scenes have to be built first.
  checking_ = true;
  checkedInScenes_.clear();
  namedInScenes_.clear();
  try {
    // Each scene with the level row of its own build index.
    // A level scene no row describes stands in with the placeholder, so it is not built.
    for (auto& e : build_)
      if (!e.file.empty() && (!e.perLevel || LevelRow(e.index)))
        BuildSceneFile(scratch, e.file, /*activate=*/false, e.index);
    // −1 is no index of the build list, so the placeholder is checked without a level row and has
    // to do without "$level".
    if (!placeholder_.empty()) BuildSceneFile(scratch, placeholder_, /*activate=*/false, -1);
    // Templates no scene copies (those the game spawns itself) on their own, outside any level.
    const auto dir = root_ / "templates";
    if (std::filesystem::exists(dir))
      for (auto& de : std::filesystem::recursive_directory_iterator(dir)) {
        if (!de.is_regular_file() || de.path().extension() != ".json") continue;
        const std::string rel =
            std::filesystem::relative(de.path(), dir).replace_extension("").generic_string();
        // The first set holds templates that were really built inside a scene; the second also
        // covers those that stood behind a condition that failed.
        if (checkedInScenes_.count(rel) || NamedInScenes(rel)) continue;
        TemplateRef t = GetTemplate(rel);
        // Build returns a tree that is not yet activated, so it can be destroyed at once, before
        // the next template.
        if (GameObject* g = t ? t->Build(scratch, nullptr) : nullptr) scratch.DestroyImmediate(g);
      }
  } catch (...) {
    // Reset on a throw as well, or later scene loads would go on filling the two sets.
    checking_ = false;
    throw;
  }
  checking_ = false;
}

void ContentStore::Attach(World& world) {
  // The callbacks hold this pointer, so the store must outlive the world's use of them. The scene
  // count is taken once, so the build list has to be loaded before this call, and a list loaded
  // later needs another one.
  world.SetSceneBuilder([this](World& w, int idx) { return BuildScene(w, idx); });
  world.SetTemplateResolver([this](std::string_view p) { return GetTemplate(p); });
  world.SetSceneCount(static_cast<int>(build_.size()));
}

}  // namespace eng
