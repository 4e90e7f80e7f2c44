// A preference store in one small JSON file, for platforms with no SQLite (the browser build,
// where the file lives in the browser's IndexedDB through the file system layer).
//
// - The file holds {"version": 1, "prefs": {"key": {"int": 5} | {"text": "..."}}}.
// - Every committed write rewrites the whole file (the store holds a few dozen keys): it goes
//   to "<file>.tmp" first and is renamed over the file, so a crash mid-write leaves the old
//   file or the new one, never half of one. A group is one rewrite at its commit.
// - After each rewrite `afterWrite` runs (the browser build flushes its file system to
//   IndexedDB there).
// - A file that is not a store of this shape is moved aside as "<file>.unreadable-<date>",
//   never deleted, and the game starts fresh; the player is told in plain words.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/prefs/sqlite_store.h"
#include "platform/prefs.h"

namespace eng {

class JsonFileStore final : public PrefStore {
 public:
  // Opens the store in `file`, creating its folder when needed. Never throws.
  static OpenResult Open(const std::filesystem::path& file, std::function<void()> afterWrite = {});

  const std::filesystem::path& File() const { return file_; }
  const std::string& LastProblem() const { return lastProblem_; }

 private:
  JsonFileStore(std::filesystem::path file, std::function<void()> afterWrite);
  bool SaveValue(const std::string& key, const PrefValue& value) override;
  bool SaveDeleteAll() override;
  bool SaveBegin() override;
  bool SaveCommit() override;
  void SaveRollback() override;
  bool WriteFile();

  std::filesystem::path file_;
  std::function<void()> afterWrite_;
  std::map<std::string, PrefValue> onDisk_;  // what the file holds (plus a group's writes)
  std::map<std::string, PrefValue> beforeGroup_;
  bool inGroup_ = false;
  std::string lastProblem_;
};

}  // namespace eng
