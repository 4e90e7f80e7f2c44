// The scenario runner, in-process: what it prints, and how it fails.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game.h"
#include "app/scenario.h"
#include "app/bot/level_bot.h"
#include "engine/content/content_store.h"
#include "engine/prefs/sqlite_store.h"
#include "flow/aviso_partida.h"
#include "platform/prefs.h"
#include <sqlite3.h>
#include "engine/world.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "services/ads_manager.h"
#include "tests/support/copia_contenido.h"

namespace {

using nlohmann::json;

// Drives the scenario runner and the game inside the test process instead of through the binary.
// Scenario tests pass in JSON, read the output back as one JSON record per line and pick records
// by kind; the last record carries the final scene and store. Start-up tests drive a Game by hand
// in a fixed order: Boot, Start, then Frame for each step of time. Tests that need their own store
// or content use a named directory under the system's temporary path and remove it when done.
struct ScenarioRun {
  int rc;
  std::vector<json> lines;
  std::string err;
  // Returns copies in the order they were printed, so an index into the result is also a position
  // in time: scenes[0] is the first scene reported and scenes[1] the next.
  std::vector<json> Of(const std::string& kind) const {
    std::vector<json> out;
    for (auto& l : lines)
      if (l["kind"] == kind) out.push_back(l);
    return out;
  }
};

ScenarioRun RunText(const std::string& text) {
  std::ostringstream out, err;
  const int rc = app::RunScenario(json::parse(text), "test.json", {}, out, err);
  ScenarioRun r{rc, {}, err.str()};
  std::istringstream in(out.str());
  // Each printed line must be JSON by itself. json::parse throws on one that is not, and
  // GoogleTest reports the exception as a failure of the calling test.
  for (std::string line; std::getline(in, line);) r.lines.push_back(json::parse(line));
  return r;
}

TEST(ScenarioTest, FromTheSplashOnAFreshStoreTheHubLoadsOneAndAHalfSecondsLater) {
  const ScenarioRun r = RunText(R"({"steps": [{"until_scene": 1, "timeout": 5}]})");
  ASSERT_EQ(r.rc, 0) << r.err;
  const auto scenes = r.Of("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[0]["index"], 0);
  EXPECT_EQ(scenes[1]["index"], 1);
  EXPECT_DOUBLE_EQ(scenes[1]["t"].get<double>(), 1.5);
  // Calling back() on an empty vector is undefined, so the run must have printed something before
  // its last record is read.
  ASSERT_FALSE(r.lines.empty());
  EXPECT_EQ(r.lines.back()["kind"], "end");
  EXPECT_EQ(r.lines.back()["scene"], 1);
  EXPECT_EQ(r.Of("analytics").at(0)["event"], "initialize");
}

TEST(ScenarioTest, StartingPrefsClockAndWritesAreTracedAndEndInTheStore) {
  const ScenarioRun r = RunText(R"({"start_scene": 1, "clock": {"local": "2026-03-01T10:00:00", "utc_offset_minutes": 60},
     "prefs": {"Nivelespasados": 4, "GuardarFechaDaily": "1"},
     "steps": [{"wait": 0.5}, {"set_pref": {"llaves": 3}}, {"advance_clock": 3600}]})");
  ASSERT_EQ(r.rc, 0) << r.err;
  // The starting store is not traced; the hub's own writes (its buttons' shown flags) and the
  // step's write are.
  std::vector<json> prefs;
  for (const json& p : r.Of("pref")) {
    EXPECT_NE(p["key"], "Nivelespasados");
    EXPECT_NE(p["key"], "GuardarFechaDaily");
    if (p["key"] == "llaves") prefs.push_back(p);
  }
  ASSERT_EQ(prefs.size(), 1u);
  EXPECT_EQ(prefs[0]["value"], 3);
  const json& end = r.lines.back();
  // The final record holds the whole store, so the starting values show up here although they were
  // not traced. Types survive as well: 4 stays a number and "1" stays text.
  EXPECT_EQ(end["prefs"]["Nivelespasados"], 4);
  EXPECT_EQ(end["prefs"]["GuardarFechaDaily"], "1");
  EXPECT_EQ(end["prefs"]["llaves"], 3);
}

TEST(ScenarioTest, BadFilesExitWithTwoAndNameThePlace) {
  struct Case {
    const char* text;
    const char* place;
  };
  // Places are written as JSON pointers with steps counted from 0. A missing key is named where it
  // should have stood: the file that holds just a seed is reported at /steps.
  for (const Case c : {Case{R"({"steps": [{"wait": "soon"}]})", "/steps/0/wait"},
                       Case{R"({"steps": [{"fly": 1}]})", "/steps/0"},
                       Case{R"({"steps": [], "colour": 1})", "/colour"},
                       Case{R"({"clock": {"local": "yesterday"}, "steps": []})", "/clock/local"},
                       Case{R"({"steps": [{"call": "NoSuchThing.Go"}]})", "/steps/0/call"},
                       Case{R"({"wait": 1})", "/wait"}, Case{R"({"seed": 1})", "/steps"},
                       // A key the game knows keeps its type.
                       Case{R"({"prefs": {"Nivelespasados": "abc"}, "steps": []})", "/prefs/Nivelespasados"},
                       Case{R"({"steps": [{"set_pref": {"GuardarFechaDaily": 5}}]})",
                            "/steps/0/set_pref/GuardarFechaDaily"},
                       Case{R"({"steps": [{"autoplay_stage": true, "for": -1}]})", "/steps/0/for"}}) {
    SCOPED_TRACE(c.text);
    const ScenarioRun r = RunText(c.text);
    EXPECT_EQ(r.rc, 2);
    EXPECT_NE(r.err.find(c.place), std::string::npos) << r.err;
  }
}

TEST(ScenarioTest, ThePlayerMayStopHalfwayThroughAStage) {
  // Called before the run, as in the other test whose autoplay_stage step is actually carried out.
  // The bad-file case with the same step is refused with exit code 2 and does without it.
  app::InstallStagePlayers();
  // Level 3's razor, two seconds in: some of the beard is shaved, the stage is not over.
  const ScenarioRun r = RunText(R"({"start_scene": 10, "prefs": {"tutochek": 1, "tutochekcamara": 1, "tutochekgiro": 1},
     "steps": [{"wait": 1}, {"autoplay_stage": true, "for": 3}, {"wait": 0.1}]})");
  ASSERT_EQ(r.rc, 0) << r.err;
  bool shaved = false, ended = false;
  // Both flags are needed: progress alone could come from a stage played to its end, and a missing
  // end alone could mean that nothing was played.
  for (const json& e : r.Of("event")) {
    shaved = shaved || e["name"] == "UsarCuchilla.ProgresoCuchilla";
    ended = ended || e["name"] == "CambiarDeHerramienta.UltimaTareaTerminada";
  }
  EXPECT_TRUE(shaved);
  EXPECT_FALSE(ended);
  EXPECT_EQ(r.lines.back()["scene"], 10);
}

