// AdsManager: the level counters and progression events, the barbershop templates, and the
// single instance that survives scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/modules.h"
#include "engine/prefs/memory_store.h"
#include "engine/services/services.h"
#include "engine/world.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "services/ads_manager.h"
#include "state/variables_estaticas.h"

namespace {

// Drives AdsManager through level starts and completions and reads the results from analytics
// records, log lines and saved counters. A start raises its counter and fixes the level name that
// later completions reuse. The fixture owns the store while each GameRun owns a world, so one run
// can end and another begin on the same counters. The store and the two listeners are installed
// before a test spawns a manager.
struct FakeTemplate : eng::Template {
  std::string p;
  explicit FakeTemplate(std::string path) : p(std::move(path)) {}
  std::string_view path() const override { return p; }
  eng::GameObject* Build(eng::World& w, eng::Transform* parent) const override {
    return w.CreateObject(p, parent, true);
  }
};

// One run of the game (a process) on a store that outlives it.
struct GameRun {
  eng::World w;
  explicit GameRun(bool withIntroTemplate = true) {
    eng::InstallEngineModules(w);
    // Every path but the intro's resolves to null, so the tests also cover a manager with one
    // template absent.
    w.SetTemplateResolver([withIntroTemplate](std::string_view path) -> eng::TemplateRef {
      if (withIntroTemplate && path == "Levels/BarberiaIntro")
        return std::make_shared<FakeTemplate>(std::string(path));
      return nullptr;  // the modular barbershop is missing here
    });
  }
  AdsManager* Spawn() {
    auto* m = w.CreateObject("AdsManager")->AddComponent<AdsManager>();
    // One step lets the new component finish starting before the test calls it.
    w.Step(eng::kFixedStep);
    return m;
  }
};

class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static state outlives a test, so it is reset before each one.
    VariablesEstaticas::ReiniciarProceso();
    eng::SetCurrentPrefStore(&store);
    eng::SetServiceTracer([this](const nlohmann::ordered_json& j) {
      if (j["kind"] == "analytics") events.push_back(j);
    });
    eng::SetLogSink([this](std::string_view l) { logs.emplace_back(l); });
  }
  void TearDown() override {
    // The tracer and the log sink hold a pointer to this fixture and must be gone before it is
    // destroyed.
    eng::SetServiceTracer(nullptr);
    eng::SetLogSink(nullptr);
    eng::SetCurrentPrefStore(nullptr);
  }
  std::vector<std::string> Levels() const {
    std::vector<std::string> out;
    // Joined as status:level:subLevel. A start has an empty subLevel, hence the closing colon in
    // "Start:Level 1:".
    for (auto& e : events) out.push_back(e["status"].get<std::string>() + ":" + e["level"].get<std::string>() + ":" + e["subLevel"].get<std::string>());
    return out;
  }
  eng::MemoryStore store;
  std::vector<nlohmann::ordered_json> events;
  std::vector<std::string> logs;
};

TEST_F(AdsManagerTest, NormalAndVipLevelsAreNamedWithTheirOwnCounters) {
  GameRun run;
  AdsManager* m = run.Spawn();
  // Drops whatever spawning logged, because the whole log is compared below.
  logs.clear();
  m->PlayNewLevel();
  m->CompleteLevelBarber();
  m->CompleteLevelCashier();
  m->PlayNewLevel();
  m->PlayVipLevel();
  m->CompleteLevelBarber();
  m->CompleteLevelCashier();
  m->PlayNewLevel();
  // Completions follow the latest start: after PlayVipLevel they name LevelVIP 1, although Level 2
  // was never completed. The VIP level does not use up a normal number, so the next start is Level
  // 3.
  EXPECT_EQ(Levels(), (std::vector<std::string>{
                          "Start:Level 1:", "Complete:Level 1:Barber", "Complete:Level 1:Cashier",
                          "Start:Level 2:", "Start:LevelVIP 1:", "Complete:LevelVIP 1:Barber",
                          "Complete:LevelVIP 1:Cashier", "Start:Level 3:"}));
  for (auto& e : events) EXPECT_EQ(e["score"], -1);
  EXPECT_EQ(store.GetInt("levelPlayed", 0), 3);
  EXPECT_EQ(store.GetInt("levelVIPPlayed", 0), 1);
  EXPECT_EQ(logs, (std::vector<std::string>{
                      "PlayNewLevel Level 1", "CompleteLevelBarber Level 1", "CompleteLevelCashier Level 1",
                      "PlayNewLevel Level 2", "PlayVipLevel LevelVIP 1", "CompleteLevelBarber LevelVIP 1",
                      "CompleteLevelCashier LevelVIP 1", "PlayNewLevel Level 3"}));
}

TEST_F(AdsManagerTest, CashierCompleteResetsTheToolStep) {
  GameRun run;
  AdsManager* m = run.Spawn();
  // Any nonzero step would do; it has to survive the barber's completion and go back to 0 at the
  // cashier's.
  VariablesEstaticas::herramientaActual = 3;
  m->CompleteLevelBarber();
  EXPECT_EQ(VariablesEstaticas::herramientaActual, 3);
  m->CompleteLevelCashier();
  EXPECT_EQ(VariablesEstaticas::herramientaActual, 0);
}

TEST_F(AdsManagerTest, ACompleteBeforeAnyStartUsesTheVipCounterAndNoPrefix) {
  // The two counters differ so that the 2 in the name shows which one was read.
  store.SetInt("levelPlayed", 4);
  store.SetInt("levelVIPPlayed", 2);
  GameRun run;
  run.Spawn()->CompleteLevelBarber();
  EXPECT_EQ(Levels(), std::vector<std::string>{"Complete:2:Barber"});
  EXPECT_EQ(logs.back(), "CompleteLevelBarber 2");
}

TEST_F(AdsManagerTest, ASecondCopyDestroysItselfAndTheCountersKeepCountingAcrossRuns) {
  {
    GameRun run;
    AdsManager* first = run.Spawn();
    EXPECT_NE(first->levelBarberiaIntro, nullptr);
    EXPECT_EQ(first->levelBarberiaIntro->path(), "Levels/BarberiaIntro");
    // The resolver has nothing for this template, and the manager still starts with the field
    // null.
    EXPECT_EQ(first->levelBarberia, nullptr);
    first->PlayNewLevel();

    // The hub again: its scene holds another AdsManager.
    run.w.SetSceneBuilder([](eng::World& w, int) {
      w.CreateObject("AdsManager")->AddComponent<AdsManager>();
      return true;
    });
    run.w.LoadSceneNow(1);
    // The extra copy needs this step to remove itself; afterwards the first is the only one found.
    run.w.Step(eng::kFixedStep);
    EXPECT_EQ(AdsManager::Instance(), first);
    EXPECT_EQ(eng::FindObjectsOfType<AdsManager>().size(), 1u);
    first->PlayNewLevel();
    run.w.LoadSceneNow(1);
    run.w.Step(eng::kFixedStep);
    AdsManager::Instance()->PlayNewLevel();
  }
  // The run's world has been destroyed with its block, and the instance pointer must not outlive
  // it.
  EXPECT_EQ(AdsManager::Instance(), nullptr);
  GameRun next;  // a later launch reads the saved counters
  // Three starts were saved by the first run, two of them after scene reloads, so this one is
  // number 4.
  next.Spawn()->PlayNewLevel();
  EXPECT_EQ(events.back()["level"], "Level 4");
}

}  // namespace
