// The static facades the game sees (Scenes, Time, Instantiate, Destroy, timed sequences, the
// log, random numbers), forwarding to the current world.
#include <cstdio>
#include <exception>
#include <random>

#include "engine/world.h"
#include "platform/events.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scenes.h"
#include "platform/timing.h"

namespace eng {

// ---- scenes

void Scenes::Load(int buildIndex) {
  if (World* w = World::Current()) w->RequestLoad(buildIndex);
}
int Scenes::ActiveIndex() {
  World* w = World::Current();
  return w ? w->activeScene().buildIndex : -1;
}
int Scenes::SceneCount() {
  World* w = World::Current();
  return w ? w->sceneCount() : 0;
}

// Builds the copy under `parent`, places it, and only then calls FinishBuilding, so whatever that
// runs already finds the object at its position and rotation. Null if Build fails.
GameObject* Instantiate(const TemplateRef& tmpl, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
  World* w = World::Current();
  if (!tmpl || !w) return nullptr;
  GameObject* root = tmpl->Build(*w, parent);
  if (!root) return nullptr;
  root->transform()->SetPosition(position);
  root->transform()->SetRotation(rotation);
  w->FinishBuilding(root);
  return root;
}

// Same order without the placing: the root keeps the pose Build gave it.
GameObject* Instantiate(const TemplateRef& tmpl, Transform* parent) {
  World* w = World::Current();
  if (!tmpl || !w) return nullptr;
  GameObject* root = tmpl->Build(*w, parent);
  if (root) w->FinishBuilding(root);
  return root;
}

GameObject* CreateObject(std::string name, Transform* parent) {
  World* w = World::Current();
  return w ? w->CreateObject(std::move(name), parent) : nullptr;
}

// Goes to the object's own world, which need not be the current one.
void Destroy(GameObject* obj) {
  if (obj && obj->world()) obj->world()->Destroy(obj);
}
void Destroy(Component* c) {
  if (c && c->gameObject() && c->gameObject()->world()) c->gameObject()->world()->Destroy(c);
}
// The due time is on the world's clock: a delay of 2 asked at time 10 is due at 12. A delay of 0
// still goes through a timer.
void Destroy(GameObject* obj, float delaySeconds) {
  if (!obj || !obj->world()) return;
  World* w = obj->world();
  // The callback holds a Ref, not the bare pointer, so it can test whether the object still exists
  // when the timer fires.
  Ref<GameObject> ref(obj);
  // Owned by the object itself: nothing happens if it is destroyed sooner.
  w->AddTimer(obj->life(), w->time() + delaySeconds, [ref] {
    if (ref) Destroy(ref.get());
  });
}
void DontDestroyOnLoad(GameObject* obj) {
  if (obj && obj->world()) obj->world()->DontDestroyOnLoad(obj);
}

TemplateRef Resources::LoadTemplate(std::string_view path) {
  World* w = World::Current();
  TemplateRef t = w ? w->ResolveTemplate(path) : nullptr;
  // Having no current world ends here too, with the same line as an unknown path.
  if (!t) Logf("Resources: no template at \"{}\"", path);
  return t;
}

GameObject* FindObject(std::string_view name, bool includeInactive) {
  World* w = World::Current();
  return w ? w->Find(name, includeInactive) : nullptr;
}
std::vector<GameObject*> AllObjects(bool includeInactive) {
  World* w = World::Current();
  return w ? w->AllObjects(includeInactive) : std::vector<GameObject*>{};
}

// ---- time and sequences

float Time::deltaTime() {
  World* w = World::Current();
  return w ? w->deltaTime() : 0.f;
}
double Time::time() {
  World* w = World::Current();
  return w ? w->time() : 0.0;
}
long Time::frameCount() {
  World* w = World::Current();
  return w ? w->frameCount() : 0;
}

// An exception that escapes a sequence's body ends the program; it does not reach the code that
// resumed the sequence.
void Sequence::promise_type::unhandled_exception() { std::terminate(); }

void Wait::await_suspend(Sequence::Handle h) const noexcept {
  // Only notes when to resume: 0.5 seconds waited from time 3 gives 3.5. As this returns void, a
  // sequence that gets here suspends even for a wait of 0.
  h.promise().wakeAt = Time::time() + seconds;
}

SequenceId StartSequence(Component* owner, Sequence seq) {
  World* w = World::Current();
  return w ? w->StartSequence(owner, std::move(seq)) : 0;
}
SequenceId Component::RunSequence(Sequence seq) { return StartSequence(this, std::move(seq)); }
void StopSequence(SequenceId id) {
  if (World* w = World::Current()) w->StopSequence(id);
}
void StopAllSequences(Component* owner) {
  if (World* w = World::Current()) w->StopSequencesOf(owner);
}

// ---- events

namespace {
EventTracer g_tracer = nullptr;
LogSink g_logSink;
// The fixed seed makes each run start from the same stream of numbers until Seed is called.
std::mt19937_64 g_rng(1);
}  // namespace

void SetEventTracer(EventTracer tracer) { g_tracer = tracer; }
EventTracer CurrentEventTracer() { return g_tracer; }

// ---- log

void Log(std::string_view line) {
  if (g_logSink) g_logSink(line);
  else std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
void SetLogSink(LogSink sink) { g_logSink = std::move(sink); }

// ---- random

void Random::Seed(uint64_t seed) { g_rng.seed(seed); }
int Random::Range(int minInclusive, int maxExclusive) {
  // An empty or reversed range draws nothing, so the generator does not move on.
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the -1: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(g_rng);
}
float Random::Range(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<float> d(min, max);
  return d(g_rng);
}
float Random::Value() { return Range(0.0f, 1.0f); }
// Draws points in the cube from -1 to 1 and keeps the first inside the ball, for an even spread.
// That takes about two tries on average, so the numbers used up vary per call.
Vec3 Random::InsideUnitSphere() {
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  for (;;) {
    Vec3 p(d(g_rng), d(g_rng), d(g_rng));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace eng
