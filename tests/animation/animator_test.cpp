// Animators and blend shapes in a running world: parameters, the state rules, clip time,
// enabling, and the states as scenes write them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/modules.h"
#include "engine/register_engine.h"
#include "engine/world.h"
#include "platform/animation.h"
#include "platform/registry.h"

namespace {

using eng::Animator;
using eng::AnimatorCondition;
using eng::AnimatorState;

// With the defaults the condition reads "param equals 1", which a bool set to true or a fired
// trigger meets.
AnimatorCondition When(std::string param, AnimatorCondition::Op op = AnimatorCondition::Op::Equal,
                       float value = 1.0f) {
  return {std::move(param), op, value};
}

// The customer's controller: dancing beats standing beats walking.
std::vector<AnimatorState> CustomerStates() {
  using Op = AnimatorCondition::Op;
  // The order is the priority: the first state whose conditions hold wins. "Caminar" has no
  // conditions, so it holds whenever the others fail and must stay last. The fields are name, clip
  // length in seconds, loop, conditions and blend shapes.
  return {
      {"Bailar", 2.0f, true, {When("Bailes", Op::Greater, 0)}, {}},
      {"Irse", 1.0f, true, {When("Empezar a Irsel")}, {}},
      {"Quieto", 1.0f, true, {When("Quieto")}, {}},
      {"Caminar", 0.8f, true, {}, {}},
  };
}

class AnimatorTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so no objects or parameters carry over from one
  // test's world to another's.
  AnimatorTest() { eng::InstallEngineModules(w); }
  Animator* MakeAnimator(std::vector<AnimatorState> states) {
    obj = w.CreateObject("cliente");
    auto* a = obj->AddComponent<Animator>();
    // As a scene would have it: the states are there before the animator is first enabled.
    a->SetEnabled(false);
    a->states = std::move(states);
    a->SetEnabled(true);
    return a;
  }
  eng::World w;
  eng::GameObject* obj = nullptr;
};

// An absent parameter reads as false or 0, the same as one set to that value; HasParameter is what
// tells the two apart.
TEST_F(AnimatorTest, ParametersReadBackAndDefaultWhenAbsent) {
  Animator* a = MakeAnimator({});
  EXPECT_FALSE(a->GetBool("Quieto"));
  EXPECT_EQ(a->GetInteger("Bailes"), 0);
  EXPECT_EQ(a->GetFloat("speed"), 0.0f);
  EXPECT_FALSE(a->HasParameter("Quieto"));
  a->SetBool("Quieto", true);
  a->SetInteger("Bailes", 3);
  a->SetFloat("speed", 2.0f);
  EXPECT_TRUE(a->GetBool("Quieto"));
  EXPECT_EQ(a->GetInteger("Bailes"), 3);
  EXPECT_EQ(a->GetFloat("speed"), 2.0f);
  EXPECT_TRUE(a->HasParameter("Quieto"));
  a->SetBool("Quieto", false);
  EXPECT_FALSE(a->GetBool("Quieto"));
  EXPECT_EQ(a->state(), "");  // no states: nothing plays
  w.Step(0.1f);
  EXPECT_EQ(a->state(), "");
}

TEST_F(AnimatorTest, TheFirstStateWhoseConditionsHoldPlays) {
  Animator* a = MakeAnimator(CustomerStates());
  EXPECT_EQ(a->state(), "Caminar");  // chosen as soon as it is enabled
  w.Step(0.2f);
  EXPECT_EQ(a->state(), "Caminar");
  // 0.2 s of a 0.8 s clip is a quarter.
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);

  a->SetBool("Quieto", true);
  // The step that changes state does not count towards the new clip: its 0.2 s leave "Quieto" at
  // 0, and the next 0.25 s bring it to 0.25.
  w.Step(0.2f);
  EXPECT_EQ(a->state(), "Quieto");
  EXPECT_EQ(a->normalizedTime(), 0.0f);  // a new clip starts from its beginning
  w.Step(0.25f);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);

  a->SetInteger("Bailes", 2);
  w.Step(0.1f);
  EXPECT_EQ(a->state(), "Bailar");
  a->SetBool("Empezar a Irsel", true);  // dancing still wins while "Bailes" is set
  w.Step(0.1f);
  EXPECT_EQ(a->state(), "Bailar");
  // "Empezar a Irsel" and "Quieto" are both true by now; "Irse" plays because it is listed
  // earlier.
  a->SetInteger("Bailes", 0);
  w.Step(0.1f);
  EXPECT_EQ(a->state(), "Irse");
}

