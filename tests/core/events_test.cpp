// Static events: order, snapshot semantics, and subscriptions that follow activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/events.h"
#include "platform/shared_instance.h"

namespace {

// Exercises static events and the one-per-type shared instance. It first changes the handler list
// during a raise, then records raises through a tracer, then follows a component whose
// subscription comes and goes with its activation. The last test claims the shared instance twice
// under each policy and steps the world so that pending destruction is carried out before the
// result is read.
eng::Event<int> Contado("Contador.Contado");

TEST(EventTest, RaisesInOrderOnASnapshot) {
  eng::Event<int, bool> ev("Prueba.Evento");
  std::vector<std::string> log;
  // Declared ahead of the first handler, which captures it by reference and reads the id assigned
  // further down.
  eng::HandlerId second = 0;
  ev.Raise(1, true);  // nobody listens: nothing happens
  ev.Add([&](int v, bool b) {
    log.push_back("first " + std::to_string(v) + (b ? " yes" : " no"));
    ev.Remove(second);                                  // still called in this raise
    ev.Add([&](int, bool) { log.push_back("late"); });  // not called in this raise
  });
  second = ev.Add([&](int v, bool) { log.push_back("second " + std::to_string(v)); });
  ev.Raise(7, false);
  EXPECT_EQ(log, (std::vector<std::string>{"first 7 no", "second 7"}));
  log.clear();
  ev.Raise(8, true);
  // The first raise removed second and added one late handler, which runs now; the one added
  // during this raise has to wait, so late appears once.
  EXPECT_EQ(log, (std::vector<std::string>{"first 8 yes", "late"}));
}

std::vector<std::pair<std::string, std::vector<eng::TraceArg>>> g_traced;
void Trace(std::string_view name, std::span<const eng::TraceArg> args) {
  // The span only views the arguments, so they are copied to outlive the raise.
  g_traced.emplace_back(std::string(name), std::vector<eng::TraceArg>(args.begin(), args.end()));
}

TEST(EventTest, EveryRaiseIsTracedByNameWithItsArguments) {
  enum class Modo { A, B };
  eng::Event<Modo, float> ev("Clase.Cambio");
  eng::Event<> plain("Clase.Nada");
  g_traced.clear();
  eng::SetEventTracer(&Trace);
  ev.Raise(Modo::B, 0.5f);
  plain.Raise();
  eng::SetEventTracer(nullptr);
  ASSERT_EQ(g_traced.size(), 2u);
  EXPECT_EQ(g_traced[0].first, "Clase.Cambio");
  // An enum argument reaches the tracer as its int value, and B is 1.
  EXPECT_EQ(std::get<int>(g_traced[0].second[0]), 1);
  EXPECT_EQ(std::get<float>(g_traced[0].second[1]), 0.5f);
  EXPECT_EQ(g_traced[1].first, "Clase.Nada");
  EXPECT_TRUE(g_traced[1].second.empty());
}

struct Oyente : eng::Component {
  int heard = 0;
  void OnEnable() override { Listen(Contado, [this](int) { ++heard; }); }
};

TEST(EventTest, InactiveListenersHearNothingAndReactivationSubscribesOnce) {
  eng::World w;
  auto* g = w.CreateObject("o");
  auto* o = g->AddComponent<Oyente>();
  Contado.Raise(1);
  EXPECT_EQ(o->heard, 1);
  g->SetActive(false);
  Contado.Raise(1);
  EXPECT_EQ(o->heard, 1);
  g->SetActive(true);
  // Cycles the component's own flag on top of the object's; a leftover subscription from either
  // would push heard past 2.
  o->SetEnabled(false);
  o->SetEnabled(true);
  Contado.Raise(1);
  EXPECT_EQ(o->heard, 2);
  EXPECT_EQ(Contado.HandlerCount(), 1u);
  eng::Destroy(g);
  w.Step(0.1f);
  EXPECT_EQ(Contado.HandlerCount(), 0u);
}

struct Unico : eng::Component {
  eng::LaterCopy policy = eng::LaterCopy::DestroyItself;
  bool registered = false;
  // Awake reads policy, so a test must set it before the object is first activated.
  void Awake() override { registered = eng::SharedInstance<Unico>::Claim(this, policy, true); }
  void OnDestroy() override { eng::SharedInstance<Unico>::Release(this); }
};

TEST(SharedInstanceTest, ThreePoliciesForALaterCopy) {
  struct Case {
    eng::LaterCopy policy;
    bool objectSurvives, componentSurvives;
  };
  for (const Case c : {Case{eng::LaterCopy::DestroyItself, false, false},
                       Case{eng::LaterCopy::StaysUnregistered, true, true},
                       Case{eng::LaterCopy::RemovesComponent, true, false}}) {
    eng::World w;
    eng::SharedInstance<Unico>::Reset();
    auto* first = w.CreateObject("first")->AddComponent<Unico>();
    EXPECT_TRUE(first->registered);
    auto* g = w.CreateObject("later");
    g->SetActive(false);
    auto* later = g->AddComponent<Unico>();
    later->policy = c.policy;
    g->SetActive(true);
    EXPECT_FALSE(later->registered);
    // The step may destroy g, so the Ref is what gets tested afterwards.
    eng::Ref<eng::GameObject> ref(g);
    w.Step(0.1f);
    EXPECT_EQ(static_cast<bool>(ref), c.objectSurvives);
    if (ref) {
      EXPECT_EQ(ref->GetComponent<Unico>() != nullptr, c.componentSurvives);
    }
    EXPECT_EQ(eng::SharedInstance<Unico>::Get(), first);
  }
}

}  // namespace