TEST(ScenarioTest, AStepPastItsTimeoutStopsWithThreeAndSaysWhich) {
  const ScenarioRun r = RunText(R"({"steps": [{"wait": 0.1}, {"until_event": "Vuelto.terminoVuelto", "timeout": 2}]})");
  EXPECT_EQ(r.rc, 3);
  const auto t = r.Of("timeout");
  ASSERT_EQ(t.size(), 1u);
  // Steps count from 0, so 1 is the until_event step and the short wait before it is step 0.
  EXPECT_EQ(t[0]["step"], 1);
  EXPECT_EQ(r.lines.back()["kind"], "end");
}

TEST(ScenarioTest, AStepThatCannotBeDoneStopsWithFourAndSaysWhy) {
  app::InstallStagePlayers();
  struct Case {
    const char* text;
    const char* says;
  };
  // A picture under a plain file cannot be written by anyone; the splash is no stage to play.
  for (const Case c : {Case{R"({"steps": [{"wait": 0.1}, {"screenshot": "/etc/passwd/shot.png"}, {"wait": 1}]})",
                            "screenshot"},
                       Case{R"({"steps": [{"autoplay_stage": true, "timeout": 5}]})", "scene 0"}}) {
    SCOPED_TRACE(c.text);
    const ScenarioRun r = RunText(c.text);
    EXPECT_EQ(r.rc, 4);
    const auto failed = r.Of("failed");
    // The reason is expected twice, in the one "failed" record and on standard error, and the
    // closing "end" record is still printed after a failure.
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0]["text"].get<std::string>().find(c.says), std::string::npos) << failed[0];
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.lines.back()["kind"], "end");
  }
}

