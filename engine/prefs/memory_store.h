// A preference store that keeps its values in memory only: for tests, and the
// fallback when no store on disk can be had.
#pragma once

#include "platform/prefs.h"

namespace eng {

class MemoryStore final : public PrefStore {
 public:
  MemoryStore() = default;
  // A value the store starts with (a save that can be read but not written).
  void Preload(std::string key, PrefValue value) { LoadValue(std::move(key), std::move(value)); }

 private:
  bool SaveValue(const std::string&, const PrefValue&) override { return true; }
  bool SaveDeleteAll() override { return true; }
  bool SaveBegin() override { return true; }
  bool SaveCommit() override { return true; }
  void SaveRollback() override {}
};

}  // namespace eng
