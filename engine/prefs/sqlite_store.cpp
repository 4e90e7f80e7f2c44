// The SQLite preference store: opening (and recovering from a file that cannot
// be read), loading the values, and saving each write.
//
// Sections: result codes and statements · opening one file · moving a file aside
// · SqliteStore::Open · saving.
#include "engine/prefs/sqlite_store.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/prefs/memory_store.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// ---- result codes and statements -----------------------------------------

// The file itself is not a store we can read: it is moved aside. Any other
// failure (permissions, a lock held by another program, an I/O error) says
// nothing about the file, which is then left alone.
bool MeansUnreadableFile(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Runs statements that return nothing the caller needs.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

int Prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement) {
  return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
}

struct Statement {
  sqlite3_stmt* handle = nullptr;
  ~Statement() { sqlite3_finalize(handle); }
};

// SQLite itself drops the -wal of a file shorter than one page, and garbage
// needs no database engine to recognise: such files are judged here, before
// SQLite opens them. A missing or 0-byte file is a new store.
bool LooksLikeADatabase(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec || size == 0) return true;
  unsigned char header[18] = {};
  if (std::FILE* in = std::fopen(file.c_str(), "rb")) {
    const size_t got = std::fread(header, 1, sizeof header, in);
    std::fclose(in);
    if (got < sizeof header) return false;
  } else {
    return true;  // unreadable for another reason: let SQLite say why
  }
  if (std::memcmp(header, "SQLite format 3", 16) != 0) return false;
  const unsigned pageSize = header[16] << 8 | header[17];
  return size >= (pageSize == 1 ? 65536u : pageSize);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

}  // namespace

// ---- opening one file ----------------------------------------------------

struct SqliteStore::Attempt {
  enum class Verdict { Usable, Unreadable, Unavailable } verdict = Verdict::Unavailable;
  std::unique_ptr<SqliteStore> store;
  std::string reason;
};

SqliteStore::SqliteStore(fs::path file) : file_(std::move(file)) {}

SqliteStore::~SqliteStore() {
  for (sqlite3_stmt* statement : {upsert_, delete_all_, begin_, commit_, rollback_})
    sqlite3_finalize(statement);
  sqlite3_close_v2(db_);
}

