// The SQLite store on disk: what survives a restart or a crash, and what happens
// to a file that cannot be read.
#include "engine/prefs/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "platform/log.h"

#include "engine/prefs/data_dir.h"
#include "store_test_support.h"

namespace {

namespace fs = std::filesystem;
using eng::OpenResult;
using eng::SqliteStore;

// Checks the SQLite store against real files in a scratch folder. Opening gives a store together
// with flags, a notice and the name of a file moved aside, and the tests read these to tell the
// outcomes apart: a normal open, a bad file kept aside, a locked or read-only file left in place,
// or no usable folder. Crashes are played by child processes that exit without closing the store,
// and other programs by a second SQLite connection. Values are mostly checked after a reopen,
// because an open store also answers from writes that have not reached the disk.
class SqliteStoreTest : public ::testing::Test {
 public:
  store_test::ScratchDir dir;
  // Built from dir, so it must be declared after it. Open reads it at each call, so a test may
  // point it elsewhere first.
  fs::path file = dir / "prefs.db";

  OpenResult Open() { return SqliteStore::Open(file); }

 public:
  // Runs `work` in a child process that then dies on the spot, without closing
  // anything, as the game would in a crash.
  static void InDyingChild(const std::function<void()>& work) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child has its own copy of memory, so an EXPECT that fails in here is not counted in
      // the parent. What the work did has to be checked from the files afterwards.
      work();
      // _exit skips destructors and exit handlers, so the child neither closes the store nor
      // destroys its copy of the scratch folder object, which the parent still needs.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // False when a signal killed the child, so a crash inside the work itself fails the test
    // instead of passing for the planned exit.
    ASSERT_TRUE(WIFEXITED(status));
  }

 public:
  static void Sql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  // A store file with enough values to fill several pages, closed cleanly.
  void FillAndClose() {
    OpenResult opened = Open();
    ASSERT_TRUE(opened.on_disk);
    // 300 values of 100 bytes are 30,000 bytes, more than seven pages of 4096, so the cases that
    // damage later pages have something to hit. The store closes when opened goes out of scope.
    for (int i = 0; i < 300; ++i)
      opened.store->SetString("clave" + std::to_string(i), std::string(100, 'x'));
  }
};

TEST_F(SqliteStoreTest, ValuesSurviveAReopen) {
  {
    OpenResult opened = Open();
    ASSERT_TRUE(opened.on_disk);
    EXPECT_TRUE(opened.notice.empty());
    opened.store->SetInt("dineroBarberShop12", 99999999);
    opened.store->SetInt("idActual", -1);
    opened.store->SetString("GuardarFechaOffline1", "-8584292512854775808");
    opened.store->SetString("nombre", "Peluquería ✂");
    opened.store->SetInt("llaves", 1);
    opened.store->SetString("llaves", "una");  // the later type wins on disk too
  }
  OpenResult again = Open();
  ASSERT_TRUE(again.on_disk);
  EXPECT_TRUE(again.notice.empty());
  EXPECT_EQ(again.store->GetInt("dineroBarberShop12", 0), 99999999);
  EXPECT_EQ(again.store->GetInt("idActual", 5), -1);
  EXPECT_EQ(again.store->GetString("GuardarFechaOffline1", "1"), "-8584292512854775808");
  EXPECT_EQ(again.store->GetString("nombre", ""), "Peluquería ✂");
  EXPECT_EQ(again.store->GetString("llaves", ""), "una");
  // The key holds text now, so reading it as a number gives the default 0 and not the earlier 1.
  EXPECT_EQ(again.store->GetInt("llaves", 0), 0);

  again.store->DeleteAll();
  // Closes the store first, so the open on the next line reads the file and not a second view of a
  // live store.
  again.store.reset();
  EXPECT_TRUE(Open().store->All().empty());
}

TEST_F(SqliteStoreTest, TheFileIsInWalModeAndItsFolderIsCreated) {
  // Neither a nor b exists yet, so Open has to create two levels of folders.
  file = dir / "a" / "b" / "prefs.db";
  OpenResult opened = Open();
  ASSERT_TRUE(opened.on_disk);
  opened.store->SetInt("llaves", 1);

  // WAL mode is recorded in the database file, so a separate connection can see it without asking
  // the store.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* mode = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
  // The text belongs to the statement and is gone after sqlite3_finalize, so it is compared before
  // that.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
  sqlite3_finalize(mode);
  sqlite3_close(db);
}

