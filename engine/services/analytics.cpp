// Analytics events go to the trace and, as JSON lines, to analytics.jsonl in the data folder.
#include "platform/analytics.h"

#include <cstdint>
#include <fstream>
#include <system_error>

#include "engine/services/services.h"
#include "platform/log.h"

namespace eng {

namespace {

const char* StatusName(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  return "Start";
}

// The file stays open for the run and follows the data folder the program configured. It is
// kept to a size: past kMaxBytes the file becomes analytics.jsonl.1 (replacing the one before)
// and a new one is begun, so a game left running for months does not fill the disk.
struct AnalyticsFile {
  static constexpr std::uintmax_t kMaxBytes = 1 << 20;
  std::filesystem::path path;
  std::ofstream out;
  std::uintmax_t size = 0;
  bool warned = false;

  void Open() {
    std::error_code ec;
    out.open(path, std::ios::app);
    size = std::filesystem::file_size(path, ec);
    if (ec) size = 0;
  }

  void Write(const std::string& line) {
    const std::filesystem::path& dir = ServicesConfiguration().dataDir;
    if (dir.empty()) return;
    const std::filesystem::path want = dir / "analytics.jsonl";
    if (want != path || !out.is_open()) {
      out.close();
      path = want;
      std::error_code ec;
      std::filesystem::create_directories(dir, ec);
      Open();
      if (!out && !warned) {
        warned = true;
        Logf("Analytics: cannot write {}; events are only traced", path.string());
      }
    }
    if (!out) return;
    if (size > 0 && size + line.size() + 1 > kMaxBytes) {
      out.close();
      std::error_code ec;
      std::filesystem::rename(path, path.string() + ".1", ec);
      Open();
      if (!out) return;
    }
    out << line << '\n';
    out.flush();
    size += line.size() + 1;
  }
};

AnalyticsFile& File() {
  static AnalyticsFile f;
  return f;
}

void Send(const nlohmann::ordered_json& fields) {
  nlohmann::ordered_json event{{"kind", "analytics"}};
  for (auto it = fields.begin(); it != fields.end(); ++it) event[it.key()] = it.value();
  TraceService(event);
  File().Write(event.dump());
}

}  // namespace

void Analytics::Initialize() { Send({{"service", "main"}, {"event", "initialize"}}); }

void Analytics::ProgressionEvent(ProgressionStatus status, std::string_view level,
                                 std::string_view subLevel, int score) {
  Send({{"service", "main"},
        {"event", "progression"},
        {"status", StatusName(status)},
        {"level", std::string(level)},
        {"subLevel", std::string(subLevel)},
        {"score", score}});
}

void Analytics::DesignEvent(std::string_view name, std::string_view value) {
  nlohmann::ordered_json e{{"service", "main"}, {"event", "design"}, {"name", std::string(name)}};
  if (!value.empty()) e["value"] = std::string(value);
  Send(e);
}

void Analytics::SecondServiceDesignEvent(std::string_view name) {
  Send({{"service", "second"}, {"event", "design"}, {"name", std::string(name)}});
}

}  // namespace eng