TEST_F(AnimatorTest, ClipTimeFollowsSpeedWrapsWhenLoopingAndHoldsOtherwise) {
  Animator* a = MakeAnimator({{"Loop", 1.0f, true, {When("loop")}, {}}, {"Pelar", 1.0f, false, {}, {}}});
  EXPECT_EQ(a->state(), "Pelar");
  a->SetBool("loop", true);
  // A step of no length lets the animator change state without moving the clip, so the times below
  // count from 0.
  w.Step(0.0f);
  ASSERT_EQ(a->state(), "Loop");
  a->speed = 2.0f;
  // 0.25 s at double speed plays half of the 1 s clip; the next 0.375 s add 0.75.
  w.Step(0.25f);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
  w.Step(0.375f);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);  // 1.25 clips: wrapped
  a->speed = 0.0f;
  w.Step(1.0f);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);  // frozen

  a->speed = 1.0f;
  a->SetBool("loop", false);
  w.Step(0.1f);
  ASSERT_EQ(a->state(), "Pelar");
  // Long past the end of the 1 s clip, so a looping state would have wrapped here.
  w.Advance(3.0, 0.25f);
  EXPECT_EQ(a->normalizedTime(), 1.0f);  // holds its last pose
  EXPECT_EQ(a->state(), "Pelar");
}

// Parameters set while the animator is disabled are stored but change nothing until it is enabled.
// Enabling chooses the state at once, without waiting for a step.
TEST_F(AnimatorTest, ADisabledAnimatorStandsStillAndRestartsWhenEnabled) {
  Animator* a = MakeAnimator(CustomerStates());
  w.Step(0.4f);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
  a->SetEnabled(false);
  a->SetBool("Quieto", true);
  w.Advance(1.0, 0.25f);
  EXPECT_EQ(a->state(), "Caminar");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
  a->SetEnabled(true);
  EXPECT_EQ(a->state(), "Quieto");  // parameters kept, clip from the start
  EXPECT_EQ(a->normalizedTime(), 0.0f);
  w.Step(0.5f);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
}

// The trigger is cleared on entry, so the condition of "Saludo" no longer holds while it plays.
// The state must still last its 0.5 s clip before the unconditional "Quieto" takes over.
TEST_F(AnimatorTest, ATriggerPlaysItsStateThroughOnceThenIsUsedUp) {
  Animator* a = MakeAnimator({{"Saludo", 0.5f, false, {When("Saludar")}, {}}, {"Quieto", 1.0f, true, {}, {}}});
  w.Step(0.1f);
  a->SetTrigger("Saludar");
  w.Step(0.1f);
  EXPECT_EQ(a->state(), "Saludo");
  EXPECT_FALSE(a->GetBool("Saludar"));  // used up on entry
  w.Step(0.25f);
  EXPECT_EQ(a->state(), "Saludo");  // still playing its clip
  // This step brings the clip to its full 0.5 s; the state is checked after one more step, so the
  // test does not fix on which of the two it changes.
  w.Step(0.25f);
  w.Step(0.1f);
  EXPECT_EQ(a->state(), "Quieto");
}

// Clips come from the states, in their order, and can be asked for without any step. An unknown
// name has length 0.
TEST_F(AnimatorTest, ClipsAndTheirLengths) {
  Animator* a = MakeAnimator({{"Pelar", 1.5f, false, {}, {}}, {"Idle", 1.0f, true, {}, {}}});
  const auto clips = a->clips();
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0].name, "Pelar");
  EXPECT_EQ(clips[0].length, 1.5f);
  EXPECT_EQ(a->ClipLength("Idle"), 1.0f);
  EXPECT_EQ(a->ClipLength("missing"), 0.0f);
}

