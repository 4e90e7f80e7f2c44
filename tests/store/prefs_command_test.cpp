// `trimvale prefs dump|set|reset` on a store in a scratch folder.
#include "app/prefs_command.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/prefs/sqlite_store.h"
#include "store_test_support.h"

namespace {

// Runs the prefs command in-process on a scratch folder and checks its exit code, its two output
// streams and what the store holds afterwards. Most tests go through Run, which keeps the output
// for later checks, and Dump, which runs the dump command and parses its single line of JSON. The
// codes expected are 0 for success, 1 for a store that cannot be read or written or a declined
// reset, and 2 for bad arguments or a reset nobody could confirm. Where a dump must change
// nothing, snapshots of the folder from before and after are compared.
class PrefsCommand : public ::testing::Test {
 protected:
  store_test::ScratchDir dir;
  std::string out, err;

  int Run(std::vector<std::string> args) {
    std::ostringstream o, e;
    const int code = RunPrefsCommand(args, dir.path(), o, e);
    out = o.str();
    err = e.str();
    return code;
  }
  // Calls Run, so it replaces out and err from the command before it; check those first. Text that
  // is not valid JSON makes parse throw, which fails the test.
  nlohmann::json Dump() {
    EXPECT_EQ(Run({"dump"}), 0) << err;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    return nlohmann::json::parse(out);
  }
};

TEST_F(PrefsCommand, SetTakesTheTypeFromTheKeyTableAndDumpShowsEveryKey) {
  // A folder with no store yet dumps as an empty object with exit code 0, not as an error.
  EXPECT_EQ(Dump(), nlohmann::json::object());
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.db")) << "dump made a store";

  EXPECT_EQ(Run({"set", "llaves", "3"}), 0) << err;
  EXPECT_EQ(Run({"set", "idActual", "-1"}), 0) << err;
  EXPECT_EQ(Run({"set", "GuardarFechaDaily", "-8584292512854775808"}), 0) << err;
  EXPECT_EQ(Run({"set", "GuardarFecha7", "12"}), 0) << err;  // a text key keeps digits as text
  // JSON objects compare by key, so the order in this literal does not matter, but the types do: 3
  // and "3" would differ.
  EXPECT_EQ(Dump(), nlohmann::json::parse(R"({"llaves": 3, "idActual": -1,
        "GuardarFechaDaily": "-8584292512854775808", "GuardarFecha7": "12"})"));

  // The game reads what the command wrote.
  eng::OpenResult game = eng::SqliteStore::Open(dir / "prefs.db");
  EXPECT_EQ(game.store->GetInt("llaves", 0), 3);
  EXPECT_EQ(game.store->GetString("GuardarFecha7", ""), "12");
}

TEST_F(PrefsCommand, ResetDeletesEveryKey) {
  ASSERT_EQ(Run({"set", "dineroBarberShop12", "500"}), 0);
  EXPECT_EQ(Run({"reset"}), 0) << err;
  EXPECT_EQ(Dump(), nlohmann::json::object());
}

TEST_F(PrefsCommand, BadArgumentsChangeNothingAndExitWith2) {
  ASSERT_EQ(Run({"set", "llaves", "1"}), 0);
  // A value must be a whole number from end to end and fit 32 bits: " 2" and "2.5" are refused,
  // and 2147483648 is one past the largest int.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"show"},
      {"dump", "extra"},
      {"set", "llaves"},
      {"set", "Llaves", "2"},  // keys are case-sensitive
      {"set", "monedas", "2"},
      {"set", "llaves", "dos"},
      {"set", "llaves", ""},
      {"set", "llaves", "2.5"},
      {"set", "llaves", " 2"},
      {"set", "llaves", "2147483648"},
      {"reset", "now"},
  };
  for (const auto& args : bad) {
    EXPECT_EQ(Run(args), 2) << ::testing::PrintToString(args);
    EXPECT_FALSE(err.empty()) << ::testing::PrintToString(args);
  }
  // The key still holds 1, so none of the refused commands wrote its 2 or reset the store on the
  // way to failing.
  EXPECT_EQ(Dump(), nlohmann::json::parse(R"({"llaves": 1})"));
}

