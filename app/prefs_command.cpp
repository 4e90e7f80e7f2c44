#include "app/prefs_command.h"

#include <charconv>
#include <chrono>
#include <thread>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/prefs/data_dir.h"
#include "engine/prefs/sqlite_store.h"
#include "platform/log.h"
#include "state/claves.h"

namespace {

constexpr const char* kUsage =
    "usage: trimvale prefs dump\n"
    "       trimvale prefs set KEY VALUE\n"
    "       trimvale prefs reset\n";

// The store on disk, or nullptr (with the reason on `err`) when there is none to
// use (for a dump, a read-only file will do). A notice about an unreadable file moved
// aside is passed on.
std::unique_ptr<eng::PrefStore> OpenStore(const std::filesystem::path& file, std::ostream& err,
                                          bool readOnlyWillDo = false) {
  eng::OpenResult opened = eng::SqliteStore::Open(file);
  if (!opened.on_disk && !(opened.read_only && readOnlyWillDo)) {
    err << "prefs: " << opened.notice << '\n';
    return nullptr;
  }
  if (!opened.notice.empty() && !opened.read_only) err << "prefs: " << opened.notice << '\n';
  return std::move(opened.store);
}

// Whether the writes reached the disk. One the disk refused (another program holds the
// file) is tried again for a couple of seconds: a command may wait where a frame may not.
bool Saved(eng::PrefStore& store, std::ostream& err) {
  for (int tries = 0; store.HasKeptBack() && tries < 100; ++tries) {
    if (store.SaveKeptBack()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!store.HasKeptBack()) return true;
  const auto* sqlite = dynamic_cast<const eng::SqliteStore*>(&store);
  err << "prefs: nothing was saved: " << (sqlite ? sqlite->LastProblem() : std::string("the disk refused it"))
      << '\n';
  return false;
}

int Dump(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    out << "{}\n";
    return 0;
  }
  std::unique_ptr<eng::PrefStore> store = OpenStore(file, err, true);
  if (!store) return 1;
  nlohmann::json all = nlohmann::json::object();
  for (const auto& [key, value] : store->All()) {
    if (const int* number = std::get_if<int>(&value))
      all[key] = *number;
    else
      all[key] = std::get<std::string>(value);
  }
  // A hand-edited text that is not valid UTF-8 is shown with replacement
  // characters rather than stopping the dump.
  out << all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  return 0;
}

int Set(const std::string& key, const std::string& text, const std::filesystem::path& file,
        std::ostream& out, std::ostream& err) {
  const Clave* clave = BuscarClave(key);
  if (!clave) {
    err << "prefs set: unknown key \"" << eng::Shorten(key)
        << "\" (keys are case-sensitive and spelled as the game spells them)\n";
    return 2;
  }
  int number = 0;
  if (clave->tipo == TipoClave::Entero) {
    const char* end = text.data() + text.size();
    const auto [where, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || where != end) {
      err << "prefs set: \"" << key
          << "\" holds a whole number from -2147483648 to 2147483647, not \"" << eng::Shorten(text) << "\"\n";
      return 2;
    }
  }
  std::unique_ptr<eng::PrefStore> store = OpenStore(file, err);
  if (!store) return 1;
  if (clave->tipo == TipoClave::Entero)
    store->SetInt(key, number);
  else
    store->SetString(key, text);
  if (!Saved(*store, err)) return 1;
  out << key << " = " << text << '\n';
  return 0;
}

int Reset(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  std::unique_ptr<eng::PrefStore> store = OpenStore(file, err);
  if (!store) return 1;
  store->DeleteAll();
  if (!Saved(*store, err)) return 1;
  out << "All saved progress was deleted.\n";
  return 0;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err) {
  const std::filesystem::path file = eng::PrefsFileIn(dataDir);
  if (args.size() == 1 && args[0] == "dump") return Dump(file, out, err);
  if (args.size() == 3 && args[0] == "set") return Set(args[1], args[2], file, out, err);
  if (args.size() == 1 && args[0] == "reset") return Reset(file, out, err);
  err << kUsage;
  return 2;
}
