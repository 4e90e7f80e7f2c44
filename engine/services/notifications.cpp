// Local notifications. Nothing on this machine shows them: a run keeps the pending list (a
// notification is due hours later, long after a scripted run ends) and traces every change.
#include "platform/notifications.h"

#include "engine/services/services.h"
#include "platform/log.h"

namespace eng {

namespace {
ServicesModule* CurrentServices() {
  World* w = World::Current();
  return w ? w->GetModule<ServicesModule>() : nullptr;
}
}  // namespace

void Notifications::Initialize() {
  size_t cancelled = 0;
  if (ServicesModule* s = CurrentServices()) {
    cancelled = s->pendingNotifications().size();
    s->pendingNotifications().clear();
  }
  TraceService({{"kind", "notification"}, {"op", "initialize"}, {"cancelled", cancelled}});
}

void Notifications::Schedule(const LocalNotification& n) {
  if (ServicesModule* s = CurrentServices()) s->pendingNotifications().push_back(n);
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
