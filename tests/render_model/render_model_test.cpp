// What the renderer reads: the render model's lists, particle effects that play out and remove
// themselves, blend-shape meshes, and renderers written in scene files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/content/content_store.h"
#include "engine/modules.h"
#include "engine/register_engine.h"
#include "engine/render_model/render_model.h"
#include "engine/world.h"
#include "platform/animation.h"
#include "platform/paint.h"
#include "platform/render.h"

namespace {

using eng::Color;
using eng::ParticleSystem;
using eng::Vec3;

// Checks the data a renderer reads from a stepped world: which components the render model lists,
// and the materials, particles and deformed meshes they expose. SetUp registers the component
// types, which scene files name as text, and installs the modules that supply the render model.
// Tests then add components in code, or load them from a scene file, and compare the lists and
// fields before and after changes. Particle tests depend on simulated time, so their waits are
// chosen against each effect's duration and particle lifetime.
class RenderModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::RegisterEngineComponents();
    eng::InstallEngineModules(world);
    model = world.GetModule<eng::RenderModel>();
    ASSERT_NE(model, nullptr);
  }
  // An effect set up before it becomes active, as a scene or a template builds it.
  ParticleSystem* Effect(const char* name, const std::function<void(ParticleSystem&)>& setup) {
    // The setup function runs while the object is still inactive. An effect can start and emit its
    // burst as it becomes active, so values set after FinishBuilding would come too late for that.
    eng::GameObject* g = world.CreateObject(name, nullptr, /*building=*/true);
    auto* ps = g->AddComponent<ParticleSystem>();
    setup(*ps);
    world.FinishBuilding(g);
    return ps;
  }

  eng::World world;
  eng::RenderModel* model = nullptr;
};

TEST_F(RenderModelTest, ListsFollowEnableActivationAndDestroy) {
  eng::GameObject* a = world.CreateObject("Pelo");
  auto* r = a->AddComponent<eng::MeshRenderer>();
  auto* line = a->AddComponent<eng::LineRenderer>();
  auto* sprite = world.CreateObject("Billete")->AddComponent<eng::SpriteRenderer>();
  ASSERT_EQ(model->renderers().size(), 1u);
  EXPECT_EQ(model->lines().size(), 1u);
  EXPECT_EQ(model->sprites().size(), 1u);
  // Disabling the component, or deactivating its object below, must show in the lists at once,
  // without a world step; the destroyed sprite is looked for only after one.
  r->SetEnabled(false);
  EXPECT_TRUE(model->renderers().empty());
  r->SetEnabled(true);
  // Deactivating the object takes out its renderer and its line together, though neither component
  // was disabled itself.
  a->SetActive(false);
  EXPECT_TRUE(model->renderers().empty());
  EXPECT_TRUE(model->lines().empty());
  a->SetActive(true);
  EXPECT_EQ(model->renderers().size(), 1u);
  world.Destroy(sprite->gameObject());
  world.Step(eng::kFixedStep);
  EXPECT_TRUE(model->sprites().empty());
  (void)line;
}

TEST_F(RenderModelTest, MaterialSwapAndColourTarget) {
  auto* r = world.CreateObject("Cara")->AddComponent<eng::MeshRenderer>();
  // The mesh follows from the primitive, so choosing the shape is enough to get triangles.
  r->primitive = eng::PrimitiveType::Sphere;
  ASSERT_NE(r->mesh(), nullptr);
  EXPECT_GT(r->mesh()->triangleCount(), 0u);
  eng::Material clean;
  clean.name = "caraLimpia";
  clean.color = Color(1, 0.8f, 0.7f, 1);
  r->SetMaterial(clean);
  EXPECT_EQ(r->material.name, "caraLimpia");
  // Goes through the ColorTarget interface, so code that knows nothing of renderers can recolour
  // the material. Only the colour of the material set above is replaced.
  eng::ColorTarget* target = r;
  target->SetColor(Color(0, 1, 0, 1));
  EXPECT_EQ(r->material.color, Color(0, 1, 0, 1));
  // A paintable texture on the same object is what the renderer shows.
  EXPECT_EQ(r->paintTexture(), nullptr);
  // The texture is added after the renderer and must still be found, so the lookup cannot be
  // settled when the renderer is created.
  auto* tex = r->gameObject()->AddComponent<eng::PaintableTexture>();
  EXPECT_EQ(r->paintTexture(), tex);
}