SqliteStore::Attempt SqliteStore::TryOpen(const fs::path& file) {
  using Verdict = Attempt::Verdict;
  Attempt attempt;
  std::unique_ptr<SqliteStore> store(new SqliteStore(file));
  sqlite3*& db = store->db_;

  auto fail = [&](int rc, const std::string& what) {
    Attempt failed;
    failed.verdict = MeansUnreadableFile(rc) ? Verdict::Unreadable : Verdict::Unavailable;
    failed.reason = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return failed;
  };
  auto unreadable = [&](const std::string& what) {
    Attempt failed;
    failed.verdict = Verdict::Unreadable;
    failed.reason = what;
    return failed;
  };

  if (!LooksLikeADatabase(file)) return unreadable("not a database file");

  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "open");
  sqlite3_extended_result_codes(db, 1);
  // Only another program writing at the same moment holds the file; its writes
  // take microseconds, so a second's wait is more than enough.
  sqlite3_busy_timeout(db, 1000);
  // Until the file is known to be good, closing must not fold its WAL into it:
  // a file that goes aside goes as it was found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Damaged pages only show when they are read: check the whole file now
  // rather than at some later write.
  {
    Statement check;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.handle, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "quick_check");
    std::string verdict;
    while ((rc = sqlite3_step(check.handle)) == SQLITE_ROW) {
      if (verdict.empty()) verdict = ColumnText(check.handle, 0);
    }
    if (rc != SQLITE_DONE) return fail(rc, "quick_check");
    if (verdict != "ok") return unreadable("damaged: " + verdict);
  }

  // A database holding other tables but no prefs table belongs to something
  // else; an empty one (a new or 0-byte file) becomes ours. All of this is
  // checked before anything is written to the file.
  constexpr const char* kSelectAll = "SELECT key, kind, ivalue, svalue FROM prefs";
  {
    Statement tables;
    rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1,
                            &tables.handle, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "schema");
    bool any = false, ours = false;
    while ((rc = sqlite3_step(tables.handle)) == SQLITE_ROW) {
      any = true;
      ours = ours || ColumnText(tables.handle, 0) == "prefs";
    }
    if (rc != SQLITE_DONE) return fail(rc, "schema");
    if (any && !ours) return unreadable("not a saved-progress file (no prefs table)");
    if (ours) {
      Statement all;
      rc = sqlite3_prepare_v2(db, kSelectAll, -1, &all.handle, nullptr);
      if ((rc & 0xff) == SQLITE_ERROR)
        return unreadable(std::string("wrong prefs table: ") + sqlite3_errmsg(db));
      if (rc != SQLITE_OK) return fail(rc, "schema");
    }
  }

  if ((rc = Exec(db, "PRAGMA journal_mode = WAL")) != SQLITE_OK) return fail(rc, "journal_mode");
  if ((rc = Exec(db, "PRAGMA synchronous = NORMAL")) != SQLITE_OK) return fail(rc, "synchronous");
  rc = Exec(db,
            "CREATE TABLE IF NOT EXISTS prefs ("
            " key TEXT PRIMARY KEY NOT NULL,"
            " kind TEXT NOT NULL CHECK (kind IN ('int', 'text')),"
            " ivalue INTEGER,"
            " svalue TEXT) WITHOUT ROWID");
  if (rc != SQLITE_OK) return fail(rc, "create table");

  {
    Statement all;
    if ((rc = sqlite3_prepare_v2(db, kSelectAll, -1, &all.handle, nullptr)) != SQLITE_OK)
      return fail(rc, "read");
    // A row the game could not have written (edited by hand) is passed over:
    // its key reads as absent, with the reader's default.
    while ((rc = sqlite3_step(all.handle)) == SQLITE_ROW) {
      std::string key = ColumnText(all.handle, 0);
      const std::string kind = ColumnText(all.handle, 1);
      if (kind == "int") {
        const sqlite3_int64 value = sqlite3_column_int64(all.handle, 2);
        if (value >= INT_MIN && value <= INT_MAX)
          store->LoadValue(std::move(key), static_cast<int>(value));
      } else if (kind == "text") {
        store->LoadValue(std::move(key), ColumnText(all.handle, 3));
      }
    }
    if (rc != SQLITE_DONE) return fail(rc, "read");
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  struct {
    sqlite3_stmt** handle;
    const char* sql;
  } const statements[] = {
      {&store->upsert_,
       "INSERT INTO prefs (key, kind, ivalue, svalue) VALUES (?1, ?2, ?3, ?4)"
       " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, ivalue = excluded.ivalue,"
       " svalue = excluded.svalue"},
      {&store->delete_all_, "DELETE FROM prefs"},
      {&store->begin_, "BEGIN IMMEDIATE"},
      {&store->commit_, "COMMIT"},
      {&store->rollback_, "ROLLBACK"},
  };
  for (const auto& statement : statements) {
    if ((rc = Prepare(db, statement.sql, statement.handle)) != SQLITE_OK)
      return fail(rc, "prepare");
  }

  attempt.verdict = Verdict::Usable;
  attempt.store = std::move(store);
  return attempt;
}

// ---- moving a file aside -------------------------------------------------

