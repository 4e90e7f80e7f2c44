// Small system services: the store's review prompt, opening a link with the system, and a
// light haptic pulse. (Application focus changes reach components as OnApplicationFocus.)
#pragma once

#include <string_view>

namespace eng {

struct System {
  // Asks the store to show its rating prompt (the store decides whether it appears).
  static void RequestStoreReview();
  // Opens a web address or an app link with the system's handler. Headless runs only log it.
  static void OpenURL(std::string_view url);
};

struct Haptics {
  static void LightPulse();
  // Pulses so far in this run.
  static int PulseCount();
};

}  // namespace eng