TEST_F(SqliteStoreTest, EveryWriteIsOnDiskWhenTheGameDies) {
  InDyingChild([&] {
    OpenResult opened = Open();
    opened.store->SetInt("llaves", 3);
    opened.store->SetString("GuardarFechaDaily", "-42");
    // release() gives up ownership without closing, so the end of the lambda does not run the
    // store's destructor. Otherwise a clean close would be tested instead of a crash.
    opened.store.release();  // never closed
  });
  OpenResult after = Open();
  EXPECT_EQ(after.store->GetInt("llaves", 0), 3);
  EXPECT_EQ(after.store->GetString("GuardarFechaDaily", "1"), "-42");
}

TEST_F(SqliteStoreTest, AGroupCutShortByACrashLeavesNothing) {
  InDyingChild([&] {
    OpenResult opened = Open();
    opened.store->SetInt("llaves", 1);
    opened.store->BeginGroup();
    opened.store->SetInt("ultimoNivelJugado", 5);
    opened.store->SetInt("cantidadDeClientes", 1);
    // Part of the open group, so it must vanish too: llaves, written before the group began, is
    // the one key left after the crash.
    opened.store->DeleteAll();
    opened.store->SetInt("Nivelespasados", 1);
    opened.store.release();
  });
  OpenResult after = Open();
  ASSERT_TRUE(after.on_disk);
  // A transaction cut short is ordinary recovery for SQLite, so the player gets no notice and the
  // file is not moved aside.
  EXPECT_TRUE(after.notice.empty());
  ASSERT_EQ(after.store->All().size(), 1u);
  EXPECT_EQ(after.store->GetInt("llaves", 0), 1);
}

TEST_F(SqliteStoreTest, ACommittedGroupLandsWhole) {
  InDyingChild([&] {
    OpenResult opened = Open();
    eng::PrefGroup group(*opened.store);
    opened.store->SetInt("ultimoNivelJugado", 5);
    opened.store->SetInt("cantidadDeClientes", 1);
    opened.store->SetInt("Nivelespasados", 1);
    // Commit is the last store call before the child dies, so the three values can be found later
    // only if they were on disk when it returned.
    group.Commit();
    opened.store.release();
    _exit(0);  // before the group's destructor could run
  });
  OpenResult after = Open();
  EXPECT_EQ(after.store->GetInt("ultimoNivelJugado", 0), 5);
  EXPECT_EQ(after.store->GetInt("cantidadDeClientes", 0), 1);
  EXPECT_EQ(after.store->GetInt("Nivelespasados", 0), 1);
}

TEST_F(SqliteStoreTest, AnEmptyFileIsAFreshStore) {
  // SQLite takes a file of zero bytes as an empty database, so there is no progress to keep aside
  // and nothing to tell the player.
  store_test::WriteFile(file, "");
  OpenResult opened = Open();
  EXPECT_TRUE(opened.on_disk);
  EXPECT_TRUE(opened.notice.empty());
  EXPECT_TRUE(opened.kept_as.empty());
  opened.store->SetInt("llaves", 2);
  opened.store.reset();
  EXPECT_EQ(Open().store->GetInt("llaves", 0), 2);
}

// Each case spoils the file in its own way; each must be kept aside, untouched,
// and the game must go on with a fresh store that saves.
struct Spoiled {
  const char* name;
  // Receives the fixture so that a case can fill, open or crash a store of its own; these lambdas
  // live outside the class, which is why the helpers they call are public.
  std::function<void(SqliteStoreTest&, const fs::path&)> spoil;
};

class UnreadableFile : public SqliteStoreTest, public ::testing::WithParamInterface<Spoiled> {};

