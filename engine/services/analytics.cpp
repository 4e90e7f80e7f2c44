// Analytics events go to the trace and, as JSON lines, to analytics.jsonl in the data folder.
#include "platform/analytics.h"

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

// The file stays open for the run and follows the data folder the program configured.
struct AnalyticsFile {
  std::filesystem::path path;
  std::ofstream out;
  bool warned = false;

  void Write(const std::string& line) {
    const std::filesystem::path& dir = ServicesConfiguration().dataDir;
    if (dir.empty()) return;
    const std::filesystem::path want = dir / "analytics.jsonl";
    if (want != path || !out.is_open()) {
      out.close();
      path = want;
      std::error_code ec;
      std::filesystem::create_directories(dir, ec);
      out.open(path, std::ios::app);
      if (!out && !warned) {
        warned = true;
        Logf("Analytics: cannot write {}; events are only traced", path.string());
      }
    }
    if (!out) return;
    out << line << '\n';
    out.flush();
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