TEST_F(PrefsCommand, AStoreThatCannotBeWrittenExitsWith1) {
  store_test::WriteFile(dir / "blocked", "a file where the data folder should be");
  std::ostringstream o, e;
  // Called directly because Run is tied to dir.path(). The data folder given here is a regular
  // file, so no store can be made inside it.
  EXPECT_EQ(RunPrefsCommand({"set", "llaves", "1"}, dir / "blocked", o, e), 1);
  EXPECT_NE(e.str().find("could not be created"), std::string::npos) << e.str();
}

TEST_F(PrefsCommand, DumpSurvivesTextThatIsNotUtf8) {
  // The temporary result closes the store at the end of this statement. The two bytes are not
  // valid UTF-8, which nlohmann's strict serializer rejects by throwing, so dump has to deal with
  // them before it prints.
  eng::SqliteStore::Open(dir / "prefs.db").store->SetString("GuardarFecha7", "\xff\xfe");
  nlohmann::json all = Dump();
  EXPECT_TRUE(all["GuardarFecha7"].is_string());
}

}  // namespace

namespace {

TEST_F(PrefsCommand, AHugeKeyOrValueIsQuotedCutShort) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"set", std::string(1 << 20, 'k'), "1"},
        std::vector<std::string>{"set", "llaves", std::string(1 << 20, '9')}}) {
    // 1 << 20 is 1,048,576 bytes. The message must state that full size while staying under 400
    // bytes itself, first for a huge key, then for a huge value.
    EXPECT_EQ(Run(args), 2);
    EXPECT_LT(err.size(), 400u) << err.substr(0, 400);
    EXPECT_NE(err.find("(1048576 bytes in all)"), std::string::npos) << err.substr(0, 400);
  }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Every file in a folder with its bytes: what a read-only command must leave as it found.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  // A sorted map keyed by relative path, so two snapshots compare equal whatever order the folder
  // is listed in; a new, missing or renamed entry makes them differ.
  std::map<std::string, std::string> all;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    all[fs::relative(e.path(), folder).string()] = e.is_regular_file() ? store_test::ReadFile(e.path()) : "<folder>";
  return all;
}

// sqlite3_open creates a missing file, so this can build a database from nothing. A failed ASSERT
// returns from this helper alone; the calling test goes on.
void Sql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// One way to make prefs.db unreadable. The name becomes part of the test's name, so it may hold
// just letters, digits and underscores; says is text that the error output must contain.
struct Unreadable {
  const char* name;
  std::function<void(const fs::path& file)> make;
  const char* says;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const Unreadable& u, std::ostream* os) { *os << u.name; }

class DumpOfAnUnreadableStore : public PrefsCommand, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(DumpOfAnUnreadableStore, SaysWhyExitsWith1AndLeavesEveryFileAsItWas) {
  GetParam().make(dir / "prefs.db");
  // Taken after the file is spoiled, so a difference later can come from the dump alone.
  const auto before = Contents(dir.path());
  EXPECT_EQ(Run({"dump"}), 1);
  EXPECT_TRUE(out.empty()) << out;
  EXPECT_NE(err.find("cannot read the saved progress in"), std::string::npos) << err;
  EXPECT_NE(err.find(GetParam().says), std::string::npos) << err;
  EXPECT_NE(err.find("Nothing was changed"), std::string::npos) << err;
  EXPECT_EQ(Contents(dir.path()), before) << "a read-only command moved, made or changed a file";
}