TEST_P(UnreadableFile, IsKeptAsideAndTheGameStartsFresh) {
  GetParam().spoil(*this, file);
  const std::string before = store_test::ReadFile(file);
  const std::string walBefore = store_test::ReadFile(file.string() + "-wal");
  // An empty file would open as a fresh store and test nothing. This also stops the test when a
  // spoil step gave up early, since an ASSERT there returns from its lambda alone.
  ASSERT_FALSE(before.empty());

  OpenResult opened = Open();
  ASSERT_TRUE(opened.on_disk) << opened.notice << " / " << opened.detail;
  ASSERT_FALSE(opened.kept_as.empty());
  EXPECT_EQ(opened.notice,
            "Your saved progress could not be read, so the game started fresh. The old file was "
            "kept as " +
                opened.kept_as.string() + ".");
  EXPECT_EQ(opened.kept_as.parent_path(), file.parent_path());
  // rfind with position 0 looks at the very start and nowhere else, so this means "begins with".
  EXPECT_EQ(opened.kept_as.filename().string().rfind("prefs.db.unreadable-", 0), 0u)
      << opened.kept_as;
  // Compared inside EXPECT_TRUE, so a mismatch prints the short message and not thousands of
  // binary bytes.
  EXPECT_TRUE(store_test::ReadFile(opened.kept_as) == before) << "the kept file was changed";
  EXPECT_TRUE(store_test::ReadFile(opened.kept_as.string() + "-wal") == walBefore)
      << "its WAL was changed";
  EXPECT_TRUE(opened.store->All().empty());

  // A working store in memory is not enough: the value has to come back from a reopen that gives
  // no notice, which shows that the replacement file is good.
  opened.store->SetInt("llaves", 1);
  opened.store.reset();
  OpenResult again = Open();
  EXPECT_TRUE(again.notice.empty());
  EXPECT_EQ(again.store->GetInt("llaves", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFile,
    ::testing::Values(
        Spoiled{"Garbage",
                [](SqliteStoreTest&, const fs::path& f) {
                  std::string bytes(5000, '\0');
                  // A fixed pattern, the same on each run, with bytes from 0 to 250. It starts 0,
                  // 138, 25, so it cannot pass for the text that opens a SQLite file.
                  for (size_t i = 0; i < bytes.size(); ++i)
                    bytes[i] = static_cast<char>(i * 7919 % 251);
                  store_test::WriteFile(f, bytes);
                }},
        Spoiled{"JsonText",
                [](SqliteStoreTest&, const fs::path& f) {
                  store_test::WriteFile(f, R"({"dineroBarberShop12": 500, "llaves": 2})");
                }},
        Spoiled{"TruncatedDatabase",
                [](SqliteStoreTest& test, const fs::path& f) {
                  test.FillAndClose();
                  // The size is a whole number of pages, so half of it ends on a page or in the
                  // middle of one; 100 bytes more makes the cut fall inside a page in both cases.
                  fs::resize_file(f, fs::file_size(f) / 2 + 100);
                }},
        Spoiled{"DamagedPages",
                [](SqliteStoreTest& test, const fs::path& f) {
                  test.FillAndClose();
                  std::string bytes = store_test::ReadFile(f);
                  // Starts at byte 4106, past the header, and overwrites every third byte from
                  // there on, so the file still looks like SQLite until its later pages are read.
                  for (size_t i = 4096 + 10; i < bytes.size(); i += 3)
                    bytes[i] = static_cast<char>(0xA5);
                  store_test::WriteFile(f, bytes);
                }},
        Spoiled{"DamagedPagesWithRecentWritesInTheWal",
                [](SqliteStoreTest& test, const fs::path& f) {
                  test.FillAndClose();
                  // release() takes the store out of the temporary result, so it is not closed and
                  // the new value is still in the -wal file when the child dies.
                  test.InDyingChild([&] { test.Open().store.release()->SetInt("llaves", 2); });
                  // With an empty log this case would be the same as DamagedPages; the point is
                  // that recent writes in the log are kept along with the bad file.
                  ASSERT_GT(fs::file_size(f.string() + "-wal"), 0u);
                  std::string bytes = store_test::ReadFile(f);
                  for (size_t i = 4096 + 10; i < bytes.size(); i += 3)
                    bytes[i] = static_cast<char>(0xA5);
                  store_test::WriteFile(f, bytes);
                }},
        Spoiled{"TooShortForItsOwnPageSize",
                [](SqliteStoreTest& test, const fs::path& f) {
                  test.FillAndClose();
                  test.InDyingChild([&] { test.Open().store.release()->SetInt("llaves", 2); });
                  // 200 bytes keep SQLite's 100-byte header, but the page size named there is at
                  // least 512, so not even the first page is complete.
                  fs::resize_file(f, 200);
                }},
        Spoiled{"AnotherProgramsDatabase",
                [](SqliteStoreTest& test, const fs::path& f) {
                  // A healthy database that has no prefs table. It belongs to something else, so
                  // it is set aside whole and not written into.
                  test.Sql(f,
                           "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores "
                           "VALUES ('a', 1);");
                }},
        Spoiled{"PrefsTableWithoutItsPrimaryKey",
                [](SqliteStoreTest& test, const fs::path& f) {
                  // The columns are the right ones, but without a primary key the table could hold
                  // the same key twice, so it is not accepted as a store.
                  test.Sql(f,
                           "CREATE TABLE prefs (key TEXT, kind TEXT, ivalue INTEGER, svalue TEXT);"
                           " INSERT INTO prefs VALUES ('llaves', 'int', 2, NULL);");
                }},
        Spoiled{"PrefsTableOfAnotherShape",
                [](SqliteStoreTest& test, const fs::path& f) {
                  test.Sql(f,
                           "CREATE TABLE prefs (k TEXT, v BLOB); INSERT INTO prefs VALUES "
                           "('llaves', x'01');");
                }}),
    [](const ::testing::TestParamInfo<Spoiled>& param) { return std::string(param.param.name); });

TEST_F(SqliteStoreTest, ItsJournalFilesGoAsideWithItUnderANameThatSaysWhen) {
  store_test::RestoreCurrent restore;
  // The clock stands at 22:50:01 local time, one hour ahead of UTC. The kept name below ends in
  // 225001, so it carries the local time and not 21:50:01.
  eng::FixedWallClock clock(*eng::ParseLocalDateTime("2026-12-29T22:50:01"), 60);
  eng::SetCurrentWallClock(&clock);
  store_test::WriteFile(file, "not a database at all, but long enough to be read as a header....");
  store_test::WriteFile(file.string() + "-wal", "wal bytes");
  OpenResult first = Open();
  EXPECT_EQ(first.kept_as, dir / "prefs.db.unreadable-20261229-225001");
  // The log takes the kept file's new name plus -wal. SQLite finds a log by its database's name,
  // so the two stay a pair after the move.
  EXPECT_EQ(store_test::ReadFile(first.kept_as.string() + "-wal"), "wal bytes");
  // Closes the fresh store before its files are replaced below; an open connection would still be
  // using them.
  first.store.reset();

  // A second bad file in the same second gets a name of its own.
  fs::remove(file.string() + "-wal");
  fs::remove(file.string() + "-shm");
  store_test::WriteFile(file, "another bad file, also long enough to be read as a header.........");
  OpenResult second = Open();
  EXPECT_EQ(second.kept_as, dir / "prefs.db.unreadable-20261229-225001-2");
  EXPECT_TRUE(fs::exists(first.kept_as));
  EXPECT_TRUE(fs::exists(second.kept_as));
}

TEST_F(SqliteStoreTest, NoUsableFolderMeansAMemoryStoreAndAPlainNotice) {
  store_test::WriteFile(dir / "taken", "a file where the folder should be");
  // taken is a regular file, so the folders below it cannot be created and there is nowhere to put
  // a database.
  file = dir / "taken" / "trimvale" / "prefs.db";
  OpenResult opened = Open();
  EXPECT_FALSE(opened.on_disk);
  // Even without a disk the caller gets a store that works for the session, as the write and read
  // at the end show.
  ASSERT_NE(opened.store, nullptr);
  EXPECT_NE(opened.notice.find("nothing will be saved"), std::string::npos) << opened.notice;
  opened.store->SetInt("llaves", 2);
  EXPECT_EQ(opened.store->GetInt("llaves", 0), 2);
}

// A file that another program holds locked is fine; it must not be mistaken for
// a bad one and moved away.
class LockedStore : public SqliteStoreTest {
 protected:
  sqlite3* holder = nullptr;

  void Lock(const char* sql) {
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, sql, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(holder);
  }
  // sqlite3_close accepts null, so a test that closes the holder early sets it to null and it is
  // not closed twice.
  void TearDown() override { sqlite3_close(holder); }
};

TEST_F(LockedStore, IsLeftWhereItIs) {
  {
    OpenResult opened = Open();
    opened.store->SetInt("llaves", 2);
  }
  // In exclusive locking mode SQLite keeps the file lock after the transaction ends, so COMMIT
  // does not let go of it; closing the holder does. Unlike BEGIN IMMEDIATE, this shuts out readers
  // too.
  Lock("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");
  OpenResult opened = Open();
  EXPECT_FALSE(opened.on_disk);
  EXPECT_TRUE(opened.kept_as.empty());
  EXPECT_NE(opened.notice.find("The file was left as it is"), std::string::npos) << opened.notice;
  sqlite3_close(holder);
  holder = nullptr;
  // The old value is still under the old name, so the locked file was neither moved nor replaced
  // by a fresh one.
  EXPECT_EQ(Open().store->GetInt("llaves", 0), 2);
}

// Another program in the middle of a long write: the game's writes do not wait for it; they
// are kept back (and read back) and land, in order and groups whole, once it lets go.
TEST_F(LockedStore, WritesTheDiskRefusesAreKeptBackAndLandOnceTheLockGoes) {
  OpenResult opened = Open();
  auto& store = static_cast<SqliteStore&>(*opened.store);
  store.SetInt("llaves", 1);
  // Takes the one write lock. Reads still work in WAL mode, but a write from another connection is
  // refused until the holder ends its transaction.
  Lock("BEGIN IMMEDIATE");

  store.SetInt("llaves", 2);
  EXPECT_NE(store.LastProblem().find("llaves"), std::string::npos) << store.LastProblem();
  EXPECT_TRUE(store.HasKeptBack());
  EXPECT_EQ(store.GetInt("llaves", 0), 2);

  store.BeginGroup();
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  // False means "not on disk yet" here, not "dropped": b reads back as 2 on the next line, unlike
  // after a group that was rolled back.
  EXPECT_FALSE(store.CommitGroup());
  EXPECT_EQ(store.GetInt("b", 0), 2);
  store.SetInt("a", 3);  // a later write of a kept-back key wins
  EXPECT_FALSE(store.SaveKeptBack());
  // Four values were set under the lock, a twice, and the count is 3. The failed attempt just
  // before must not have lost any of them.
  EXPECT_EQ(store.KeptBackCount(), 3u);

  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  EXPECT_TRUE(store.SaveKeptBack());
  EXPECT_FALSE(store.HasKeptBack());
  store.SetInt("c", 4);  // straight to disk again
  EXPECT_FALSE(store.HasKeptBack());

  sqlite3_close(holder);
  holder = nullptr;
  // Closed and opened again so that the values below come from the file and not from what the
  // store held in memory.
  opened.store.reset();
  OpenResult after = Open();
  EXPECT_EQ(after.store->GetInt("llaves", 0), 2);
  EXPECT_EQ(after.store->GetInt("a", 0), 3);
  EXPECT_EQ(after.store->GetInt("b", 0), 2);
  EXPECT_EQ(after.store->GetInt("c", 0), 4);
}

TEST_F(LockedStore, ADeleteOfEveryKeyKeptBackStaysInItsPlace) {
  OpenResult opened = Open();
  opened.store->SetInt("llaves", 1);
  opened.store->SetInt("tutochek", 1);
  Lock("BEGIN IMMEDIATE");
  opened.store->SetInt("llaves", 2);
  // Must be replayed between its neighbours. Carried out last it would erase isSoundOn as well,
  // carried out first it would leave llaves at 2, and left out it would leave three keys.
  opened.store->DeleteAll();
  opened.store->SetInt("isSoundOn", 0);
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  EXPECT_TRUE(opened.store->SaveKeptBack());
  opened.store.reset();
  OpenResult after = Open();
  ASSERT_EQ(after.store->All().size(), 1u);
  EXPECT_EQ(after.store->GetInt("isSoundOn", 1), 0);
}

TEST_F(LockedStore, WritesThatNeverLandAreReportedAsLostWhenTheStoreCloses) {
  store_test::RestoreCurrent restore;
  std::vector<std::string> log;
  eng::SetLogSink([&](std::string_view line) { log.emplace_back(line); });
  {
    OpenResult opened = Open();
    // The lock is held until TearDown, after the store has closed, so the two writes below have no
    // chance to land.
    Lock("BEGIN IMMEDIATE");
    opened.store->SetInt("llaves", 2);
    opened.store->SetInt("tutochek", 1);
  }
  // Removed after the block and not inside it, because the line about lost changes is written
  // while the store closes. The sink refers to the local log, so it must not outlive it.
  eng::SetLogSink(nullptr);
  ASSERT_EQ(log.size(), 2u) << ::testing::PrintToString(log);  // kept back once, lost once
  EXPECT_NE(log[0].find("kept and saved again"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find("2 changes could not be saved and are lost"), std::string::npos) << log[1];
}

// A save the game may read but not write (read-only file, read-only disk): the progress is
// there to play on, nothing pretends to be saved, and the player is told so.
TEST_F(SqliteStoreTest, AReadOnlyFileIsReadAndThePlayerIsToldNothingWillBeSaved) {
  {
    // Written and closed while the file can still be changed, so there is real progress to read
    // back later.
    OpenResult opened = Open();
    opened.store->SetInt("dineroBarberShop12", 500);
    opened.store->SetString("GuardarFechaDaily", "-42");
  }
  store_test::ReadOnlyFile readOnly(file);
  if (!readOnly.ok) GTEST_SKIP() << "cannot make a file read-only here";
  OpenResult opened = Open();
  // on_disk is false although the values come from the file: it tells whether changes will be
  // saved, not where the data was read.
  EXPECT_FALSE(opened.on_disk);
  EXPECT_TRUE(opened.read_only);
  EXPECT_TRUE(opened.kept_as.empty());
  EXPECT_NE(opened.notice.find("can be read but not changed"), std::string::npos) << opened.notice;
  EXPECT_NE(opened.notice.find("nothing will be saved"), std::string::npos) << opened.notice;
  EXPECT_EQ(opened.store->GetInt("dineroBarberShop12", 0), 500);
  EXPECT_EQ(opened.store->GetString("GuardarFechaDaily", "1"), "-42");
  // The change is taken and read back for this session, so play can go on; the file keeps 500.
  opened.store->SetInt("dineroBarberShop12", 600);
  EXPECT_EQ(opened.store->GetInt("dineroBarberShop12", 0), 600);
}

// Rows the game could not have written are passed over, not coerced: the key reads its
// default (a NULL sound setting must not read as "off"), and the log says so once.
TEST_F(SqliteStoreTest, HandEditedRowsArePassedOverAndLoggedOnce) {
  // Creates the prefs table and closes again at once, so the raw SQL below has a table to insert
  // into.
  Open();
  // Six of the eight rows are bad: a number and a text that are NULL, the word abc, the fraction
  // 3.75, 5000000000, which is past the 32-bit limit of 2147483647, and a blob. The other two must
  // still be read.
  Sql(file,
      "INSERT INTO prefs VALUES ('isSoundOn', 'int', NULL, NULL), ('llaves', 'int', 'abc', NULL),"
      " ('nivelUpGrade12', 'int', 3.75, NULL), ('GuardarFecha7', 'text', NULL, NULL),"
      " ('reompensa1', 'int', 5000000000, NULL), ('tutochek', 'int', x'01', NULL),"
      " ('idActual', 'int', '2', NULL), ('GuardarFechaDaily', 'text', NULL, '-42');");
  store_test::RestoreCurrent restore;
  std::vector<std::string> log;
  eng::SetLogSink([&](std::string_view line) { log.emplace_back(line); });
  OpenResult opened = Open();
  // Taken off right after Open, so the one line counted below was written while opening and not by
  // the reads that follow.
  eng::SetLogSink(nullptr);
  ASSERT_TRUE(opened.on_disk);
  EXPECT_EQ(opened.store->GetInt("isSoundOn", 1), 1);
  for (const char* key : {"isSoundOn", "llaves", "nivelUpGrade12", "GuardarFecha7", "reompensa1", "tutochek"})
    EXPECT_FALSE(opened.store->HasKey(key)) << key;
  EXPECT_EQ(opened.store->GetInt("idActual", -1), 2);  // '2' in an integer column is stored as 2
  EXPECT_EQ(opened.store->GetString("GuardarFechaDaily", "1"), "-42");
  ASSERT_EQ(log.size(), 1u) << ::testing::PrintToString(log);
  EXPECT_NE(log[0].find("passed over 6 hand-edited rows"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("\"isSoundOn\""), std::string::npos) << log[0];
}

// SQLite would quietly throw away a -wal, -shm or -journal that is not one; beside a good
// store such a file is kept aside instead, and the store opens as it was.
class GarbageCompanion : public SqliteStoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GarbageCompanion, IsKeptAsideAndTheStoreOpensAsItWas) {
  {
    OpenResult opened = Open();
    opened.store->SetInt("llaves", 2);
  }
  const fs::path companion = file.string() + GetParam();
  const std::string garbage(3000, 'g');
  // The store above closed cleanly, and SQLite removes its own -wal and -shm then, so this is the
  // one companion file beside the store.
  store_test::WriteFile(companion, garbage);
  OpenResult opened = Open();
  ASSERT_TRUE(opened.on_disk) << opened.detail;
  EXPECT_EQ(opened.store->GetInt("llaves", 0), 2);
  int kept = 0;
  for (auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    // Counts names with the kept-aside prefix that also end in the companion's suffix. The prefix
    // alone has 20 characters and the longest suffix, -journal, has 8, so the subtraction cannot
    // go below zero.
    if (name.rfind("prefs.db.unreadable-", 0) == 0 && name.size() > 4 &&
        name.compare(name.size() - std::strlen(GetParam()), std::string::npos, GetParam()) == 0) {
      ++kept;
      EXPECT_EQ(store_test::ReadFile(entry.path()), garbage);
    }
  }
  EXPECT_EQ(kept, 1);
  EXPECT_NE(opened.detail.find("not journals"), std::string::npos) << opened.detail;
}

INSTANTIATE_TEST_SUITE_P(Files, GarbageCompanion, ::testing::Values("-wal", "-shm", "-journal"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                           // Skips the leading dash, which GoogleTest does not allow in a test
                           // name: "-wal" becomes "wal".
                           return std::string(p.param + 1);
                         });

TEST_F(SqliteStoreTest, ItsOwnJournalFilesAfterACrashAreKeptInPlace) {
  InDyingChild([&] {
    OpenResult opened = Open();
    opened.store->SetInt("llaves", 3);
    opened.store.release();
  });
  // Makes sure the crash really left writes in the log; without them the reopen would have nothing
  // to recover.
  ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
  OpenResult after = Open();
  // An empty detail means the real log was recognised and left in place, where the garbage in the
  // test above was reported.
  EXPECT_TRUE(after.detail.empty()) << after.detail;
  EXPECT_EQ(after.store->GetInt("llaves", 0), 3);
}

TEST(DataDir, FollowsXdgDataHomeElseHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  // Copied before any setenv, which may invalidate the pointers from getenv. Afterwards the
  // pointers serve just to tell "was set" from "was not set".
  const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

  setenv("HOME", "/home/barbero", 1);
  setenv("XDG_DATA_HOME", "/data/x", 1);
  EXPECT_EQ(eng::DefaultDataDir(), fs::path("/data/x/trimvale"));
  // The XDG rules ask for an absolute path and say a relative one is to be ignored, so the folder
  // under HOME is used.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(eng::DefaultDataDir(), fs::path("/home/barbero/.local/share/trimvale"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(eng::DefaultDataDir(), fs::path("/home/barbero/.local/share/trimvale"));
  EXPECT_EQ(eng::PrefsFileIn("/d"), fs::path("/d/prefs.db"));

  // Needs no else branch: the variable was already unset above, so a run that began without it
  // ends without it. HOME was overwritten and does need one.
  if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  if (savedHome)
    setenv("HOME", home.c_str(), 1);
  else
    unsetenv("HOME");
}

}  // namespace