// A one-shot effect plays for its duration, keeps its last particles flying, and then removes
// its object.
TEST_F(RenderModelTest, OneShotEffectPlaysOutAndRemovesItself) {
  auto* ps = Effect("PelosCortados", [](ParticleSystem& p) {
    p.duration = 0.5f;
    p.emissionRate = 40;
    p.burst = 5;
    p.startLifetime = 0.3f;
    p.stopAction = eng::ParticleStopAction::Destroy;
  });
  // The Ref turns false once the object is destroyed, which makes it the way to ask after the
  // effect at the end; ps must not be used by then.
  eng::Ref<eng::GameObject> ref(ps->gameObject());
  EXPECT_TRUE(ps->isPlaying());  // plays when it becomes active
  EXPECT_EQ(ps->particleCount(), 5);
  ASSERT_EQ(model->particleSystems().size(), 1u);
  // At 0.25 s the burst of 5 is still alive, as particles last 0.3 s, and a rate of 40 per second
  // has added about 10 more.
  world.Advance(0.25);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_GT(ps->particleCount(), 5);
  // Now at 0.55 s: emission ended at 0.5 s, but particles born after 0.25 s are still within their
  // lifetime.
  world.Advance(0.3);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ref);            // the last particles still fly
  EXPECT_GT(ps->particleCount(), 0);
  // Now at 0.95 s: the last particles, born by 0.5 s, were gone by about 0.8 s, so the stop action
  // has run.
  world.Advance(0.4);
  EXPECT_FALSE(ref);           // done: the effect's object is gone
  EXPECT_TRUE(model->particleSystems().empty());
}

TEST_F(RenderModelTest, StopEndsALoopingEffectAndDisableActionHidesIt) {
  auto* ps = Effect("Spray", [](ParticleSystem& p) {
    p.playOnAwake = false;
    p.loop = true;
    p.duration = 0.2f;
    p.startLifetime = 0.1f;
    p.stopAction = eng::ParticleStopAction::Disable;
  });
  eng::GameObject* fx = ps->gameObject();
  // Longer than duration plus lifetime (0.3 s), so an effect that wrongly counted as finished
  // would have been hidden by now.
  world.Advance(0.5);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(fx->activeSelf());  // never played: nothing to finish
  ps->Play();
  // Five times the duration, so only looping can keep it playing.
  world.Advance(1.0);
  EXPECT_TRUE(ps->isPlaying());   // loops on
  ps->Play();                     // playing already: no restart
  EXPECT_TRUE(ps->isPlaying());
  // Stop ends the playing state but leaves the live particles, so the stop action has to wait for
  // them.
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  // Twice the particle lifetime: the last one dies and the Disable action hides the object. It is
  // not destroyed, so fx stays valid.
  world.Advance(0.2);
  EXPECT_FALSE(fx->activeSelf());
}

TEST_F(RenderModelTest, ParticlesMoveAlongTheEffectsForwardAxisAndFall) {
  auto* ps = Effect("Chorro", [](ParticleSystem& p) {
    p.transform()->SetLocalEulerAngles(Vec3(0, 90, 0));  // forward = +X
    p.emissionRate = 0;
    p.burst = 20;
    // No spread, so all 20 particles share one direction and one expected position.
    p.spreadDeg = 0;
    p.startSpeed = 2;
    p.gravity = 10;
    p.startLifetime = 5;
  });
  world.Step(0.1f);
  ASSERT_EQ(ps->particleCount(), 20);
  for (const eng::Particle& p : ps->particles()) {
    // Speed 2 for 0.1 s gives 0.2 along +X. The drop depends on how gravity is integrated (0.05 by
    // the exact formula), so only its sign is checked.
    EXPECT_NEAR(p.position.x, 0.2f, 1e-4f);
    EXPECT_LT(p.position.y, 0.0f);
    EXPECT_NEAR(p.position.z, 0.0f, 1e-4f);
  }
}

TEST_F(RenderModelTest, BlendShapeWeightsDeformTheMesh) {
  eng::GameObject* mask = world.CreateObject("Mascara");
  auto* skin = mask->AddComponent<eng::SkinnedMeshRenderer>();
  skin->primitive = eng::PrimitiveType::Quad;
  ASSERT_TRUE(skin->GenerateTargets({"shrink", "peel"}));
  // Targets can be generated once; the second call is refused and leaves the count at two.
  EXPECT_FALSE(skin->GenerateTargets({"wobble"}));
  EXPECT_EQ(skin->blendShapeCount(), 2);
  const uint64_t v0 = skin->deformedVersion();
  EXPECT_EQ(skin->deformedMesh().positions, skin->mesh()->positions);
  EXPECT_EQ(skin->deformedVersion(), v0);  // nothing changed, nothing to upload
  // Weights run from 0 to 100, so 100 applies the whole shape and every vertex lands on the
  // centre.
  skin->SetBlendShapeWeight(0, 100);       // shrinks to the centre
  // The version is asked for before the deformed mesh is read again, so it must already reflect
  // the new weight.
  EXPECT_NE(skin->deformedVersion(), v0);
  for (const Vec3& p : skin->deformedMesh().positions) EXPECT_NEAR(glm::length(p), 0.0f, 1e-5f);
  // The weights live in the BlendShapes component that animators and value tweens drive.
  auto* weights = mask->GetComponent<eng::BlendShapes>();
  ASSERT_NE(weights, nullptr);
  // Setting the weight on the component must reach the skin as well. With "peel" at 0, half of
  // "shrink" halves each vertex's distance from the centre.
  weights->SetBlendShapeWeight(0, 50);
  const auto& half = skin->deformedMesh().positions;
  EXPECT_NEAR(glm::length(half[0]), glm::length(skin->mesh()->positions[0]) * 0.5f, 1e-5f);
}

