// Sections: 1. files and the build list  2. building object trees  3. templates
//           4. scenes  5. checks and wiring
#include "engine/content/content_store.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "platform/content.h"
#include "platform/log.h"

namespace eng {

namespace {
ContentStore* g_content = nullptr;
}
void SetCurrentContent(ContentStore* store) { g_content = store; }
ContentStore* CurrentContent() { return g_content; }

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
  if (const char* env = std::getenv("TRIMVALE_CONTENT"); env && *env) return env;
  return std::filesystem::path(TRIMVALE_SOURCE_DIR) / "content";
}

Json ContentStore::ParseFile(const std::string& rel) const {
  const auto path = root_ / rel;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(rel, "", "a readable file at " + path.string());
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return Json::parse(ss.str());
  } catch (const Json::parse_error& e) {
    throw ContentError(rel, fmt::format("byte {}", e.byte), "valid JSON");
  } catch (const Json::exception&) {
    // It parses but does not fit: a number past the range of a double (1e400).
    throw ContentError(rel, "", "valid JSON whose numbers fit in a double");
  }
}

void ContentStore::LoadBuildList() {
  const std::string file = "build.json";
  const Json j = ParseFile(file);
  if (!j.is_object()) throw ContentError(file, "", "an object with \"scenes\"");
  if (!j.contains("scenes") || !j["scenes"].is_array())
    throw ContentError(file, "/scenes", "an array of scenes");
  placeholder_ = j.value("placeholder", "");
  build_.clear();
  std::set<int> seen;
  const Json& scenes = j["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i) {
    const std::string where = fmt::format("/scenes/{}", i);
    const Json& s = scenes[i];
    if (!s.is_object() || !s.contains("index") || !s["index"].is_number_integer())
      throw ContentError(file, where, "{\"index\": integer, \"name\": text, \"file\": text}");
    BuildEntry e;
    e.index = s["index"].get<int>();
    if (e.index < 0) throw ContentError(file, where + "/index", "a build index of 0 or more");
    if (!seen.insert(e.index).second)
      throw ContentError(file, where + "/index", fmt::format("build index {} only once", e.index));
    if (s.contains("name")) {
      if (!s["name"].is_string()) throw ContentError(file, where + "/name", "a text");
      e.name = s["name"].get<std::string>();
    }
    if (s.contains("file") && !s["file"].is_null()) {
      if (!s["file"].is_string()) throw ContentError(file, where + "/file", "a scene file path or null");
      e.file = s["file"].get<std::string>();
    }
    build_.push_back(e);
  }
  for (size_t i = 0; i < build_.size(); ++i)
    if (!seen.count(static_cast<int>(i)))
      throw ContentError(file, "/scenes", fmt::format("an entry for build index {}", i));
  std::sort(build_.begin(), build_.end(), [](auto& a, auto& b) { return a.index < b.index; });
}

