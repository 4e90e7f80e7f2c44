// The preference store: everything the game remembers between runs, as one flat
// map from a text key to an int or a text value.
//
// Game code talks to the store through the static `PlayerPrefs` facade; the engine
// decides which store is current (SQLite on disk in the game, memory in tests).
//
// Rules every store follows:
// - A write is committed before it returns (outside a group), and the next read
//   sees it.
// - A key holds one type at a time. Writing an int to a key that holds text (or
//   text to a key that holds an int) replaces it with the new type. Reading a key
//   as the other type returns the caller's default, as if the key were absent.
// - Grouped writes land together or not at all: BeginGroup ... CommitGroup. Reads
//   inside a group see its writes. A group begun inside another joins the outer
//   one; only the outermost commit makes the writes durable, and a rollback at any
//   depth dooms the whole group (the outermost end then rolls back).
// - The write observer is told about each write once it takes effect: at write
//   time outside a group; for a group, one call per write, in order, when the
//   outermost group commits (none if it rolls back). The observer must not write
//   to the store.
// - If the disk refuses a write (locked by another program, full, gone), the
//   running game still sees the value it wrote and the store keeps it back: every
//   write refused or made while something is kept back joins the kept-back
//   changes, which are tried again, as one all-or-nothing transaction, at each
//   SaveKeptBack (the game calls it once a frame). A write never waits on the disk
//   for more than a few milliseconds. What is still kept back when the store
//   closes is tried one last time, and reported as lost if it does not land.
// - One thread only: the game's main loop. Nothing is locked.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

using PrefValue = std::variant<int, std::string>;

// One committed write, as the observer sees it. For a delete of every key,
// `deleted_all` is true and `key`/`value` are empty.
struct PrefWrite {
  std::string key;
  PrefValue value;
  bool deleted_all = false;
};

class PrefStore {
 public:
  virtual ~PrefStore() = default;
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  int GetInt(std::string_view key, int def) const;
  void SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key, std::string_view def) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteAll();
  // Every stored key with its value, sorted by key.
  std::vector<std::pair<std::string, PrefValue>> All() const;

  void BeginGroup();
  // Returns true when the writes landed on disk (an inner group: when nothing
  // has doomed the group so far). False when the group was rolled back at an
  // inner level (its writes are undone), or when the disk refused it: then none
  // of it is on disk, but the running game keeps the values it wrote.
  bool CommitGroup();
  void RollbackGroup();
  bool InGroup() const { return depth_ > 0; }

  void SetWriteObserver(std::function<void(const PrefWrite&)> observer);

  // Writes the disk has not taken yet (see the rules above).
  bool HasKeptBack() const { return kept_delete_all_ || !kept_.empty(); }
  size_t KeptBackCount() const { return kept_.size() + (kept_delete_all_ ? 1 : 0); }
  // Tries once to land what is kept back; true when nothing is left kept back.
  // Cheap when nothing is.
  bool SaveKeptBack();

 protected:
  PrefStore() = default;

  // Fills the values a store starts with (what its disk holds), before any use.
  void LoadValue(std::string key, PrefValue value);

  // Where a store keeps its values durable. Each returns false when it could
  // not; the in-memory values keep the write either way, so the running game
  // stays consistent with what it wrote.
  virtual bool SaveValue(const std::string& key, const PrefValue& value) = 0;
  virtual bool SaveDeleteAll() = 0;
  virtual bool SaveBegin() = 0;
  virtual bool SaveCommit() = 0;
  virtual void SaveRollback() = 0;
  // Words for the last refusal, for the log; empty when the store has none.
  virtual std::string Problem() const { return {}; }

 private:
  void Write(PrefWrite write);
  void KeepBack(const PrefWrite& write);
  std::string Refusal() const;
  void Notify(const PrefWrite& write) const;
  void UndoGroup();

  std::map<std::string, PrefValue, std::less<>> values_;
  int depth_ = 0;
  bool doomed_ = false;         // rolled back at an inner level
  bool group_on_disk_ = false;  // the disk has taken every write of the group so far
  std::map<std::string, PrefValue, std::less<>> before_group_;
  std::vector<PrefWrite> group_writes_;
  std::function<void(const PrefWrite&)> observer_;
  // Kept back, in effect: a delete of every key (when set), then these values.
  bool kept_delete_all_ = false;
  std::map<std::string, PrefValue, std::less<>> kept_;
};

// Begins a group on construction; Commit() lands it; leaving the scope without
// Commit() rolls it back (an early return or an exception loses nothing half-way).
class PrefGroup {
 public:
  explicit PrefGroup(PrefStore& store);
  PrefGroup();  // on the current store
  ~PrefGroup();
  PrefGroup(const PrefGroup&) = delete;
  PrefGroup& operator=(const PrefGroup&) = delete;

  bool Commit();

 private:
  PrefStore& store_;
  bool open_ = true;
};

// The store the game's PlayerPrefs use. Passing nullptr (and the state before any
// call) selects a process-wide in-memory store, so reads and writes always work.
void SetCurrentPrefStore(PrefStore* store);
PrefStore* CurrentPrefStore();

// The game's face of the store: the five operations plus HasKey.
struct PlayerPrefs {
  static int GetInt(std::string_view key, int def);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view def);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteAll();
};

}  // namespace eng
