// The engine side of the small platform services: rewarded videos, analytics, local
// notifications, the review prompt, links and haptics.
//
// Process-wide settings (ConfigureServices) say where analytics lines go and which notification
// opened the game. The per-run state lives in the world's ServicesModule: the videos on offer,
// the scripted video outcomes, pending notifications and the haptic count. With no world (or
// no module) the facades fall back to harmless answers.
//
// Everything a scripted run wants to see is reported to the service tracer as a JSON object
// with a "kind": "ad", "analytics", "notification", "review", "link".
#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/ads.h"
#include "platform/notifications.h"

namespace eng {

struct ServicesConfig {
  // analytics.jsonl is appended to in this folder; empty = no file (tests).
  std::filesystem::path dataDir;
  // The data string of the notification that opened the game (from the command line).
  std::string launchNotificationData;
};
// A launch with no notification named is taken as opened from the reminder kept in the data
// folder when it has fallen due by the current wall clock.
void ConfigureServices(const ServicesConfig& config);
const ServicesConfig& ServicesConfiguration();

// Local notifications on this desktop: nothing shows them, so the ones scheduled are kept in
// "notifications.json" beside the store (with the UTC moment each falls due) until the service
// is initialised again. The data of one that is due by now, or "" (also for a missing or
// unreadable file).
inline constexpr const char* kNotificationsFile = "notifications.json";
std::string DueNotificationData(const std::filesystem::path& dataDir);

using ServiceTracer = std::function<void(const nlohmann::ordered_json& line)>;
void SetServiceTracer(ServiceTracer tracer);
void TraceService(const nlohmann::ordered_json& line);

// How long the window's stand-in video lasts.
inline constexpr float kStandInVideoSeconds = 5.0f;

class ServicesModule : public WorldModule {
 public:
  ServicesModule(World& world, bool headless);
  ~ServicesModule() override;

  bool headless() const { return headless_; }

  // ---- rewarded videos
  // Outcomes of the next videos, in order; the last one repeats. Empty = "success".
  void SetVideoOutcomes(std::vector<std::string> statuses);
  void OfferVideo(Ads::RewardedDone onDone, std::string text, int number, const Component* owner);
  bool videoShowing() const;
  float videoSecondsLeft() const;
  void SkipVideo();
  size_t videosOnOffer() const { return offers_.size(); }

  // ---- notifications, haptics, review
  std::vector<LocalNotification>& pendingNotifications() { return notifications_; }
  int hapticPulses = 0;
  int reviewRequests = 0;

  void RunStage(FrameStage stage) override;

 private:
  struct Offer {
    Ads::RewardedDone onDone;
    std::string text;
    int number;
    bool hasOwner;
    std::shared_ptr<LifeToken> owner;
    long frame;         // offered during this frame
    std::string status; // decided outcome (headless), or set when the stand-in ends
    float secondsLeft;  // the stand-in's countdown
    bool skipped = false;
  };
  std::string NextOutcome();
  void Deliver(Offer offer);

  World& world_;
  bool headless_;
  std::vector<std::string> outcomes_;
  size_t nextOutcome_ = 0;
  std::deque<Offer> offers_;
  std::vector<LocalNotification> notifications_;
};

// Reaps finished link-opener processes (called from the frame and before each new one).
void ReapLinkOpeners();

}  // namespace eng