TEST(StartUpTest, OpeningTheHubAgainKeepsOneAdsManager) {
  const auto dir = std::filesystem::temp_directory_path() / "trimvale-startup-test";
  // A run that stopped early may have left its store behind, and old values would change how this
  // one starts.
  std::filesystem::remove_all(dir);
  app::GameConfig cfg;
  cfg.dataDir = dir;
  app::Game game(cfg);
  std::string error;
  ASSERT_EQ(game.Boot(error), 0) << error;
  game.Start();
  // These frames carry the game from the splash to the hub. The assertion that follows confirms
  // the arrival, since the rest of the test depends on it.
  for (int i = 0; i < 120; ++i) game.Frame(eng::kFixedStep);
  ASSERT_EQ(eng::Scenes::ActiveIndex(), 1);
  AdsManager* first = AdsManager::Instance();
  ASSERT_NE(first, nullptr);
  eng::Scenes::Load(1);
  for (int i = 0; i < 3; ++i) game.Frame(eng::kFixedStep);
  // The same pointer shows that the first manager survived the reload, and the count of one shows
  // that the hub's second opening left no other beside it.
  EXPECT_EQ(AdsManager::Instance(), first);
  EXPECT_EQ(eng::FindObjectsOfType<AdsManager>(true).size(), 1u);
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST(ScenarioTest, ASceneNotBuiltYetSaysSoAndItsButtonLeadsBackToTheHub) {
  // Every scene of the plan is built from its level row: a table of the first level alone
  // leaves scene 40 without one.
  const auto contenido = std::filesystem::temp_directory_path() / "trimvale-scenario-one-level";
  test_support::CopiarContenido(contenido);
  {
    std::ifstream in(contenido / "data/levels.json");
    // The table is read completely before the same file is opened for writing below, because
    // opening it that way empties it.
    json tabla = json::parse(in);
    // Only the rows are cut down to the first; the table's other keys are written back as they
    // were.
    tabla["levels"] = json::array({tabla["levels"][0]});
    // The unnamed stream closes at the end of this statement, so the shortened table is fully on
    // disk before the runner loads it.
    std::ofstream(contenido / "data/levels.json") << tabla.dump();
  }
  app::ScenarioOptions opciones;
  opciones.contentRoot = contenido;
  std::ostringstream out, err;
  const int rc = app::RunScenario(json::parse(R"({"start_scene": 40, "steps": [{"wait": 0.2}, {"press": "BotonVolver"},
     {"until_scene": 1, "timeout": 2}]})"), "test.json", opciones, out, err);
  ScenarioRun r{rc, {}, err.str()};
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) r.lines.push_back(json::parse(line));
  // Removed ahead of the assertion, because a failing ASSERT leaves the function at once and would
  // keep the copy on disk.
  std::filesystem::remove_all(contenido);
  ASSERT_EQ(r.rc, 0) << r.err;
  bool said = false;
  for (auto& l : r.Of("log")) said = said || l["text"] == "Scene 40 is not built yet";
  EXPECT_TRUE(said);
  EXPECT_EQ(r.lines.back()["scene"], 1);
}

}  // namespace

namespace {

TEST(StartUpTest, AnUnreadableStoreIsKeptAsideAndThePlayerIsToldOnScreen) {
  const auto dir = std::filesystem::temp_directory_path() / "trimvale-unreadable-store-test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "prefs.db") << "{\"llaves\": 3}"; }
  {
    app::GameConfig cfg;
    cfg.dataDir = dir;
    // Starting in the hub skips the splash, so the notice can be expected after a single frame.
    cfg.startScene = 1;
    app::Game game(cfg);
    std::string error;
    ASSERT_EQ(game.Boot(error), 0) << error;
    game.Start();
    game.Frame(eng::kFixedStep);
    eng::GameObject* aviso = eng::FindObject("AvisoPartida");
    ASSERT_NE(aviso, nullptr);
    auto* texto = eng::FindObject("Panel")->transform()->Find("Texto")->gameObject()->GetComponent<eng::Text>();
    EXPECT_NE(texto->text.find("could not be read"), std::string::npos);
    const auto ok = app::LocateOnScreen(eng::FindObject("BotonEntendido"));
    ASSERT_TRUE(ok.has_value());
    // Press and release are placed in separate frames, as a real tap would be, and the frames
    // after them give the notice time to go away.
    game.input().PointerDown(0, *ok);
    game.Frame(eng::kFixedStep);
    game.input().PointerUp(0, *ok);
    for (int i = 0; i < 3; ++i) game.Frame(eng::kFixedStep);
    EXPECT_EQ(eng::FindObject("AvisoPartida"), nullptr);
  }
  int kept = 0;
  // rfind with position 0 can match only at the start of the name, so this counts files with that
  // prefix, each adding 0 or 1. It runs after the block above has destroyed the game.
  for (auto& e : std::filesystem::directory_iterator(dir))
    kept += e.path().filename().string().rfind("prefs.db.unreadable-", 0) == 0;
  EXPECT_EQ(kept, 1);
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// A stored text that is not UTF-8 (edited by hand) is printed with its bad bytes escaped, in
// the pref lines and in the final store alike, and the run goes on.
TEST(ScenarioTest, TextThatIsNotUtf8IsPrintedEscaped) {
  const auto dir = std::filesystem::temp_directory_path() / "trimvale-scenario-utf8-test";
  std::filesystem::remove_all(dir);
  eng::SqliteStore::Open(dir / "prefs.db").store->SetString("GuardarFecha7", "a\xff\xc3(b\xe2\x82\xac");
  std::ostringstream out, err;
  app::ScenarioOptions o;
  o.dataDir = dir;
  const int rc = app::RunScenario(json::parse(R"({"start_scene": 1, "steps": [{"wait": 0.1}]})"), "t.json", o, out, err);
  // The directory can go before the checks, as everything they need is already in out and err.
  std::filesystem::remove_all(dir);
  ASSERT_EQ(rc, 0) << err.str();
  std::string last;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) last = line;
  const json end = json::parse(last);
  // Traced by byte: FF never occurs in UTF-8, and C3 opens a two-byte character that "(" cannot
  // complete, so both come out as a backslash, an x and two hex digits. The bytes E2 82 AC form
  // one valid character and pass through unchanged.
  EXPECT_EQ(end["prefs"]["GuardarFecha7"], "a\\xFF\\xC3(b\xe2\x82\xac");
}

// The ends of every documented range are accepted.
TEST(ScenarioTest, NumbersAtTheEndsOfTheirRangesRun) {
  // The seed is the largest unsigned 64-bit number, and the two prefs sit at the ends of a signed
  // 32-bit one. The clock jumps cancel out, going back first and then forward by the same amount.
  // Waiting for scene 1 with a timeout of 0 succeeds because the run is already there.
  const ScenarioRun r = RunText(R"({"seed": 18446744073709551615, "start_scene": 1,
     "clock": {"local": "2026-01-01T00:00:00", "utc_offset_minutes": -1080},
     "prefs": {"llaves": -2147483648, "idActual": 2147483647},
     "steps": [{"wait": 0}, {"advance_clock": -3155760000}, {"advance_clock": 3155760000},
               {"pointer_down": [-1000000, 1000000], "button": 1}, {"pointer_move": [0, 0], "over": 0},
               {"pointer_up": true, "button": 1}, {"until_scene": 1, "timeout": 0}, {"screen": [1, 16384]}]})");
  EXPECT_EQ(r.rc, 0) << r.err;
}

}  // namespace