const BuildEntry* ContentStore::Entry(int index) const {
  for (auto& e : build_)
    if (e.index == index) return &e;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// 2. Building object trees

class BuildContext : public LoadContext {
 public:
  BuildContext(ContentStore& store, World& world, std::string file, GameObject* templateRoot)
      : store_(store), world_(world), file_(std::move(file)), templateRoot_(templateRoot) {}

  const std::string& file() const override { return file_; }
  const std::string& where() const override {
    where_.clear();
    for (auto& p : place_) where_ += p;
    return where_;
  }
  // Deferred work runs with the place and object it was deferred from, so its errors point
  // at the reference that failed.
  void Defer(std::function<void()> fn) override {
    deferred_.push_back([this, fn = std::move(fn), place = place_, obj = current_] {
      auto saved = std::exchange(place_, place);
      GameObject* savedObj = std::exchange(current_, obj);
      fn();
      place_ = std::move(saved);
      current_ = savedObj;
    });
  }
  void PushPlace(const std::string& part) override { place_.push_back(part); }
  void PopPlace() override {
    if (!place_.empty()) place_.pop_back();
  }
  GameObject* CurrentObject() override { return current_; }

  GameObject* ResolveObject(const std::string& path) override {
    GameObject* found = nullptr;
    if (templateRoot_) {
      if (path == "." || path.empty()) found = templateRoot_;
      else if (Transform* t = templateRoot_->transform()->Find(path)) found = t->gameObject();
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
    if (!found) Fail("a path to an object of this " + std::string(templateRoot_ ? "template" : "scene") +
                     " (nothing is at \"" + path + "\")");
    return found;
  }

  TemplateRef ResolveTemplate(const std::string& path) override {
    TemplateRef t = store_.GetTemplate(path);
    if (!t) Fail("a template resource path (there is no template \"" + path + "\")");
    return t;
  }

  // Builds one object (and its subtree) from JSON under `parent`.
  GameObject* BuildObject(const Json& j, Transform* parent) {
    if (!j.is_object()) Fail("an object {\"name\": ..., \"components\": [...]}");
    GameObject* g = nullptr;
    if (j.contains("template")) {
      static const std::set<std::string> keys = {"template", "name", "active", "position", "rotation", "scale", "tag", "layer"};
      CheckKeys(j, keys);
      PushPlace("/template");
      if (!j["template"].is_string()) Fail("a template resource path");
      TemplateRef t = ResolveTemplate(j["template"].get<std::string>());
      PopPlace();
      g = t->Build(world_, parent);
      if (!g) Fail("a template that builds an object");
    } else {
      static const std::set<std::string> keys = {"name", "active", "position", "rotation", "scale", "tag", "layer", "components", "children"};
      CheckKeys(j, keys);
      g = world_.CreateObject(j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "Object",
                              parent, /*building=*/true);
    }
    built_.push_back(g);
    if (!parent && !templateRoot_) roots_.push_back(g);
    if (templateRootPending_) {
      templateRoot_ = g;
      templateRootPending_ = false;
    }
    ApplyCommon(j, g);
    if (j.contains("components")) {
      PushPlace("/components");
      const Json& cs = j["components"];
      if (!cs.is_array()) Fail("an array of components");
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
        BuildObject(ch[i], g->transform());
        PopPlace();
      }
      PopPlace();
    }
    // Checked once the whole tree is there, so a template copy's own "layer" counts.
    Defer([this, g, where = where()] { CheckFixedLayers(g, where); });
    return g;
  }

  void ExpectTemplateRoot() { templateRootPending_ = true; }

  void RunDeferred() {
    // Deferred work may defer more (a list of references inside a reference): run to the end.
    for (size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
    deferred_.clear();
  }

  // Frees everything built so far (after an error); nothing was activated.
  void Discard() {
    // Refs first: destroying a root frees its whole tree.
    std::vector<Ref<GameObject>> refs(built_.begin(), built_.end());
    for (auto it = refs.rbegin(); it != refs.rend(); ++it)
      if (*it && !(*it)->transform()->parent()) world_.DestroyImmediate(it->get());
    for (auto it = refs.rbegin(); it != refs.rend(); ++it)
      if (*it) world_.DestroyImmediate(it->get());
    built_.clear();
  }

  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  void CheckKeys(const Json& j, const std::set<std::string>& keys) {
    for (auto& [k, v] : j.items())
      if (!keys.count(k)) {
        PushPlace("/" + k);
        std::string list;
        for (auto& key : keys) list += (list.empty() ? "" : ", ") + key;
        Fail("one of the object keys: " + list);
      }
  }

  void ApplyCommon(const Json& j, GameObject* g) {
    if (j.contains("name")) {
      PushPlace("/name");
      FieldCodec<std::string>::Decode(j["name"], g->name, *this);
      PopPlace();
    }
    if (j.contains("tag")) {
      PushPlace("/tag");
      FieldCodec<std::string>::Decode(j["tag"], g->tag, *this);
      PopPlace();
    }
    if (j.contains("layer")) {
      PushPlace("/layer");
      int layer = 0;
      FieldCodec<int>::Decode(j["layer"], layer, *this);
      if (layer < 0 || layer > 31) Fail("a layer from 0 to 31");
      g->layer = layer;
      PopPlace();
    }
    Transform* t = g->transform();
    if (j.contains("position")) {
      PushPlace("/position");
      Vec3 p;
      FieldCodec<Vec3>::Decode(j["position"], p, *this);
      t->SetLocalPosition(p);
      PopPlace();
    }
    if (j.contains("rotation")) {
      PushPlace("/rotation");
      Quat q;
      FieldCodec<Quat>::Decode(j["rotation"], q, *this);
      t->SetLocalRotation(q);
      PopPlace();
    }
    if (j.contains("scale")) {
      PushPlace("/scale");
      Vec3 s;
      if (j["scale"].is_number()) s = Vec3(j["scale"].get<float>());
      else FieldCodec<Vec3>::Decode(j["scale"], s, *this);
      t->SetLocalScale(s);
      PopPlace();
    }
    if (j.contains("active")) {
      PushPlace("/active");
      bool on = true;
      FieldCodec<bool>::Decode(j["active"], on, *this);
      g->SetActive(on);
      PopPlace();
    }
  }

  // Components whose meaning depends on their object's physics layer (the till volume, say)
  // name that layer in their registration.
  void CheckFixedLayers(GameObject* g, const std::string& where) {
    for (auto& c : g->components()) {
      const ComponentType* t = Registry::Get().FindByType(typeid(*c));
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
      Fail("a known component type (\"" + type + "\" is not one)");
    }
    std::unique_ptr<Component> c = t->create();
    Component* raw = c.get();
    current_ = g;
    g->Attach(std::move(c));  // the object is still being built: no hooks run yet
    for (auto& [k, v] : j.items()) {
      if (k == "type") continue;
      PushPlace("/" + k);
      if (k == "enabled") {
        bool on = true;
        FieldCodec<bool>::Decode(v, on, *this);
        raw->SetEnabled(on);
      } else if (const ComponentType::Field* f = t->FindField(k)) {
        f->decode(*raw, v, *this);
      } else {
        std::string list;
        for (auto& fld : t->fields) list += (list.empty() ? "" : ", ") + fld.name;
        Fail("a field of " + type + (list.empty() ? " (it has none)" : " (one of: " + list + ")"));
      }
      PopPlace();
    }
  }

  ContentStore& store_;
  World& world_;
  std::string file_;
  GameObject* templateRoot_;
  bool templateRootPending_ = false;
  GameObject* current_ = nullptr;
  std::vector<std::string> place_;
  mutable std::string where_;
  std::vector<std::function<void()>> deferred_;
  std::vector<GameObject*> roots_;
  std::vector<GameObject*> built_;
};

// ---------------------------------------------------------------------------------------------
// 3. Templates

class JsonTemplate : public Template {
 public:
  JsonTemplate(ContentStore& store, std::string path, std::string file, Json root)
      : store_(store), path_(std::move(path)), file_(std::move(file)), root_(std::move(root)) {}
  std::string_view path() const override { return path_; }

  GameObject* Build(World& world, Transform* parent) const override {
    if (building_) throw ContentError(file_, "", "a template that does not contain itself");
    building_ = true;
    BuildContext ctx(store_, world, file_, nullptr);
    ctx.ExpectTemplateRoot();
    try {
      GameObject* g = ctx.BuildObject(root_, parent);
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
  mutable bool building_ = false;
};

TemplateRef ContentStore::GetTemplate(std::string_view path) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second;
  const std::string p(path);
  // Resource paths are names, not file system paths: refuse anything that climbs out.
  if (p.empty() || p.find("..") != std::string::npos || p.front() == '/' || p.find('\\') != std::string::npos)
    return nullptr;
  const std::string file = "templates/" + p + ".json";
  if (!std::filesystem::exists(root_ / file)) return nullptr;
  Json j = ParseFile(file);
  auto t = std::make_shared<JsonTemplate>(*this, p, file, std::move(j));
  templates_.emplace(p, t);
  return t;
}

const Json& ContentStore::Data(std::string_view name) {
  if (auto it = data_.find(name); it != data_.end()) return it->second;
  const std::string file = "data/" + std::string(name) + ".json";
  Json j = ParseFile(file);
  return data_.emplace(std::string(name), std::move(j)).first->second;
}

// ---------------------------------------------------------------------------------------------
// 4. Scenes

void ContentStore::BuildSceneFile(World& world, const std::string& file, bool activate) {
  const Json j = ParseFile(file);
  BuildContext ctx(*this, world, file, nullptr);
  try {
    if (!j.is_object()) ctx.Fail("a scene {\"name\": ..., \"objects\": [...]}");
    for (auto& [k, v] : j.items())
      if (k != "name" && k != "objects") {
        ctx.PushPlace("/" + k);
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
    ctx.Discard();
    return;
  }
  for (GameObject* r : ctx.roots()) {
    Ref<GameObject> ref(r);
    if (ref) world.FinishBuilding(ref.get());
  }
}

bool ContentStore::BuildScene(World& world, int index) {
  const BuildEntry* e = Entry(index);
  if (!e) {
    Logf("Build index {} is not in the build list", index);
    if (placeholder_.empty()) return false;
    BuildSceneFile(world, placeholder_);
    return true;
  }
  if (e->file.empty()) {
    Logf("Scene {} ({}) is not built yet", index, e->name);
    if (placeholder_.empty()) return false;
    BuildSceneFile(world, placeholder_);
    world.activeScene().name = e->name;
    return true;
  }
  BuildSceneFile(world, e->file);
  return true;
}

// ---------------------------------------------------------------------------------------------
// 5. Checks and wiring

void ContentStore::CheckAll() {
  World scratch;  // current while it lives; nothing built in it is ever activated
  std::set<std::string> files;
  for (auto& e : build_)
    if (!e.file.empty()) files.insert(e.file);
  if (!placeholder_.empty()) files.insert(placeholder_);
  for (auto& f : files) BuildSceneFile(scratch, f, /*activate=*/false);
  const auto dir = root_ / "templates";
  if (std::filesystem::exists(dir))
    for (auto& de : std::filesystem::recursive_directory_iterator(dir)) {
      if (!de.is_regular_file() || de.path().extension() != ".json") continue;
      const std::string rel =
          std::filesystem::relative(de.path(), dir).replace_extension("").generic_string();
      TemplateRef t = GetTemplate(rel);
      if (GameObject* g = t ? t->Build(scratch, nullptr) : nullptr) scratch.DestroyImmediate(g);
    }
}

void ContentStore::Attach(World& world) {
  world.SetSceneBuilder([this](World& w, int idx) { return BuildScene(w, idx); });
  world.SetTemplateResolver([this](std::string_view p) { return GetTemplate(p); });
  world.SetSceneCount(static_cast<int>(build_.size()));
}

}  // namespace eng
