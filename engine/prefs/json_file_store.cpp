/*
 * Keeps preferences in a JSON file that is read once at opening and rewritten whole on saving.
 * Open hands the values it reads to PrefStore, which serves the reads, and keeps a second copy in
 * onDisk_, from which WriteFile builds the document. PrefStore calls the Save methods: outside a
 * group a change is written at once, inside one it waits in onDisk_ for SaveCommit. When the
 * folder cannot be made or a bad file cannot be moved, Open returns a MemoryStore and a notice for
 * the player.
 */
#include "engine/prefs/json_file_store.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/prefs/memory_store.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// Reads the file's values; false when the file is there but is not a store of ours.
bool ReadStore(const fs::path& file, std::map<std::string, PrefValue>& out, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return true;  // no file yet: a new store
  std::stringstream text;
  text << in.rdbuf();
  // A zero-byte file counts as a new store; the parser would reject it and it would be moved
  // aside.
  if (text.str().empty()) return true;
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
  // catches.
  const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("prefs") || !j["prefs"].is_object()) {
    why = "not a preference file";
    return false;
  }
  for (const auto& [key, v] : j["prefs"].items()) {
    // The shape is strict: exactly one member, and a whole number for "int", so 2.0 is refused.
    // One bad value rejects the whole file.
    if (v.is_object() && v.size() == 1 && v.contains("int") && v["int"].is_number_integer()) {
      // Read wide before narrowing, so that 2147483648 is refused and does not wrap to a negative
      // int.
      const auto n = v["int"].get<long long>();
      if (n < INT32_MIN || n > INT32_MAX) {
        why = "the value of \"" + key + "\" is out of range";
        return false;
      }
      out[key] = static_cast<int>(n);
    } else if (v.is_object() && v.size() == 1 && v.contains("text") && v["text"].is_string()) {
      out[key] = v["text"].get<std::string>();
    } else {
      why = "the value of \"" + key + "\" is neither an integer nor a text";
      return false;
    }
  }
  return true;
}

fs::path AsideName(const fs::path& file) {
  const LocalDateTime now = LocalNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  const std::string base = file.string() + ".unreadable-" + stamp;
  fs::path candidate = base;
  std::error_code ec;
  // The stamp counts whole seconds, so a second file set aside within the same second gets "-2",
  // the next "-3".
  for (int n = 2; fs::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

}  // namespace

JsonFileStore::JsonFileStore(fs::path file, std::function<void()> afterWrite)
    : file_(std::move(file)), afterWrite_(std::move(afterWrite)) {}

OpenResult JsonFileStore::Open(const fs::path& file, std::function<void()> afterWrite) {
  const std::string notSaved = "The game will run, but nothing will be saved this time.";
  OpenResult result;
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) {
    result.store = std::make_unique<MemoryStore>();
    result.notice = "Your progress cannot be saved: the folder " + file.parent_path().string() +
                    " could not be created (" + ec.message() + "). " + notSaved;
    result.detail = "create_directories: " + ec.message();
    return result;
  }
  std::map<std::string, PrefValue> values;
  std::string why;
  if (!ReadStore(file, values, why)) {
    const fs::path aside = AsideName(file);
    fs::rename(file, aside, ec);
    if (ec) {
      result.store = std::make_unique<MemoryStore>();
      result.notice = "Your saved progress could not be read, and the file " + file.string() +
                      " could not be moved aside; it was left as it is. " + notSaved;
      result.detail = why + "; moving it aside failed: " + ec.message();
      return result;
    }
    // ReadStore may have filled in some values before it met the bad one; a fresh start must not
    // keep them.
    values.clear();
    result.kept_as = aside;
    result.detail = file.string() + ": " + why;
    result.notice = "Your saved progress could not be read, so the game started fresh. The old file was kept as " +
                    aside.string() + ".";
  }
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<JsonFileStore> store(new JsonFileStore(file, std::move(afterWrite)));
  // LoadValue fills the values that reads are served from without saving them again. The loop
  // copies, because the map itself is moved into onDisk_ afterwards.
  for (const auto& [k, v] : values) store->LoadValue(k, v);
  store->onDisk_ = std::move(values);
  result.store = std::move(store);
  result.on_disk = true;
  return result;
}

bool JsonFileStore::WriteFile() {
  // Starting from an explicit object makes an empty store write {}; a default json value would
  // write null, which ReadStore refuses.
  nlohmann::json prefs = nlohmann::json::object();
  for (const auto& [k, v] : onDisk_) {
    if (const int* i = std::get_if<int>(&v)) prefs[k] = {{"int", *i}};
    else prefs[k] = {{"text", std::get<std::string>(v)}};
  }
  const nlohmann::json doc = {{"version", 1}, {"prefs", prefs}};
  // Texts that are not valid UTF-8 are kept with replacement characters rather than refused.
  const std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
  const fs::path tmp = file_.string() + ".tmp";
  {
    // The inner block closes the stream before the rename, and the flush brings out write errors
    // while they can still be reported.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      lastProblem_ = "could not write " + tmp.string();
      Log("prefs: " + lastProblem_);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, file_, ec);
  if (ec) {
    lastProblem_ = "could not replace " + file_.string() + ": " + ec.message();
    Log("prefs: " + lastProblem_);
    return false;
  }
  if (afterWrite_) afterWrite_();
  return true;
}

bool JsonFileStore::SaveValue(const std::string& key, const PrefValue& value) {
  // On false, PrefStore keeps the change back to save it again later.
  onDisk_[key] = value;
  return inGroup_ ? true : WriteFile();
}

bool JsonFileStore::SaveDeleteAll() {
  onDisk_.clear();
  return inGroup_ ? true : WriteFile();
}

bool JsonFileStore::SaveBegin() {
  beforeGroup_ = onDisk_;
  // While this is set, SaveValue and SaveDeleteAll change only the map and report success, so ten
  // writes in a group cost one rewrite.
  inGroup_ = true;
  return true;
}

bool JsonFileStore::SaveCommit() {
  inGroup_ = false;
  if (WriteFile()) return true;
  onDisk_ = std::move(beforeGroup_);  // the file still holds what it held before the group
  return false;
}

void JsonFileStore::SaveRollback() {
  inGroup_ = false;
  onDisk_ = std::move(beforeGroup_);
}

}  // namespace eng