INSTANTIATE_TEST_SUITE_P(
    Files, DumpOfAnUnreadableStore,
    ::testing::Values(
        Unreadable{"Text", [](const fs::path& f) { store_test::WriteFile(f, "{\"llaves\": 3}"); },
                   "not a saved-progress file"},
        Unreadable{"CutShortHeader", [](const fs::path& f) { store_test::WriteFile(f, "SQLite for"); },
                   "not a saved-progress file"},
        Unreadable{"AnotherProgramsDatabase", [](const fs::path& f) { Sql(f, "CREATE TABLE songs (title TEXT)"); },
                   "no prefs table"},
        Unreadable{"PrefsTableWithoutValues",
                   [](const fs::path& f) { Sql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT)"); },
                   "no column ivalue"},
        Unreadable{"DamagedPages",
                   [](const fs::path& f) {
                     // The temporary store closes here, and SQLite moves the write-ahead log into
                     // the main file on the last close, so there are pages in it to damage.
                     eng::SqliteStore::Open(f).store->SetInt("llaves", 2);
                     std::string bytes = store_test::ReadFile(f);
                     ASSERT_GT(bytes.size(), 4096u);
                     // The first 4096 bytes, header included, stay intact: the file still looks
                     // like SQLite, and the damage shows once later bytes are read.
                     for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = '\x5a';
                     store_test::WriteFile(f, bytes);
                   },
                   "prefs.db"},
        Unreadable{"AFolder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, "a folder"}),
    [](const ::testing::TestParamInfo<Unreadable>& p) { return std::string(p.param.name); });

TEST_F(PrefsCommand, DumpReadsAStoreInAFolderThatCannotBeWrittenAndMakesNothingBesideIt) {
  eng::SqliteStore::Open(dir / "prefs.db").store->SetInt("llaves", 2);
  const auto before = Contents(dir.path());
  // Reading a database in WAL mode normally creates a -shm file beside it, which this folder
  // refuses; dump must manage without one.
  store_test::ReadOnlyFile lockedFolder(dir.path());
  if (!lockedFolder.ok) GTEST_SKIP() << "cannot make a folder read-only here";
  EXPECT_EQ(Dump(), nlohmann::json::parse(R"({"llaves": 2})"));
  EXPECT_EQ(Contents(dir.path()), before);
}

TEST_F(PrefsCommand, DumpWhileTheGameHoldsTheStoreShowsItsLatestWrites) {
  eng::OpenResult game = eng::SqliteStore::Open(dir / "prefs.db");
  game.store->SetInt("llaves", 1);
  game.store->SetInt("llaves", 3);  // still in the write-ahead log while the game runs
  EXPECT_EQ(Dump(), nlohmann::json::parse(R"({"llaves": 3})"));
  game.store->SetInt("llaves", 4);
  EXPECT_EQ(game.store->GetInt("llaves", 0), 4);
  // The game's own read of 4 would succeed even for a write kept back in memory, so this second
  // dump is what shows the first one left no lock behind.
  EXPECT_EQ(Dump(), nlohmann::json::parse(R"({"llaves": 4})"));
}

// Resetting the player's own save (no --data-dir): only with a yes.
struct Answer {
  const char* name;
  bool yes, terminal;
  const char* typed;
  int exitCode;
  bool erased;
};

void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }

class ResetOfThePlayersOwnSave : public PrefsCommand, public ::testing::WithParamInterface<Answer> {};

TEST_P(ResetOfThePlayersOwnSave, NeedsAYes) {
  const Answer& a = GetParam();
  ASSERT_EQ(Run({"set", "dineroBarberShop12", "500"}), 0);
  std::istringstream typed(a.typed);
  // Holds a pointer to typed, so typed has to outlive the call. The earlier reset test passes no
  // confirm argument and is not asked.
  PrefsConfirm confirm{.needed = true, .yes = a.yes, .terminal = a.terminal, .in = &typed};
  std::ostringstream o, e;
  EXPECT_EQ(RunPrefsCommand({"reset"}, dir.path(), o, e, confirm), a.exitCode) << e.str();
  if (a.terminal && !a.yes) {
    EXPECT_NE(o.str().find("Delete all saved progress in"), std::string::npos) << o.str();
  }
  if (!a.terminal && !a.yes) {
    EXPECT_NE(e.str().find("add --yes"), std::string::npos) << e.str();
  }
  EXPECT_EQ(Dump(), a.erased ? nlohmann::json::object() : nlohmann::json::parse(R"({"dineroBarberShop12": 500})"));
}

// NoTerminalNoYes has a "yes" waiting in its input and still exits with 2, because input from no
// terminal does not count as an answer. An empty line and the end of input count as no: exit code
// 1, nothing erased.
INSTANTIATE_TEST_SUITE_P(
    Answers, ResetOfThePlayersOwnSave,
    ::testing::Values(Answer{"NoTerminalNoYes", false, false, "yes\n", 2, false},
                      Answer{"YesFlag", true, false, "", 0, true},
                      Answer{"TypedYes", false, true, "yes\n", 0, true},
                      Answer{"TypedNo", false, true, "no\n", 1, false},
                      Answer{"JustEnter", false, true, "\n", 1, false},
                      Answer{"EndOfInput", false, true, "", 1, false}),
    [](const ::testing::TestParamInfo<Answer>& p) { return std::string(p.param.name); });

}  // namespace