namespace {

// "<file>.unreadable-20261229-225001", with "-2", "-3" ... when that is taken.
fs::path AsideName(const fs::path& file) {
  const LocalDateTime now = LocalNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  const std::string base = file.string() + ".unreadable-" + stamp;
  fs::path candidate = base;
  std::error_code ec;
  for (int n = 2; fs::exists(candidate, ec) || fs::exists(candidate.string() + "-wal", ec); ++n) {
    candidate = base + "-" + std::to_string(n);
  }
  return candidate;
}

// Moves the file and the journal files that belong with it. The main file goes
// last so that a failure half-way leaves it where the next start finds it again.
bool MoveAside(const fs::path& file, const fs::path& aside) {
  std::error_code ec;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const fs::path companion = file.string() + suffix;
    if (fs::exists(companion, ec)) fs::rename(companion, aside.string() + suffix, ec);
    if (ec) return false;
  }
  fs::rename(file, aside, ec);
  return !ec;
}

OpenResult InMemory(std::string notice, std::string detail) {
  OpenResult result;
  result.store = std::make_unique<MemoryStore>();
  result.notice = std::move(notice);
  result.detail = std::move(detail);
  return result;
}

}  // namespace

// ---- SqliteStore::Open ---------------------------------------------------

OpenResult SqliteStore::Open(const fs::path& file) {
  using Verdict = Attempt::Verdict;
  const std::string notSaved = "The game will run, but nothing will be saved this time.";

  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) {
    return InMemory("Your progress cannot be saved: the folder " + file.parent_path().string() +
                        " could not be created (" + ec.message() + "). " + notSaved,
                    "create_directories: " + ec.message());
  }

  Attempt attempt = TryOpen(file);
  if (attempt.verdict == Verdict::Usable) {
    OpenResult result;
    result.store = std::move(attempt.store);
    result.on_disk = true;
    return result;
  }
  if (attempt.verdict == Verdict::Unavailable) {
    return InMemory("Your saved progress in " + file.string() +
                        " could not be opened right now. The file was left as it is. " + notSaved,
                    attempt.reason);
  }

  const fs::path aside = AsideName(file);
  if (!MoveAside(file, aside)) {
    return InMemory("Your saved progress could not be read, and the file " + file.string() +
                        " could not be moved aside; it was left as it is. " + notSaved,
                    attempt.reason + "; moving it to " + aside.string() + " failed");
  }

  Attempt fresh = TryOpen(file);
  if (fresh.verdict != Verdict::Usable) {
    OpenResult result = InMemory(
        "Your saved progress could not be read, and no new save file could be made. "
        "The old file was kept as " +
            aside.string() + ". " + notSaved,
        attempt.reason + "; then the new file: " + fresh.reason);
    result.kept_as = aside;
    return result;
  }
  OpenResult result;
  result.store = std::move(fresh.store);
  result.on_disk = true;
  result.kept_as = aside;
  result.detail = attempt.reason;
  result.notice =
      "Your saved progress could not be read, so the game started fresh. The old file was kept "
      "as " +
      aside.string() + ".";
  return result;
}

// ---- saving --------------------------------------------------------------

bool SqliteStore::Run(sqlite3_stmt* statement, const char* what) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  last_problem_ =
      std::string("could not ") + what + " in " + file_.string() + ": " + sqlite3_errstr(rc);
  Log("prefs: " + last_problem_);
  return false;
}

bool SqliteStore::SaveValue(const std::string& key, const PrefValue& value) {
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* number = std::get_if<int>(&value)) {
    sqlite3_bind_text(upsert_, 2, "int", 3, SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 3, *number);
    sqlite3_bind_null(upsert_, 4);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text(upsert_, 2, "text", 4, SQLITE_STATIC);
    sqlite3_bind_null(upsert_, 3);
    sqlite3_bind_text(upsert_, 4, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  return Run(upsert_, ("save \"" + key + "\"").c_str());
}

bool SqliteStore::SaveDeleteAll() { return Run(delete_all_, "delete all keys"); }

bool SqliteStore::SaveBegin() { return Run(begin_, "begin a group of writes"); }

bool SqliteStore::SaveCommit() { return Run(commit_, "commit a group of writes"); }

void SqliteStore::SaveRollback() {
  // An error inside the group may already have ended the transaction.
  if (!sqlite3_get_autocommit(db_)) Run(rollback_, "roll back a group of writes");
}

}  // namespace eng