TEST_F(AnimatorTest, AStateDrivesBlendShapeWeightsOverItsClip) {
  obj = w.CreateObject("mascara");
  auto* shapes = obj->AddComponent<eng::BlendShapes>();
  auto* a = obj->AddComponent<Animator>();
  a->SetEnabled(false);  // the author leaves the peel off until it starts
  // Each blend shape entry is index, from, to. The weight runs in a straight line over the clip: a
  // quarter of the way through, 0 to 100 gives 25 and 100 to 0 gives 75.
  a->states = {{"Pelar", 1.0f, false, {}, {{0, 0.0f, 100.0f}, {2, 100.0f, 0.0f}}}};
  // While disabled the animator writes no weights, so shape 0 keeps its 0.
  w.Step(0.5f);
  EXPECT_EQ(shapes->GetBlendShapeWeight(0), 0.0f);
  a->SetEnabled(true);
  w.Step(0.25f);
  EXPECT_FLOAT_EQ(shapes->GetBlendShapeWeight(0), 25.0f);
  EXPECT_FLOAT_EQ(shapes->GetBlendShapeWeight(2), 75.0f);
  // The clip does not loop, so the weights stay at their end values.
  w.Advance(2.0, 0.25f);
  EXPECT_EQ(shapes->GetBlendShapeWeight(0), 100.0f);
  EXPECT_EQ(shapes->GetBlendShapeWeight(2), 0.0f);
}

TEST(BlendShapes, WeightsAreClampedAndIndexesChecked) {
  eng::World w;
  auto* shapes = w.CreateObject("cara")->AddComponent<eng::BlendShapes>();
  shapes->names = {"Pelar", "Sonrisa"};
  EXPECT_EQ(shapes->IndexOf("Sonrisa"), 1);
  EXPECT_EQ(shapes->IndexOf("Ceño"), -1);
  shapes->SetBlendShapeWeight(1, 140.0f);
  EXPECT_EQ(shapes->GetBlendShapeWeight(1), 100.0f);
  shapes->SetBlendShapeWeight(0, -3.0f);
  EXPECT_EQ(shapes->GetBlendShapeWeight(0), 0.0f);
  // Indexes just outside both ends are ignored: the count stays at the two names, and reading an
  // index without a weight gives 0.
  shapes->SetBlendShapeWeight(-1, 50.0f);
  shapes->SetBlendShapeWeight(eng::BlendShapes::kMaxShapes, 50.0f);
  EXPECT_EQ(shapes->blendShapeCount(), 2);
  EXPECT_EQ(shapes->GetBlendShapeWeight(7), 0.0f);
}

// ---- as scenes write them

class TestContext : public eng::LoadContext {
 public:
  // A minimal load context for decoding one field without a scene file. References resolve to
  // null, so it suits fields that name no other object or template.
  explicit TestContext(eng::GameObject* obj) : obj_(obj) {}
  const std::string& file() const override { return file_; }
  const std::string& where() const override { return where_; }
  // Runs the work at once; there is no later stage of loading here that would do it.
  void Defer(std::function<void()> fn) override { fn(); }
  eng::GameObject* ResolveObject(const std::string&) override { return nullptr; }
  eng::TemplateRef ResolveTemplate(const std::string&) override { return nullptr; }
  void PushPlace(const std::string& part) override {
    // Keeps the length before each part is added, so PopPlace can cut back exactly that part even
    // when it holds several slashes. Each pop needs an earlier push.
    stack_.push_back(where_.size());
    where_ += part;
  }
  void PopPlace() override {
    where_.resize(stack_.back());
    stack_.pop_back();
  }
  eng::GameObject* CurrentObject() override { return obj_; }

