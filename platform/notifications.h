// Local notifications: the game schedules a notification to be shown later by the system
// (with a title, a text, a small and a large icon and a data string), and on launch or on
// regaining the focus asks for the data string of the notification it was opened from.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace eng {

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  std::chrono::seconds delay{0};
  std::string data;
};

struct Notifications {
  // Sets the service up; cancels every notification still pending.
  static void Initialize();
  static void Schedule(const LocalNotification& n);
  // The data string of the notification that opened the game; empty when it was opened
  // normally. It stays the same for the whole run.
  static std::string OpenedFromData();
  // What is scheduled and not cancelled (for the runner and tests).
  static std::vector<LocalNotification> Pending();
};

}  // namespace eng
