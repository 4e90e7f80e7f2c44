// Local notifications. Nothing on this machine shows them: a run keeps the pending list (a
// notification is due hours later, long after a scripted run ends), traces every change, and
// keeps what is scheduled in a small file beside the store, so the next launch after one falls
// due can tell it was "opened from it".
#include "platform/notifications.h"

#include <fstream>
#include <system_error>

#include "engine/services/services.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace eng {

namespace {

ServicesModule* CurrentServices() {
  World* w = World::Current();
  return w ? w->GetModule<ServicesModule>() : nullptr;
}

std::filesystem::path File(const std::filesystem::path& dataDir) { return dataDir / kNotificationsFile; }

// The kept list; anything that is not a list of notifications reads as none.
nlohmann::json ReadKept(const std::filesystem::path& dataDir) {
  nlohmann::json none = nlohmann::json::array();
  if (dataDir.empty()) return none;
  std::ifstream in(File(dataDir));
  if (!in) return none;
  nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object() || !j.contains("pending") || !j["pending"].is_array()) {
    Log("Notifications: the kept list is unreadable; it is ignored");
    return none;
  }
  return j["pending"];
}

void WriteKept(const std::filesystem::path& dataDir, const nlohmann::json& pending) {
  if (dataDir.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  const auto tmp = File(dataDir).string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) return;
    out << nlohmann::json{{"pending", pending}}.dump(1) << "\n";
  }
  std::filesystem::rename(tmp, File(dataDir), ec);
}

}  // namespace

std::string DueNotificationData(const std::filesystem::path& dataDir) {
  const int64_t now = CurrentWallClock().NowUtcTicks();
  for (const auto& n : ReadKept(dataDir))
    if (n.is_object() && n.contains("dueUtcTicks") && n["dueUtcTicks"].is_number_integer() && n.contains("data") &&
        n["data"].is_string() && n["dueUtcTicks"].get<int64_t>() <= now)
      return n["data"].get<std::string>();
  return "";
}

void Notifications::Initialize() {
  size_t cancelled = 0;
  if (ServicesModule* s = CurrentServices()) {
    cancelled = s->pendingNotifications().size();
    s->pendingNotifications().clear();
  }
  if (!ReadKept(ServicesConfiguration().dataDir).empty())
    WriteKept(ServicesConfiguration().dataDir, nlohmann::json::array());
  TraceService({{"kind", "notification"}, {"op", "initialize"}, {"cancelled", cancelled}});
}

void Notifications::Schedule(const LocalNotification& n) {
  if (ServicesModule* s = CurrentServices()) s->pendingNotifications().push_back(n);
  const std::filesystem::path& dir = ServicesConfiguration().dataDir;
  if (!dir.empty()) {
    nlohmann::json kept = ReadKept(dir);
    const int64_t due = CurrentWallClock().NowUtcTicks() + n.delay.count() * kTicksPerSecond;
    kept.push_back({{"title", n.title},
                    {"text", n.text},
                    {"smallIcon", n.smallIcon},
                    {"largeIcon", n.largeIcon},
                    {"data", n.data},
                    {"dueUtcTicks", due}});
    WriteKept(dir, kept);
  }
  TraceService({{"kind", "notification"},
                {"op", "schedule"},
                {"title", n.title},
                {"text", n.text},
                {"smallIcon", n.smallIcon},
                {"largeIcon", n.largeIcon},
                {"delaySeconds", n.delay.count()},
                {"data", n.data}});
}

std::string Notifications::OpenedFromData() { return ServicesConfiguration().launchNotificationData; }

std::vector<LocalNotification> Notifications::Pending() {
  ServicesModule* s = CurrentServices();
  return s ? s->pendingNotifications() : std::vector<LocalNotification>{};
}

}  // namespace eng