 private:
  eng::GameObject* obj_;
  std::string file_ = "cliente.json";
  std::string where_ = "/objects/0/components/0";
  std::vector<size_t> stack_;
};

// Decodes one field through the registry, as content would, so the engine components must be
// registered first. The ASSERTs end only this function, not the calling test. Errors from the
// decoder pass through to the caller.
void DecodeField(eng::Component& c, const char* type, const char* field, const eng::Json& j) {
  const eng::ComponentType* t = eng::Registry::Get().Find(type);
  ASSERT_NE(t, nullptr);
  const auto* f = t->FindField(field);
  ASSERT_NE(f, nullptr) << field;
  TestContext ctx(c.gameObject());
  // The decoder adds its own parts after this one, giving places such as
  // "/objects/0/components/0/states/0/length".
  ctx.PushPlace(std::string("/") + field);
  f->decode(c, j, ctx);
}

TEST_F(AnimatorTest, StatesAndParametersComeFromContent) {
  eng::RegisterEngineComponents();
  Animator* a = MakeAnimator({});
  DecodeField(*a, "Animator", "parameters", eng::Json::parse(R"({"Quieto": false, "Bailes": 0, "speed": 1.5})"));
  // "Bailar" leaves out "loop", and the condition of "Quieto" leaves out "op" and "value", the
  // latter reading as 1.
  DecodeField(*a, "Animator", "states", eng::Json::parse(R"([
    {"name": "Bailar", "length": 2, "when": [{"param": "Bailes", "op": ">", "value": 0}]},
    {"name": "Quieto", "length": 1, "loop": true, "when": [{"param": "Quieto"}]},
    {"name": "Pelar", "length": 1.5, "loop": false, "blendShapes": [{"index": 0, "from": 0, "to": 100}]}
  ])"));
  ASSERT_EQ(a->states.size(), 3u);
  EXPECT_EQ(a->states[0].when[0].op, AnimatorCondition::Op::Greater);
  EXPECT_EQ(a->states[1].when[0].value, 1.0f);
  EXPECT_FALSE(a->states[2].loop);
  EXPECT_EQ(a->states[2].blendShapes[0].to, 100.0f);
  EXPECT_EQ(a->GetFloat("speed"), 1.5f);
  // "Bailes" is 0 and "Quieto" is false, so the unconditional third state plays. Once "Quieto" is
  // true, the second state wins by its earlier place in the list.
  w.Step(0.1f);
  EXPECT_EQ(a->state(), "Pelar");
  a->SetBool("Quieto", true);
  w.Step(0.1f);
  EXPECT_EQ(a->state(), "Quieto");
}

TEST_F(AnimatorTest, BadStatesFailTheLoadNamingThePlace) {
  eng::RegisterEngineComponents();
  Animator* a = MakeAnimator({});
  // Each case has one mistake and the deepest place that can name it: a missing name is reported
  // at the state, an unknown key or a bad value at the key itself, and a value that is not a list
  // at the field.
  struct Case {
    const char* json;
    const char* where;
  } cases[] = {
      {R"([{"length": 1}])", "/objects/0/components/0/states/0"},
      {R"([{"name": "A", "lenght": 1}])", "/objects/0/components/0/states/0/lenght"},
      {R"([{"name": "A", "length": -1}])", "/objects/0/components/0/states/0/length"},
      {R"([{"name": "A", "when": [{"param": "x", "op": "=~"}]}])",
       "/objects/0/components/0/states/0/when/0/op"},
      {R"([{"name": "A", "when": [{"param": "x", "value": "yes"}]}])",
       "/objects/0/components/0/states/0/when/0/value"},
      {R"({"name": "A"})", "/objects/0/components/0/states"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      DecodeField(*a, "Animator", "states", eng::Json::parse(c.json));
      // Reached only when the decoder accepted the bad JSON. It records a failure without
      // stopping, so the remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const eng::ContentError& e) {
      EXPECT_EQ(e.file(), "cliente.json");
      EXPECT_EQ(e.where(), c.where);
    }
  }
}

}  // namespace
