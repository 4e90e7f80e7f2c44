// The program as a hostile user meets it: files that parse but do not fit, numbers at their
// limits, a save that cannot be written. Each case ends in its exit code and a short message
// that names the place; none crashes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/prefs/sqlite_store.h"
#include "../store/store_test_support.h"

namespace {

namespace fs = std::filesystem;

// Runs the built program through the shell and judges it by exit code, standard error and, where
// needed, captured standard output. Scenario cases write a JSON file into a scratch directory
// first. Save cases prepare prefs.db beforehand, through SqliteStore in this process or through
// the program's own prefs command, and then let a separate process meet it. RunProgram carries
// these runs and folds a normal exit and a death by signal into one number, so a crash cannot pass
// for an expected code.
struct Program {
  int rc = -1;
  std::string err;
};

// The program with `args`; its standard output goes to `out`.
Program RunProgram(const fs::path& dir, const std::string& args, const fs::path& out = "/dev/null") {
  // Each run in the same directory overwrites this file, so err holds the text of that run alone.
  const fs::path errFile = dir / "stderr.txt";
  const std::string cmd =
      std::string("'") + TRIMVALE_BINARY + "' " + args + " > '" + out.string() + "' 2> '" + errFile.string() + "'";
  const int status = std::system(cmd.c_str());
  Program p;
  // A program ended by signal 11 gives 139 either way: a shell that outlives it exits with 128 +
  // 11, and when the signal ends the shell process itself the same sum is made here.
  p.rc = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  p.err = store_test::ReadFile(errFile);
  return p;
}

// A scenario file that holds `text`, run by the program.
Program Scenario(const store_test::ScratchDir& dir, const std::string& text) {
  store_test::WriteFile(dir / "s.json", text);
  return RunProgram(dir.path(), "scenario '" + (dir / "s.json").string() + "'");
}

struct Case {
  const char* name;
  // Owned text rather than a pointer, because Steps builds many of these at run time and a pointer
  // into its temporary result would dangle.
  std::string scenario;
  const char* message;  // a part of what the program says on standard error
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Printing the name alone keeps a scenario of several megabytes out of the test log.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BadScenarioFile : public ::testing::TestWithParam<Case> {};

TEST_P(BadScenarioFile, ExitsWithTwoAndAShortMessageThatNamesThePlace) {
  store_test::ScratchDir dir;
  const Program p = Scenario(dir, GetParam().scenario);
  EXPECT_EQ(p.rc, 2) << p.err;
  EXPECT_NE(p.err.find(GetParam().message), std::string::npos) << p.err;
  EXPECT_NE(p.err.find("s.json"), std::string::npos) << p.err;
  // HugeStepName is the row that strains this limit: its key is 10 << 20 = 10485760 bytes long, so
  // the message has to state the size instead of quoting the key whole.
  EXPECT_LT(p.err.size(), 1000u) << "the message echoes too much";
}

// Steps("{\"wait\": -1}") gives {"steps": [{"wait": -1}]}, which is why the expected places begin
// with /steps/0.
std::string Steps(const std::string& steps) { return R"({"steps": [)" + steps + "]}"; }

// Several values are picked so that narrowing before the range check would hide them: 4294967356
// is 2^32 + 60 and would become a valid offset of 60, and 4294967296 is 2^32 and would become
// scene 0. The number 1e400 exceeds what a double can hold, so it fails as JSON before any step is
// looked at. In ClockJumpPastYear9999 the jump of 31536000 seconds is 365 days, which carries June
// 9999 into the year 10000.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScenarioFile,
    ::testing::Values(
        Case{"NumberPastDoubleRange", Steps(R"({"wait": 1e400})"), "expected valid JSON"},
        Case{"WaitAsText", Steps(R"({"wait": "1"})"), "at /steps/0/wait: expected game seconds, 0 to 86400"},
        Case{"WaitAsNull", Steps(R"({"wait": null})"), "at /steps/0/wait"},
        Case{"WaitAsObject", Steps(R"({"wait": {}})"), "at /steps/0/wait"},
        Case{"WaitAsBoolean", Steps(R"({"wait": true})"), "at /steps/0/wait"},
        Case{"WaitThatWouldEndAtOnce", Steps(R"({"wait": 2e17})"), "at /steps/0/wait"},
        Case{"WaitThatWouldRunForever", Steps(R"({"wait": 1e17})"), "at /steps/0/wait"},
        Case{"NegativeWait", Steps(R"({"wait": -1})"), "at /steps/0/wait"},
        Case{"TimeoutAsText", Steps(R"({"until_scene": 1, "timeout": "5"})"), "at /steps/0/timeout"},
        Case{"TimeoutAsArray", Steps(R"({"until_event": "Vuelto.terminoVuelto", "timeout": [5]})"),
             "at /steps/0/timeout"},
        Case{"OverAsObject", Steps(R"({"pointer_move": [1, 2], "over": {"s": 1}})"), "at /steps/0/over"},
        Case{"ButtonAsArray", Steps(R"({"pointer_down": [1, 2], "button": [0]})"), "at /steps/0/button"},
        Case{"ButtonPastTheSecond", Steps(R"({"pointer_up": true, "button": 2})"), "at /steps/0/button"},
        Case{"PointPastTheScreen", Steps(R"({"pointer_down": [1e300, 2]})"), "at /steps/0/pointer_down"},
        Case{"ClockJumpOfATrillionSeconds", Steps(R"({"advance_clock": 1e12})"), "at /steps/0/advance_clock"},
        Case{"ClockJumpBackATrillionSeconds", Steps(R"({"advance_clock": -1e12})"), "at /steps/0/advance_clock"},
        Case{"ClockJumpPastYear9999",
             R"({"clock": {"local": "9999-06-01T00:00:00"}, "steps": [{"advance_clock": 31536000}]})",
             "at /steps/0/advance_clock: expected a jump that keeps the clock between the years 1 and 9999"},
        Case{"ZoneOfIntMin", R"({"clock": {"utc_offset_minutes": -2147483648}, "steps": []})",
             "at /clock/utc_offset_minutes: expected minutes east of UTC, -1080 to 1080"},
        Case{"ZoneThatWouldWrapTo60", R"({"clock": {"utc_offset_minutes": 4294967356}, "steps": []})",
             "at /clock/utc_offset_minutes"},
        Case{"StartSceneThatWouldWrapTo0", R"({"start_scene": 4294967296, "steps": []})",
             "at /start_scene: expected a build index, 0 to 75"},
        Case{"StartScenePastThePlan", R"({"start_scene": 76, "steps": []})", "at /start_scene"},
        Case{"UntilScenePastThePlan", Steps(R"({"until_scene": -1})"), "at /steps/0/until_scene"},
        Case{"CallWithTooManyArguments", Steps(R"({"call": "TapToStartScript.Empezar", "args": [1]})"),
             "at /steps/0/args: expected at most 0 argument(s) for TapToStartScript.Empezar"},
        Case{"CallArgumentPast32Bits", Steps(R"({"call": "Vuelto.SumarVuelto", "args": [4294967296]})"),
             "at /steps/0"},
        Case{"KeyAStepDoesNotTake", Steps(R"({"wait": 1, "timeout": 5})"),
             "at /steps/0/timeout: expected nothing else in a \"wait\" step"},
        Case{"TwoStepsInOneObject", Steps(R"({"wait": 1, "focus": true})"), "one step per object"},
        Case{"PrefPast32Bits", R"({"prefs": {"llaves": 2147483648}, "steps": []})", "at /prefs/llaves"},
        Case{"HugeStepName", Steps("{\"" + std::string(10 << 20, 'x') + "\": 1}"),
             "(10485760 bytes in all)"}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// A save the programs cannot write: the ones that exist to change it say so and fail; looking
// at it still works.
class ReadOnlySave : public ::testing::Test {
 protected:
  // Order matters here: data is built from dir, and since members are destroyed in reverse,
  // readOnly goes before the directory that contains its file.
  store_test::ScratchDir dir;
  fs::path data = dir / "data";
  std::unique_ptr<store_test::ReadOnlyFile> readOnly;

  void SetUp() override {
    // The value has to be stored while the file can still be written, so this comes before the
    // file is made read-only.
    eng::SqliteStore::Open(data / "prefs.db").store->SetInt("llaves", 2);
    readOnly = std::make_unique<store_test::ReadOnlyFile>(data / "prefs.db");
    // A skip inside SetUp also keeps the test body from running, so the body can rely on a file
    // that really refuses writes.
    if (!readOnly->ok) GTEST_SKIP() << "cannot make a file read-only here";
  }
};

TEST_F(ReadOnlySave, ProgramsThatChangeItFailAndDumpStillShowsIt) {
  const std::string where = " --data-dir '" + data.string() + "'";
  for (const char* args : {"prefs set llaves 3", "prefs reset", "autoplay --levels 1"}) {
    SCOPED_TRACE(args);
    const Program p = RunProgram(dir.path(), std::string(args) + where);
    EXPECT_EQ(p.rc, 1) << p.err;
    EXPECT_NE(p.err.find("can be read but not changed"), std::string::npos) << p.err;
  }
  // The dump runs after the three refused commands and is compared whole, so it also proves that
  // the set, the reset and the played level left the save with its single key at 2.
  const Program dump = RunProgram(dir.path(), "prefs dump" + where, dir / "dump.txt");
  EXPECT_EQ(dump.rc, 0) << dump.err;
  EXPECT_EQ(store_test::ReadFile(dir / "dump.txt"), "{\"llaves\":2}\n");
}

TEST(BrokenContent, ANumberPastDoubleRangeInASceneIsExitTwoNotACrash) {
  store_test::ScratchDir dir;
  // The scene is damaged in a copy, which leaves the content in the source tree untouched for the
  // other tests.
  ASSERT_EQ(std::system(("cp -r '" + std::string(TRIMVALE_SOURCE_DIR) + "/content' '" + (dir / "content").string() + "'").c_str()), 0);
  const fs::path hub = dir / "content" / "scenes" / "hub.json";
  std::string text = store_test::ReadFile(hub);
  const size_t at = text.find("\"position\": [");
  ASSERT_NE(at, std::string::npos);
  // A list that began [0, now begins [1e400, 0, so the text keeps its JSON grammar and the size of
  // the number is the one thing wrong with it. The assertion above is needed because npos plus a
  // length would wrap to a small offset.
  text.insert(at + std::string("\"position\": [").size(), "1e400, ");
  store_test::WriteFile(hub, text);
  const Program p = RunProgram(dir.path(), "--headless --seconds 0.1 --content '" + (dir / "content").string() +
                                        "' --data-dir '" + (dir / "data").string() + "'");
  EXPECT_EQ(p.rc, 2) << p.err;
  EXPECT_NE(p.err.find("scenes/hub.json: at /: expected valid JSON ("), std::string::npos)
      << p.err;
}

}  // namespace

namespace {

// Another program holds the save for the whole run: the programs that change it do their
// work, find their writes never landed, and say so with exit 1; nothing half-written remains.
TEST(LockedSave, ProgramsThatChangeItReportWritesThatNeverLanded) {
  store_test::ScratchDir dir;
  const fs::path data = dir / "data";
  eng::SqliteStore::Open(data / "prefs.db").store->SetInt("llaves", 2);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &holder), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, where a plain BEGIN would wait for the
  // first write. The transaction stays open across both runs below.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const std::string where = " --data-dir '" + data.string() + "'";
  const Program set = RunProgram(dir.path(), "prefs set llaves 3" + where);
  EXPECT_EQ(set.rc, 1) << set.err;
  EXPECT_NE(set.err.find("nothing was saved"), std::string::npos) << set.err;
  const Program play = RunProgram(dir.path(), "autoplay --levels 1" + where);
  EXPECT_EQ(play.rc, 1) << play.err;
  EXPECT_NE(play.err.find("could not be saved (another program holds it)"), std::string::npos) << play.err;
  // Closing the connection rolls the open transaction back and frees the lock, so the reopening
  // that follows is not held up by this test's own holder.
  sqlite3_close(holder);
  eng::OpenResult after = eng::SqliteStore::Open(data / "prefs.db");
  EXPECT_EQ(after.store->GetInt("llaves", 0), 2);
  // A played level normally records this key, so its absence shows that autoplay left no part of
  // its result in the file.
  EXPECT_FALSE(after.store->HasKey("ultimoNivelJugado"));
}

}  // namespace

namespace {

// Stored values at their limits, end to end: the built-in player still plays level 1, and the
// counters it moves stay at the top instead of wrapping negative.
struct Stored {
  const char* name;
  const char* key;
  const char* value;
  const char* report;  // a part of the player's last line
};

void PrintTo(const Stored& s, std::ostream* os) { *os << s.name; }

class StoredAtItsLimit : public ::testing::TestWithParam<Stored> {};

TEST_P(StoredAtItsLimit, TheGameStillPlaysAndNothingWraps) {
  store_test::ScratchDir dir;
  const std::string where = " --data-dir '" + (dir / "data").string() + "'";
  // The value goes in through the program's own prefs command, in a process that has ended before
  // autoplay starts, so the player meets it as a stored value.
  ASSERT_EQ(RunProgram(dir.path(), std::string("prefs set ") + GetParam().key + " " + GetParam().value + where).rc, 0);
  const fs::path out = dir / "out.txt";
  const Program play = RunProgram(dir.path(), "autoplay --levels 1" + where, out);
  const std::string report = store_test::ReadFile(out);
  EXPECT_EQ(play.rc, 0) << play.err << report;
  EXPECT_NE(report.find("Level 1: scenes 3-5 played"), std::string::npos) << report;
  EXPECT_NE(report.find(GetParam().report), std::string::npos) << report;
  // Adding one to 2147483647 in 32 bits wraps to -2147483648, the number searched for. In the
  // LastLevelOfIntMin row it is also the starting value, so there the check shows that it was
  // replaced.
  EXPECT_EQ(report.find(" -2147483648"), std::string::npos) << "a counter wrapped: " << report;
}

// The comma that ends each expected report closes the number, so "ultimoNivelJugado 5," cannot
// match 50. The rows with an odd last level all expect 5, the last of the scenes 3-5 just played,
// while Nivelespasados has to stay at 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredAtItsLimit,
    ::testing::Values(Stored{"LastLevelOfIntMin", "ultimoNivelJugado", "-2147483648", "ultimoNivelJugado 5,"},
                      Stored{"LastLevelOfMinusOne", "ultimoNivelJugado", "-1", "ultimoNivelJugado 5,"},
                      Stored{"LastLevelPastThePlan", "ultimoNivelJugado", "76", "ultimoNivelJugado 5,"},
                      // Past the twelve of a reward cycle the count starts a new cycle: not a wrap.
                      Stored{"CustomersAtTheTop", "cantidadDeClientes", "2147483647", "ultimoNivelJugado 5,"},
                      Stored{"LevelsPassedAtTheTop", "Nivelespasados", "2147483647", "Nivelespasados 2147483647,"},
                      Stored{"LevelsPlayedAtTheTop", "levelPlayed", "2147483647", "ultimoNivelJugado 5,"}),
    [](const ::testing::TestParamInfo<Stored>& p) { return std::string(p.param.name); });

}  // namespace
