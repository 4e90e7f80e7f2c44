// Rewarded videos. A feature offers a video with a completion handler, a text and an integer;
// when the video ends the handler receives the outcome's status text and the same text and
// integer, unchanged. A video watched to the end ends with the status "success"; one that is
// skipped, fails or is not available ends with another status ("skipped", "not ready",
// "unavailable").
//
// The handler always runs on the game thread, at the start of a later frame, never inside
// ShowRewarded (unless no world runs at all: then it is called at once with "unavailable").
// Pass the offering component as `owner`: if it is destroyed before the video ends (its scene
// was unloaded), the handler is dropped instead of running on a dead component.
//
// Headless and scripted runs take each outcome from a list the program sets (the last one
// repeats; "success" when none is set) and end a video one frame after it is offered. In the
// window a stand-in overlay shows for a few seconds: the window draws it while IsShowing(),
// with SecondsLeft() on it and a skip button that calls Skip().
#pragma once

#include <functional>
#include <string>

namespace eng {

class Component;

struct Ads {
  using RewardedDone = std::function<void(std::string status, std::string text, int number)>;

  static void ShowRewarded(RewardedDone onDone, std::string text, int number,
                           const Component* owner = nullptr);

  // The window's stand-in overlay.
  static bool IsShowing();
  static float SecondsLeft();
  static void Skip();
};

}  // namespace eng
