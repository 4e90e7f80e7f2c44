// The game killed at random moments of its run (SIGKILL: no clean-up of any kind), again and
// again on the same save. After every kill the save must open as it is (nothing moved aside),
// pass SQLite's integrity check, hold the level-end bookkeeping all or nothing, and never have
// gone backwards. TRIMVALE_KILLS sets how many kills (default 30).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "engine/prefs/sqlite_store.h"
#include "store_test_support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Outcome {
  bool killed = false;
  int rc = -1;
  std::chrono::microseconds took{0};
};

// The built-in player plays level 1 in its own process; killed after `after` unless it ends first.
Outcome PlayAndKill(const fs::path& data, std::chrono::microseconds after) {
  const std::string binary = TRIMVALE_BINARY, dir = data.string();
  std::vector<std::string> args = {binary, "autoplay", "--levels", "1", "--data-dir", dir};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, binary.c_str(), &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  Outcome run;
  if (spawned != 0) return run;
  const auto start = Clock::now();
  const auto end = start + after;
  int status = 0;
  while (Clock::now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      run.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      run.took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
      return run;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  run.killed = WIFSIGNALED(status);
  run.rc = run.killed ? -1 : WEXITSTATUS(status);
  return run;
}

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return verdict;
}

using Snapshot = std::map<std::string, eng::PrefValue>;

int IntOf(const Snapshot& s, const std::string& key) {
  auto it = s.find(key);
  return it == s.end() ? 0 : std::get<int>(it->second);
}

TEST(KilledGame, EveryKillLeavesASaveThatIsWholeAndNeverBehind) {
  const char* wanted = std::getenv("TRIMVALE_KILLS");
  const int kills = wanted ? std::max(1, std::atoi(wanted)) : 30;
  store_test::ScratchDir dir;
  const fs::path data = dir / "data";
  const fs::path file = data / "prefs.db";

  // How long one whole run takes on this machine: the kills fall anywhere inside it. Each run
  // that ends before its kill moves the estimate towards its own length (the first run may
  // have met a busier machine).
  const Outcome whole = PlayAndKill(data, std::chrono::minutes(5));
  ASSERT_EQ(whole.rc, 0) << "the built-in player cannot finish level 1";
  long long span = whole.took.count();
  fs::remove_all(data);

  std::mt19937 random(20261230);
  // Half the kills fall anywhere, half near the end, where the level's bookkeeping is written.
  std::bernoulli_distribution late(0.5);
  auto when = [&](std::mt19937& r) {
    return late(r) ? std::uniform_int_distribution<long long>(span * 6 / 10, span)(r)
                   : std::uniform_int_distribution<long long>(0, span)(r);
  };
  Snapshot before;
  int killed = 0, counted = 0;
  for (int round = 0; killed < kills && round < kills * 20; ++round) {
    const auto after = std::chrono::microseconds(when(random));
    const Outcome run = PlayAndKill(data, after);
    killed += run.killed;
    if (!run.killed && run.rc == 0) span = (span * 3 + run.took.count()) / 4;
    SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(after.count()) + " us");
    if (!fs::exists(file)) continue;  // killed before the save was made

    ASSERT_EQ(IntegrityCheck(file), "ok");
    Snapshot now;
    {
      eng::OpenResult opened = eng::SqliteStore::Open(file);
      ASSERT_TRUE(opened.on_disk) << opened.notice;
      ASSERT_TRUE(opened.kept_as.empty()) << "a killed game's save was moved aside: " << opened.detail;
      for (auto& [key, value] : opened.store->All()) now[key] = value;

      // Never behind: nothing the game saved has gone, and its counters only grow.
      for (const auto& [key, value] : before) EXPECT_TRUE(now.count(key)) << key << " was lost";
      for (const char* key : {"levelPlayed", "cantidadDeClientes", "Nivelespasados", "tutochek"})
        EXPECT_GE(IntOf(now, key), IntOf(before, key)) << key;

      // All or nothing: a level counted moves the last level played and the customers together.
      const bool ended = IntOf(now, "ultimoNivelJugado") != IntOf(before, "ultimoNivelJugado");
      EXPECT_EQ(IntOf(now, "cantidadDeClientes") - IntOf(before, "cantidadDeClientes"), ended ? 1 : 0);
      EXPECT_LE(IntOf(now, "Nivelespasados") - IntOf(before, "Nivelespasados"), ended ? 1 : 0);
      if (ended) {
        ++counted;
        EXPECT_EQ(IntOf(now, "ultimoNivelJugado"), 5);
      }

      // Level 1 is the only level built so far: the next round plays it again.
      if (ended) {
        opened.store->SetInt("ultimoNivelJugado", 0);
        opened.store->SetInt("Nivelespasados", 0);
        now["ultimoNivelJugado"] = 0;
        now["Nivelespasados"] = 0;
        if (IntOf(now, "cantidadDeClientes") >= 10) {  // well before a reward cycle's end
          opened.store->SetInt("cantidadDeClientes", 0);
          now["cantidadDeClientes"] = 0;
        }
      }
    }
    before = now;
  }
  EXPECT_GE(killed, kills) << "too few runs were cut short";
  RecordProperty("levels_counted", counted);
}

}  // namespace
