// The SQLite preference store: opening (and recovering from a file that cannot
// be read), loading the values, and saving each write.
//
// Sections: result codes and statements · opening one file · moving a file aside
// · SqliteStore::Open · saving.
#include "engine/prefs/sqlite_store.h"

#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>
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
  enum class Verdict { Usable, Unreadable, Unavailable, ReadOnly } verdict = Verdict::Unavailable;
  std::unique_ptr<SqliteStore> store;
  std::string reason;
  // For a read-only file: what it holds.
  std::vector<std::pair<std::string, PrefValue>> values;
};

namespace {

// The prefs table the game writes: these four columns, the key its primary key
// (the upsert needs it). Empty when it has that shape, else what is wrong.
std::string WrongShape(sqlite3* db, int& rc) {
  Statement info;
  rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &info.handle, nullptr);
  if (rc != SQLITE_OK) return {};
  std::map<std::string, int> columns;  // name -> position in the primary key
  while ((rc = sqlite3_step(info.handle)) == SQLITE_ROW)
    columns[ColumnText(info.handle, 1)] = sqlite3_column_int(info.handle, 5);
  if (rc != SQLITE_DONE) return {};
  rc = SQLITE_OK;
  for (const char* name : {"key", "kind", "ivalue", "svalue"})
    if (!columns.count(name)) return std::string("wrong prefs table: no column ") + name;
  for (const auto& [name, pk] : columns)
    if ((name == "key") != (pk == 1) || pk > 1)
      return "wrong prefs table: its primary key is not the key alone";
  return {};
}

