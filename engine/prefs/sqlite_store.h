// The preference store of the game: one SQLite file in the player's data folder.
//
// - One table, prefs(key, kind, ivalue, svalue): kind is 'int' or 'text'.
// - WAL journal with synchronous=NORMAL: each write is its own transaction,
//   committed before SetInt/SetString returns. A committed transaction is in the
//   WAL file the moment it commits, so it survives a crash of the game; only a
//   power cut or an OS crash can lose the last few, and never corrupts the file.
//   FULL would fsync on every write (several times slower, with long stalls on
//   slow flash) in the middle of a frame, to guard against power cuts only.
// - A group is one transaction (BEGIN IMMEDIATE ... COMMIT).
// - Reads come from memory, loaded when the file is opened; the file is the truth
//   after a restart. Another program changing the file while the game runs is
//   not seen until the next start.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

struct OpenResult {
  std::unique_ptr<PrefStore> store;  // never null
  // Empty when the store opened as it should; otherwise words for the player
  // about what happened to their progress.
  std::string notice;
  // What went wrong, in the store's own terms, for the developer log.
  std::string detail;
  // False when no file could be used and the store lives in memory only (it may
  // still hold what a read-only file had in it).
  bool on_disk = false;
  // True when the file was there and readable but refuses writes: the store in
  // memory starts with its values.
  bool read_only = false;
  // Where an unreadable file was moved to, when one was.
  std::filesystem::path kept_as;
};

class SqliteStore final : public PrefStore {
 public:
  // Opens the store in `file`, creating the file and its folder when needed.
  // A file that is not a usable store (not a database, damaged, another
  // schema) is moved aside with its -wal/-shm/-journal files, never deleted,
  // and a fresh store is opened in its place. A file that cannot be opened for
  // some other reason (no permission, locked, disk error) is left untouched and
  // the game runs on a memory store; a file that can be read but not written
  // gives a memory store holding its values. Journal files beside a good store
  // that are not journals at all are moved aside too (SQLite would throw them
  // away). Rows the game could not have written (an int row holding NULL, text
  // or a fraction) are passed over, so their keys read their defaults, and
  // logged once. Never throws.
  static OpenResult Open(const std::filesystem::path& file);

  ~SqliteStore() override;

  const std::filesystem::path& File() const { return file_; }
  // The last time the disk refused a write, in words; empty if it never did.
  const std::string& LastProblem() const { return last_problem_; }
  // How long one write may wait for another program's lock (milliseconds).
  static constexpr int kWriteWaitMs = 2;

 private:
  struct Attempt;
  explicit SqliteStore(std::filesystem::path file);
  static Attempt TryOpen(const std::filesystem::path& file);

  bool SaveValue(const std::string& key, const PrefValue& value) override;
  bool SaveDeleteAll() override;
  bool SaveBegin() override;
  bool SaveCommit() override;
  void SaveRollback() override;
  std::string Problem() const override { return last_problem_; }

  bool Run(sqlite3_stmt* statement, const char* what);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_all_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  std::string last_problem_;
};

}  // namespace eng
