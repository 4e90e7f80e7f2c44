// `trimvale prefs reset` on the player's own save (no --data-dir), as the program runs it:
// without a terminal to ask on it needs --yes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "engine/prefs/sqlite_store.h"
#include "../store/store_test_support.h"

namespace {

// Points the program at a scratch home through XDG_DATA_HOME and checks that a reset spares the
// save until --yes is given. The helper feeds standard input from /dev/null, so there is no
// terminal to ask on, and keeps standard error for the message checks. It returns -1 when the
// command did not exit normally, which matches no expected code.
int RunTrimvale(const store_test::ScratchDir& home, const std::string& args) {
  const std::string cmd = "env XDG_DATA_HOME='" + home.path().string() + "' '" + TRIMVALE_BINARY + "' " + args +
                          " < /dev/null > /dev/null 2> '" + (home / "err.txt").string() + "'";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PrefsResetOfThePlayersOwnSave, RefusesWithoutATerminalUnlessToldYes) {
  store_test::ScratchDir home;
  const auto file = home / "trimvale" / "prefs.db";
  eng::SqliteStore::Open(file).store->SetInt("dineroBarberShop12", 500);

  EXPECT_EQ(RunTrimvale(home, "prefs reset"), 2);
  const std::string said = store_test::ReadFile(home / "err.txt");
  EXPECT_NE(said.find("add --yes"), std::string::npos) << said;
  EXPECT_NE(said.find(file.string()), std::string::npos) << "the message names the save it would erase: " << said;
  // The store is opened afresh from disk, because exit code 2 alone would not show that the money
  // is still there.
  EXPECT_EQ(eng::SqliteStore::Open(file).store->GetInt("dineroBarberShop12", 0), 500);

  EXPECT_EQ(RunTrimvale(home, "prefs reset --yes"), 0) << store_test::ReadFile(home / "err.txt");
  EXPECT_FALSE(eng::SqliteStore::Open(file).store->HasKey("dineroBarberShop12"));
}

}  // namespace