// Reads every row the game could have written. Rows it could not have written
// are passed over (their keys read their defaults) and counted in `skipped`,
// with their keys, cut short, in `skippedKeys`.
int ReadRows(sqlite3* db, std::vector<std::pair<std::string, PrefValue>>& into, int& skipped,
             std::string& skippedKeys) {
  Statement all;
  int rc = sqlite3_prepare_v2(db, "SELECT key, kind, ivalue, svalue FROM prefs", -1, &all.handle,
                              nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(all.handle)) == SQLITE_ROW) {
    std::string key = ColumnText(all.handle, 0);
    const std::string kind = ColumnText(all.handle, 1);
    bool taken = false;
    if (kind == "int" && sqlite3_column_type(all.handle, 2) == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(all.handle, 2);
      if (value >= INT_MIN && value <= INT_MAX) {
        into.emplace_back(std::move(key), static_cast<int>(value));
        taken = true;
      }
    } else if (kind == "text" && sqlite3_column_type(all.handle, 3) == SQLITE_TEXT) {
      into.emplace_back(std::move(key), ColumnText(all.handle, 3));
      taken = true;
    }
    if (!taken) {
      ++skipped;
      if (skippedKeys.size() < 200) {
        if (!skippedKeys.empty()) skippedKeys.append(", ");
        skippedKeys.append(1, '"').append(key, 0, 40);
        if (key.size() > 40) skippedKeys.append("...");
        skippedKeys.append(1, '"');
      }
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

SqliteStore::SqliteStore(fs::path file) : file_(std::move(file)) {}

SqliteStore::~SqliteStore() {
  if (HasKeptBack() && db_) {
    // The last chance for what another program's lock kept back: wait a little longer.
    sqlite3_busy_timeout(db_, 250);
    const size_t count = KeptBackCount();
    if (!SaveKeptBack())
      Log("prefs: " + std::to_string(count) + " changes could not be saved and are lost: " +
          last_problem_);
  }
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
  // Another program writing at the same moment holds the file for microseconds;
  // one holding it longer must not stall a frame: the write is kept back and
  // tried again at the next one.
  sqlite3_busy_timeout(db, kWriteWaitMs);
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
  // else; an empty one (a new or 0-byte file) becomes ours; a prefs table of
  // another shape cannot take the game's writes. All of this is checked before
  // anything is written to the file.
  bool ours = false;
  {
    Statement tables;
    rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1,
                            &tables.handle, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "schema");
    bool any = false;
    while ((rc = sqlite3_step(tables.handle)) == SQLITE_ROW) {
      any = true;
      ours = ours || ColumnText(tables.handle, 0) == "prefs";
    }
    if (rc != SQLITE_DONE) return fail(rc, "schema");
    if (any && !ours) return unreadable("not a saved-progress file (no prefs table)");
    if (ours) {
      const std::string wrong = WrongShape(db, rc);
      if (rc != SQLITE_OK) return fail(rc, "schema");
      if (!wrong.empty()) return unreadable(wrong);
    }
  }

  int skipped = 0;
  std::string skippedKeys;
  auto logSkipped = [&] {
    if (skipped > 0)
      Log("prefs: passed over " + std::to_string(skipped) +
          " hand-edited rows that the game could not have written (their keys read their "
          "defaults): " +
          skippedKeys);
  };

  // A file the game may read but not write (read-only, on a read-only disk):
  // its values are the player's progress, shown but not saved.
  if (sqlite3_db_readonly(db, "main") == 1) {
    if (ours && (rc = ReadRows(db, attempt.values, skipped, skippedKeys)) != SQLITE_OK)
      return fail(rc, "read");
    logSkipped();
    attempt.verdict = Verdict::ReadOnly;
    attempt.reason = "the file is read-only";
    return attempt;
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
    std::vector<std::pair<std::string, PrefValue>> values;
    if ((rc = ReadRows(db, values, skipped, skippedKeys)) != SQLITE_OK) return fail(rc, "read");
    for (auto& [key, value] : values) store->LoadValue(std::move(key), std::move(value));
    logSkipped();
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

// A -wal, -shm or -journal beside the store that is not one at all (SQLite would
// quietly drop or overwrite it). Empty and missing files are fine.
bool IsGarbageCompanion(const fs::path& companion, const char* suffix) {
  std::error_code ec;
  const auto size = fs::file_size(companion, ec);
  if (ec || size == 0) return false;
  unsigned char head[8] = {};
  size_t got = 0;
  if (std::FILE* in = std::fopen(companion.c_str(), "rb")) {
    got = std::fread(head, 1, sizeof head, in);
    std::fclose(in);
  } else {
    return false;
  }
  const std::string_view kind = suffix;
  if (kind == "-wal") {
    // 32-byte header starting with the magic 0x377f0682 or 0x377f0683.
    return size < 32 || got < 4 || !(head[0] == 0x37 && head[1] == 0x7f && head[2] == 0x06 &&
                                     (head[3] == 0x82 || head[3] == 0x83));
  }
  if (kind == "-shm") {
    // The index header begins with its version, 3007000, in the machine's order.
    uint32_t version = 0;
    if (got < 4) return true;
    std::memcpy(&version, head, 4);
    return version != 3007000u && version != 0u;
  }
  // A rollback journal: its magic, or a header zeroed once it was done with.
  static const unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
  static const unsigned char kZero[8] = {};
  return got < 8 || (std::memcmp(head, kMagic, 8) != 0 && std::memcmp(head, kZero, 8) != 0);
}

// Moves garbage companions of a good store aside under the name an unreadable
// store would get; returns what was moved, for the log.
std::string KeepGarbageCompanions(const fs::path& file, const fs::path& aside) {
  std::string moved;
  std::error_code ec;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const fs::path companion = file.string() + suffix;
    if (!IsGarbageCompanion(companion, suffix)) continue;
    fs::rename(companion, aside.string() + suffix, ec);
    if (!moved.empty()) moved += ", ";
    moved += companion.filename().string() + (ec ? " (could not be moved: " + ec.message() + ")"
                                                 : " kept as " + aside.string() + suffix);
  }
  return moved;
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

  std::string companions;
  if (LooksLikeADatabase(file)) {
    companions = KeepGarbageCompanions(file, AsideName(file));
    if (!companions.empty()) companions = "journal files that were not journals: " + companions;
  }

  Attempt attempt = TryOpen(file);
  if (attempt.verdict == Verdict::Usable) {
    OpenResult result;
    result.store = std::move(attempt.store);
    result.on_disk = true;
    result.detail = companions;
    return result;
  }
  if (attempt.verdict == Verdict::ReadOnly) {
    auto memory = std::make_unique<MemoryStore>();
    for (auto& [key, value] : attempt.values) memory->Preload(std::move(key), std::move(value));
    OpenResult result;
    result.store = std::move(memory);
    result.read_only = true;
    result.notice = "Your saved progress in " + file.string() +
                    " can be read but not changed (the file is read-only). You can play on "
                    "from it, but nothing will be saved this time.";
    result.detail = attempt.reason;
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