namespace {

// Another program holds the save while the game runs: the game plays on, tells the player
// once after a few seconds that nothing is being saved, and saves as soon as it can.
TEST(StartUpTest, ASaveHeldByAnotherProgramIsToldOnScreenOnceAndSavedWhenItCan) {
  const auto dir = std::filesystem::temp_directory_path() / "trimvale-held-store-test";
  std::filesystem::remove_all(dir);
  eng::SqliteStore::Open(dir / "prefs.db").store->SetInt("llaves", 1);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &holder), SQLITE_OK);
  // The write lock is taken before the game boots, so the game finds the save held from its first
  // moment, with llaves at 1 in the file.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    app::GameConfig cfg;
    cfg.dataDir = dir;
    cfg.startScene = 1;
    app::Game game(cfg);
    std::string error;
    ASSERT_EQ(game.Boot(error), 0) << error;
    game.Start();
    eng::PlayerPrefs::SetInt("llaves", 2);
    // At 60 frames a second, 120 frames are 2 seconds and must pass in silence; the next 120 bring
    // the total to 4, by which time the notice must be up. Its delay may therefore change only
    // within those bounds.
    for (int i = 0; i < 120; ++i) game.Frame(1 / 60.f);
    EXPECT_EQ(eng::FindObject("AvisoPartida"), nullptr) << "told too soon";
    // The game reads its own new value back although the file cannot take it yet.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("llaves", 0), 2);
    for (int i = 0; i < 120; ++i) game.Frame(1 / 60.f);
    ASSERT_NE(eng::FindObject("AvisoPartida"), nullptr);
    auto* texto = eng::FindObject("Panel")->transform()->Find("Texto")->gameObject()->GetComponent<eng::Text>();
    EXPECT_NE(texto->text.find("not being saved right now: another program is using the save file"),
              std::string::npos)
        << texto->text;
    EXPECT_EQ(eng::FindObjectsOfType<AvisoPartida>(true).size(), 1u);
    // Another 5 seconds with the lock still held: a notice that repeated itself would show up as a
    // second AvisoPartida.
    for (int i = 0; i < 300; ++i) game.Frame(1 / 60.f);
    EXPECT_EQ(eng::FindObjectsOfType<AvisoPartida>(true).size(), 1u) << "told more than once";

    // Ending the transaction frees the lock, and a single frame must then be enough for the game
    // to write what it had kept back.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    game.Frame(1 / 60.f);
    EXPECT_FALSE(game.store().HasKeptBack());
  }
  sqlite3_close(holder);
  // Read from the file once the game is gone: 2 is the value set while the save was held, and the
  // 1 planted at the start would mean it was lost.
  EXPECT_EQ(eng::SqliteStore::Open(dir / "prefs.db").store->GetInt("llaves", 0), 2);
  std::filesystem::remove_all(dir);
}

}  // namespace
