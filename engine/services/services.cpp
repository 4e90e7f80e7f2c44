// Sections: 1. settings and trace  2. the module: rewarded videos  3. the video facade
#include "engine/services/services.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/object.h"

namespace eng {

// ---------------------------------------------------------------------------------------------
// 1. Settings and trace

namespace {
ServicesConfig g_config;
ServiceTracer g_tracer;

ServicesModule* CurrentServices() {
  World* w = World::Current();
  return w ? w->GetModule<ServicesModule>() : nullptr;
}
}  // namespace

void ConfigureServices(const ServicesConfig& config) {
  g_config = config;
  // A launch after a reminder fell due counts as opened from it, as a tap on it would.
  if (g_config.launchNotificationData.empty()) g_config.launchNotificationData = DueNotificationData(config.dataDir);
}
const ServicesConfig& ServicesConfiguration() { return g_config; }

void SetServiceTracer(ServiceTracer tracer) { g_tracer = std::move(tracer); }
void TraceService(const nlohmann::ordered_json& line) {
  if (g_tracer) g_tracer(line);
}

// ---------------------------------------------------------------------------------------------
// 2. The module

ServicesModule::ServicesModule(World& world, bool headless) : world_(world), headless_(headless) {}
ServicesModule::~ServicesModule() = default;

void ServicesModule::SetVideoOutcomes(std::vector<std::string> statuses) {
  outcomes_ = std::move(statuses);
  nextOutcome_ = 0;
}

std::string ServicesModule::NextOutcome() {
  if (outcomes_.empty()) return "success";
  const size_t i = std::min(nextOutcome_, outcomes_.size() - 1);
  if (nextOutcome_ < outcomes_.size()) ++nextOutcome_;
  return outcomes_[i];
}

void ServicesModule::OfferVideo(Ads::RewardedDone onDone, std::string text, int number,
                                const Component* owner) {
  Offer o{std::move(onDone), std::move(text), number, owner != nullptr,
          owner ? owner->life() : nullptr, world_.frameCount(), {}, kStandInVideoSeconds};
  if (headless_) {
    // Decided now, so the outcomes are used in the order the videos were offered.
    o.status = NextOutcome();
  } else if (videoShowing()) {
    // One video at a time, as an ad network would have it.
    o.status = "not ready";
  }
  offers_.push_back(std::move(o));
}

bool ServicesModule::videoShowing() const {
  if (headless_) return false;
  for (const Offer& o : offers_)
    if (o.status.empty()) return true;
  return false;
}

float ServicesModule::videoSecondsLeft() const {
  if (headless_) return 0;
  for (const Offer& o : offers_)
    if (o.status.empty()) return std::max(0.0f, o.secondsLeft);
  return 0;
}

void ServicesModule::SkipVideo() {
  for (Offer& o : offers_)
    if (o.status.empty()) {
      o.skipped = true;
      return;
    }
}

void ServicesModule::RunStage(FrameStage stage) {
  if (stage != FrameStage::Input) return;
  ReapLinkOpeners();
  if (offers_.empty()) return;
  // Videos end at the start of a frame after the one they were offered in. Handlers may offer
  // new videos: those wait for a later frame.
  std::vector<Offer> due;
  for (auto it = offers_.begin(); it != offers_.end();) {
    if (it->frame >= world_.frameCount()) {
      ++it;
      continue;
    }
    if (it->status.empty()) {  // the stand-in that is showing
      if (it->skipped) {
        it->status = "skipped";
      } else {
        it->secondsLeft -= world_.deltaTime();
        if (it->secondsLeft <= 0) it->status = "success";
      }
    }
    if (it->status.empty()) {
      ++it;
      continue;
    }
    due.push_back(std::move(*it));
    it = offers_.erase(it);
  }
  for (Offer& o : due) Deliver(std::move(o));
}

void ServicesModule::Deliver(Offer o) {
  TraceService({{"kind", "ad"}, {"text", o.text}, {"number", o.number}, {"status", o.status}});
  if (o.hasOwner && (!o.owner || !o.owner->alive)) {
    Logf("Ads: the video \"{}\" ended after the component that offered it was destroyed", o.text);
    return;
  }
  if (o.onDone) o.onDone(o.status, o.text, o.number);
}

// ---------------------------------------------------------------------------------------------
// 3. The video facade

void Ads::ShowRewarded(RewardedDone onDone, std::string text, int number, const Component* owner) {
  if (ServicesModule* s = CurrentServices()) {
    s->OfferVideo(std::move(onDone), std::move(text), number, owner);
    return;
  }
  TraceService({{"kind", "ad"}, {"text", text}, {"number", number}, {"status", "unavailable"}});
  if (onDone) onDone("unavailable", text, number);
}

bool Ads::IsShowing() {
  ServicesModule* s = CurrentServices();
  return s && s->videoShowing();
}
float Ads::SecondsLeft() {
  ServicesModule* s = CurrentServices();
  return s ? s->videoSecondsLeft() : 0.0f;
}
void Ads::Skip() {
  if (ServicesModule* s = CurrentServices()) s->SkipVideo();
}

}  // namespace eng
