// The readers of outside input, as the fuzzers drive them. Content targets write the bytes into
// a private copy of the game's content (so every template and table a scene may name is there)
// and load them as the game does at start; the store target writes them as a save file.
#include "app/fuzz_entries.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "app/game.h"
#include "app/scenario.h"
#include "engine/content/content_store.h"
#include "engine/prefs/sqlite_store.h"
#include "engine/world.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "state/aspecto.h"
#include "state/momento.h"

namespace app::fuzz {
namespace fs = std::filesystem;

namespace {

// A scratch folder for this process, removed when it ends.
struct Scratch {
  fs::path dir;
  Scratch() {
    std::error_code ec;
    dir = fs::temp_directory_path(ec) / ("trimvale-fuzz-" + std::to_string(getpid()));
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    fs::copy(eng::ContentStore::DefaultRoot(), dir / "content", fs::copy_options::recursive, ec);
    fs::create_directories(dir / "content" / "templates" / "Fuzz", ec);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

Scratch& Here() {
  static Scratch scratch;
  return scratch;
}

void Quiet() {
  static const bool once = [] {
    eng::SetLogSink([](std::string_view) {});
    RegisterAllComponents();
    return true;
  }();
  (void)once;
}

void Write(const fs::path& file, const uint8_t* data, size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
}

// Puts a content file back as the game ships it once the input has been tried.
struct Restore {
  fs::path file, original;
  ~Restore() {
    std::error_code ec;
    if (original.empty()) fs::remove(file, ec);
    else fs::copy_file(original, file, fs::copy_options::overwrite_existing, ec);
  }
};

// Loads `relative` (holding the input) as the game would, with a fresh content store.
void ContentFile(const std::string& relative, const uint8_t* data, size_t size,
                 void (*load)(eng::ContentStore&, eng::World&)) {
  Quiet();
  const fs::path root = Here().dir / "content";
  const fs::path shipped = eng::ContentStore::DefaultRoot() / relative;
  std::error_code ec;
  Restore restore{root / relative, fs::exists(shipped, ec) ? shipped : fs::path()};
  Write(root / relative, data, size);
  eng::ContentStore store(root);
  eng::SetCurrentContent(&store);
  try {
    eng::World scratch;
    load(store, scratch);
  } catch (const eng::ContentError&) {
    // the clean way for content to be refused
  }
  eng::SetCurrentContent(nullptr);
}

void Scene(const uint8_t* data, size_t size) {
  ContentFile("scenes/fuzz.json", data, size, [](eng::ContentStore& store, eng::World& world) {
    store.LoadBuildList();
    store.Attach(world);
    store.BuildSceneFile(world, "scenes/fuzz.json", /*activate=*/false);
  });
}

void Template(const uint8_t* data, size_t size) {
  ContentFile("templates/Fuzz/Objetivo.json", data, size, [](eng::ContentStore& store, eng::World& world) {
    store.LoadBuildList();
    store.Attach(world);
    if (eng::TemplateRef t = store.GetTemplate("Fuzz/Objetivo"))
      if (eng::GameObject* g = t->Build(world, nullptr)) world.DestroyImmediate(g);
  });
}

void LevelTable(const uint8_t* data, size_t size) {
  ContentFile("data/levels.json", data, size, [](eng::ContentStore& store, eng::World&) {
    store.Data("levels");
    store.LoadBuildList();
    store.CheckAll();
  });
}

// The look table: every row's look checked against it, the table's own check, and its colours read.
void LookTable(const uint8_t* data, size_t size) {
  ContentFile("data/looks.json", data, size, [](eng::ContentStore& store, eng::World&) {
    store.LoadBuildList();
    store.LevelRow(3);
    aspecto::ComprobarTabla();
    eng::Color c, p;
    for (const std::string& n : aspecto::Nombres(aspecto::Tipo::Pelo)) aspecto::ColorPelo(n, c);
    for (const std::string& n : aspecto::Nombres(aspecto::Tipo::Piel)) aspecto::ColorPiel(n, c);
    for (const std::string& n : aspecto::Nombres(aspecto::Tipo::Ropa)) aspecto::ColoresRopa(n, c, p);
  });
}

void BuildPlan(const uint8_t* data, size_t size) {
  ContentFile("build.json", data, size, [](eng::ContentStore& store, eng::World& world) {
    store.LoadBuildList();
    store.Attach(world);
    for (const eng::BuildEntry& e : store.buildList()) store.Entry(e.index);
  });
}

void ScenarioText(const uint8_t* data, size_t size) {
  Quiet();
  CheckScenarioText(std::string_view(reinterpret_cast<const char*>(data), size));
}

void Moment(const uint8_t* data, size_t size) {
  static eng::FixedWallClock clock(*eng::ParseLocalDateTime("2026-06-01T12:00:00"), 120);
  eng::SetCurrentWallClock(&clock);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  momento::LeerMomento(text);
  momento::TicksDesde(text);
  momento::MinutosDesde(text);
  if (size >= 8) {
    int64_t value = 0;
    std::memcpy(&value, data, 8);
    momento::Decodificar(value);
    momento::CodificarUtc(value);
  }
  eng::SetCurrentWallClock(nullptr);
}

void Store(const uint8_t* data, size_t size) {
  Quiet();
  const fs::path dir = Here().dir / "store";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  Write(dir / "prefs.db", data, size);
  eng::OpenResult opened = eng::SqliteStore::Open(dir / "prefs.db");
  for (const auto& [key, value] : opened.store->All()) (void)opened.store->HasKey(key);
  opened.store->SetInt("llaves", 1);
  opened.store->SetString("GuardarFecha7", "-1");
  opened.store.reset();
  fs::remove_all(dir, ec);
}

}  // namespace

const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {
      {"scene", &Scene},           {"template", &Template}, {"level_table", &LevelTable},
      {"build_plan", &BuildPlan},  {"scenario", &ScenarioText}, {"moment", &Moment},
      {"store", &Store},           {"look_table", &LookTable},
  };
  return targets;
}

const Target* FindTarget(const std::string& name) {
  for (const Target& t : Targets())
    if (name == t.name) return &t;
  return nullptr;
}

}  // namespace app::fuzz
