#include "app/prefs_command.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "engine/prefs/data_dir.h"
#include "engine/prefs/sqlite_store.h"
#include "platform/log.h"
#include "state/claves.h"

namespace {

constexpr const char* kUsage =
    "usage: trimvale prefs dump\n"
    "       trimvale prefs set KEY VALUE\n"
    "       trimvale prefs reset [--yes]\n";

// The store on disk to change, or nullptr (with the reason on `err`) when there is none to
// use. A notice about an unreadable file moved aside is passed on.
std::unique_ptr<eng::PrefStore> OpenStore(const std::filesystem::path& file, std::ostream& err) {
  eng::OpenResult opened = eng::SqliteStore::Open(file);
  if (!opened.on_disk) {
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

// ---- a dump that changes nothing ------------------------------------------

using Values = std::vector<std::pair<std::string, eng::PrefValue>>;

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

// "file:" URI of a path: everything but plain letters, digits and "/-._~" percent-encoded, so
// a "?" or "#" in a folder name stays part of the name.
std::string FileUri(const std::filesystem::path& file) {
  static const char* kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : std::filesystem::absolute(file).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

// Reads the store the way the game would, but opened read-only: nothing is written, moved or
// created, not even a journal beside it. Empty when it was read (values in `into`, hand-edited
// rows the game could not have written counted in `skipped`); else why it could not be.
std::string ReadUntouched(const std::filesystem::path& file, Values& into, int& skipped) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return "it is a folder, not a file";
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return ec.message();
  if (size == 0) return {};  // an empty file is a store nobody has written to yet
  {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::strerror(errno);
    char header[16] = {};
    in.read(header, sizeof header);
    if (in.gcount() < 16 || std::memcmp(header, "SQLite format 3", 16) != 0)
      return "it is not a saved-progress file";
  }
  // Without a write-ahead log beside it the file alone is the whole store, and it can be read
  // as it stands; with one (the game may be running) SQLite reads the log too.
  const auto wal = std::filesystem::file_size(file.string() + "-wal", ec);
  const bool withLog = !ec && wal > 0;
  const std::string uri = FileUri(file) + (withLog ? "?mode=ro" : "?mode=ro&immutable=1");
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  struct Closer {
    sqlite3* db;
    ~Closer() { sqlite3_close_v2(db); }
  } closer{db};
  auto problem = [&](const char* what) {
    return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  };
  if (rc != SQLITE_OK) return problem("open");
  sqlite3_busy_timeout(db, 250);

  auto query = [&](const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_OK;
  };

  std::string verdict;
  if (!query("PRAGMA quick_check", [&](sqlite3_stmt* st) {
        if (verdict.empty()) verdict = ColumnText(st, 0);
      }))
    return problem("check");
  if (verdict != "ok") return "it is damaged (" + verdict + ")";

  bool anyTable = false, ours = false;
  if (!query("SELECT name FROM sqlite_schema WHERE type = 'table'", [&](sqlite3_stmt* st) {
        anyTable = true;
        ours = ours || ColumnText(st, 0) == "prefs";
      }))
    return problem("schema");
  if (!anyTable) return {};
  if (!ours) return "it is not a saved-progress file (no prefs table)";
  std::map<std::string, int> columns;  // name -> place in the primary key
  if (!query("PRAGMA table_info(prefs)", [&](sqlite3_stmt* st) {
        columns[ColumnText(st, 1)] = sqlite3_column_int(st, 5);
      }))
    return problem("schema");
  for (const char* name : {"key", "kind", "ivalue", "svalue"})
    if (!columns.count(name)) return std::string("its prefs table has no column ") + name;
  for (const auto& [name, pk] : columns)
    if ((name == "key") != (pk == 1) || pk > 1) return "its prefs table is not keyed by the key alone";

  if (!query("SELECT key, kind, ivalue, svalue FROM prefs", [&](sqlite3_stmt* st) {
        const std::string kind = ColumnText(st, 1);
        if (kind == "int" && sqlite3_column_type(st, 2) == SQLITE_INTEGER) {
          const sqlite3_int64 v = sqlite3_column_int64(st, 2);
          if (v >= INT_MIN && v <= INT_MAX) {
            into.emplace_back(ColumnText(st, 0), static_cast<int>(v));
            return;
          }
        } else if (kind == "text" && sqlite3_column_type(st, 3) == SQLITE_TEXT) {
          into.emplace_back(ColumnText(st, 0), ColumnText(st, 3));
          return;
        }
        ++skipped;
      }))
    return problem("read");
  return {};
}

int Dump(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    if (ec) {
      err << "prefs: cannot look at " << file.string() << ": " << ec.message() << '\n';
      return 1;
    }
    out << "{}\n";
    return 0;
  }
  Values values;
  int skipped = 0;
  const std::string problem = ReadUntouched(file, values, skipped);
  if (!problem.empty()) {
    err << "prefs: cannot read the saved progress in " << file.string() << ": " << problem
        << ". Nothing was changed; the game would move this file aside and start afresh.\n";
    return 1;
  }
  if (skipped > 0)
    err << "prefs: passed over " << skipped
        << " hand-edited rows the game could not have written (their keys read their defaults)\n";
  nlohmann::json all = nlohmann::json::object();
  for (const auto& [key, value] : values) {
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

// Erasing the player's own save (no --data-dir) needs a yes: typed on a terminal, or --yes.
// Empty when it may go ahead; else the exit code.
std::optional<int> Refusal(const std::filesystem::path& file, const PrefsConfirm& confirm,
                              std::ostream& out, std::ostream& err) {
  if (!confirm.needed || confirm.yes) return std::nullopt;
  if (!confirm.terminal || !confirm.in) {
    err << "prefs reset: this would delete all saved progress in " << file.string()
        << "; add --yes to do it without asking (or --data-dir for another save)\n";
    return 2;
  }
  out << "Delete all saved progress in " << file.string() << "? Type yes to confirm: " << std::flush;
  std::string answer;
  std::getline(*confirm.in, answer);
  while (!answer.empty() && std::isspace(static_cast<unsigned char>(answer.back()))) answer.pop_back();
  if (answer == "yes" || answer == "y") return std::nullopt;
  out << "Nothing was deleted.\n";
  return 1;
}

int Reset(const std::filesystem::path& file, const PrefsConfirm& confirm, std::ostream& out,
          std::ostream& err) {
  if (const std::optional<int> refused = Refusal(file, confirm, out, err)) return *refused;
  std::unique_ptr<eng::PrefStore> store = OpenStore(file, err);
  if (!store) return 1;
  store->DeleteAll();
  if (!Saved(*store, err)) return 1;
  out << "All saved progress was deleted.\n";
  return 0;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err, const PrefsConfirm& confirm) {
  const std::filesystem::path file = eng::PrefsFileIn(dataDir);
  if (args.size() == 1 && args[0] == "dump") return Dump(file, out, err);
  if (args.size() == 3 && args[0] == "set") return Set(args[1], args[2], file, out, err);
  if (args.size() == 1 && args[0] == "reset") return Reset(file, confirm, out, err);
  err << kUsage;
  return 2;
}