TEST_F(RenderModelTest, RenderersFromASceneFile) {
  const auto root = std::filesystem::temp_directory_path() / "trimvale-render-model-test";
  // Clears what an interrupted earlier run may have left behind.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "scenes");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the store reads it.
  std::ofstream(root / "scenes/r.json") << R"({"name": "R", "objects": [
    {"name": "Cabeza", "components": [
      {"type": "MeshRenderer", "mesh": "sphere",
       "material": {"name": "piel", "color": [1, 0.8, 0.7], "paintTexture": "Cabeza"}},
      {"type": "PaintableTexture", "width": 64, "height": 32},
      {"type": "ChannelCounter", "threshold": 0.4}]},
    {"name": "Billete", "components": [
      {"type": "SpriteRenderer", "sprite": "billete20", "label": "$ 20", "size": [0.6, 0.3]}]},
    {"name": "Haz", "components": [
      {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 1, 2]], "width": 0.05, "color": [0, 1, 0]}]},
    {"name": "Brillo", "components": [
      {"type": "ParticleSystem", "duration": 1, "stopAction": "Destroy", "startColor": "#ffd700"}]},
    {"name": "Mascara", "components": [
      {"type": "SkinnedMeshRenderer", "mesh": "Quad", "shapes": ["peel"], "color": [0.3, 0.9, 0.4]}]}
  ]})";
  // Each bad file holds a single unknown word, a mesh here and a stop action in the next, so the
  // error can come from nothing else.
  std::ofstream(root / "scenes/bad.json") << R"({"name": "B", "objects": [
    {"name": "X", "components": [{"type": "MeshRenderer", "mesh": "teapot"}]}]})";
  std::ofstream(root / "scenes/bad2.json") << R"({"name": "B", "objects": [
    {"name": "X", "components": [{"type": "ParticleSystem", "stopAction": "Explode"}]}]})";
  eng::ContentStore store(root);
  store.BuildSceneFile(world, "scenes/r.json");
  world.Step(eng::kFixedStep);  // counters measure at the start of their first frame
  eng::GameObject* head = world.Find("Cabeza", false);
  ASSERT_NE(head, nullptr);
  auto* r = head->GetComponent<eng::MeshRenderer>();
  EXPECT_EQ(r->primitive, eng::PrimitiveType::Sphere);
  EXPECT_EQ(r->material.name, "piel");
  // The material names the object "Cabeza", whose texture is listed after the renderer, so the
  // order of components in the file must not matter.
  EXPECT_EQ(r->paintTexture(), head->GetComponent<eng::PaintableTexture>());
  // The counter covers every texel of the 64 by 32 texture: 2048.
  EXPECT_EQ(head->GetComponent<eng::ChannelCounter>()->total(), 64 * 32);
  auto* sprite = world.Find("Billete", false)->GetComponent<eng::SpriteRenderer>();
  EXPECT_EQ(sprite->label, "$ 20");
  auto* line = world.Find("Haz", false)->GetComponent<eng::LineRenderer>();
  EXPECT_EQ(line->GetPosition(1), Vec3(0, 1, 2));
  // The single "color" key reaches the line's end colour too, and a colour of three numbers gets
  // alpha 1.
  EXPECT_EQ(line->endColor, Color(0, 1, 0, 1));
  auto* ps = world.Find("Brillo", false)->GetComponent<ParticleSystem>();
  EXPECT_EQ(ps->stopAction, eng::ParticleStopAction::Destroy);
  auto* skin = world.Find("Mascara", false)->GetComponent<eng::SkinnedMeshRenderer>();
  EXPECT_EQ(skin->blendShapeCount(), 1);
  // Here the colour stands directly on the component, without a material block, and still ends up
  // in the material.
  EXPECT_EQ(skin->material.color, Color(0.3f, 0.9f, 0.4f, 1));
  EXPECT_THROW(store.BuildSceneFile(world, "scenes/bad.json"), eng::ContentError);
  EXPECT_THROW(store.BuildSceneFile(world, "scenes/bad2.json"), eng::ContentError);
  std::filesystem::remove_all(root);
}

}  // namespace
