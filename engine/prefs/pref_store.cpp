// The part of every preference store that does not depend on where values are
// kept: the in-memory values that reads are served from, groups, the observer.
#include <cassert>

#include "platform/prefs.h"

#include <string>

#include "platform/log.h"

namespace eng {

int PrefStore::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(def);
}

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::vector<std::pair<std::string, PrefValue>> PrefStore::All() const {
  return {values_.begin(), values_.end()};
}

void PrefStore::SetInt(std::string_view key, int value) { Write({std::string(key), value, false}); }

void PrefStore::SetString(std::string_view key, std::string_view value) {
  Write({std::string(key), std::string(value), false});
}

void PrefStore::DeleteAll() { Write({{}, 0, true}); }

void PrefStore::LoadValue(std::string key, PrefValue value) {
  values_[std::move(key)] = std::move(value);
}

void PrefStore::SetWriteObserver(std::function<void(const PrefWrite&)> observer) {
  observer_ = std::move(observer);
}

void PrefStore::Notify(const PrefWrite& write) const {
  if (observer_) observer_(write);
}

void PrefStore::Write(PrefWrite write) {
  if (write.deleted_all) {
    values_.clear();
  } else {
    values_.insert_or_assign(write.key, write.value);
  }

  if (depth_ == 0) {
    // Behind earlier writes still kept back, a write waits its turn so that the
    // disk sees them in order.
    if (HasKeptBack()) {
      KeepBack(write);
    } else if (!(write.deleted_all ? SaveDeleteAll() : SaveValue(write.key, write.value))) {
      eng::Log("prefs: " + Refusal() + "; the change is kept and saved again at the next frame");
      KeepBack(write);
    }
    Notify(write);
    return;
  }

  // Inside a group the disk sees the write in the group's transaction. Once the
  // disk has refused one write of a group it gets none of the rest, so a group
  // never lands in part.
  if (group_on_disk_) {
    group_on_disk_ = write.deleted_all ? SaveDeleteAll() : SaveValue(write.key, write.value);
  }
  group_writes_.push_back(std::move(write));
}

void PrefStore::BeginGroup() {
  if (depth_++ > 0) return;
  before_group_ = values_;
  group_writes_.clear();
  doomed_ = false;
  // Behind kept-back writes the group is kept back too, as a whole.
  group_on_disk_ = !HasKeptBack() && SaveBegin();
}

bool PrefStore::CommitGroup() {
  assert(depth_ > 0 && "CommitGroup without BeginGroup");
  if (depth_ == 0) return false;
  if (--depth_ > 0) return !doomed_;

  if (doomed_) {
    UndoGroup();
    return false;
  }
  bool landed = group_on_disk_ && SaveCommit();
  std::vector<PrefWrite> writes = std::move(group_writes_);
  if (!landed) {
    if (group_on_disk_) SaveRollback();
    // The game keeps what it wrote; the disk gets the whole group later, with
    // whatever else is kept back, or none of it.
    if (!HasKeptBack() && !writes.empty())
      eng::Log("prefs: " + Refusal() + "; the changes are kept and saved again at the next frame");
    for (const PrefWrite& write : writes) KeepBack(write);
  }
  group_writes_.clear();
  before_group_.clear();
  for (const PrefWrite& write : writes) Notify(write);
  return landed;
}

std::string PrefStore::Refusal() const {
  std::string problem = Problem();
  return problem.empty() ? "the disk refused a write" : problem;
}

void PrefStore::KeepBack(const PrefWrite& write) {
  if (write.deleted_all) {
    kept_delete_all_ = true;
    kept_.clear();
  } else {
    kept_.insert_or_assign(write.key, write.value);
  }
}

bool PrefStore::SaveKeptBack() {
  if (!HasKeptBack()) return true;
  if (depth_ > 0) return false;  // the group's own commit comes first
  if (!SaveBegin()) return false;
  bool ok = !kept_delete_all_ || SaveDeleteAll();
  for (auto it = kept_.begin(); ok && it != kept_.end(); ++it) ok = SaveValue(it->first, it->second);
  if (ok) ok = SaveCommit();
  if (!ok) {
    SaveRollback();
    return false;
  }
  eng::Log("prefs: the " + std::to_string(KeptBackCount()) + " changes kept back are saved now");
  kept_delete_all_ = false;
  kept_.clear();
  return true;
}

void PrefStore::RollbackGroup() {
  assert(depth_ > 0 && "RollbackGroup without BeginGroup");
  if (depth_ == 0) return;
  doomed_ = true;
  if (--depth_ > 0) return;
  UndoGroup();
}

void PrefStore::UndoGroup() {
  SaveRollback();
  values_ = std::move(before_group_);
  before_group_.clear();
  group_writes_.clear();
  doomed_ = false;
}

PrefGroup::PrefGroup(PrefStore& store) : store_(store) { store_.BeginGroup(); }

PrefGroup::PrefGroup() : PrefGroup(*CurrentPrefStore()) {}

PrefGroup::~PrefGroup() {
  if (open_) store_.RollbackGroup();
}

bool PrefGroup::Commit() {
  assert(open_ && "PrefGroup committed twice");
  if (!open_) return false;
  open_ = false;
  return store_.CommitGroup();
}

}  // namespace eng
