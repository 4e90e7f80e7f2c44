// Colliders, cameras and virtual cameras written in scene files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/camera/camera_system.h"
#include "engine/content/content_store.h"
#include "engine/modules.h"
#include "engine/physics/physics_world.h"
#include "platform/camera.h"
#include "platform/scenes.h"

namespace {

// Loads small scene files from disk and checks the components that come out. SetUp registers the
// component types and makes an empty scenes folder, which Build needs before it can write the
// scene, open a store on the folder and build into the fixture's world. One test reads fields back
// and then steps the world; the other feeds in bad values and inspects the error thrown.
class PhysicsContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::RegisterPhysicsComponents();
    eng::RegisterCameraComponents();
    // The running test's name is part of the path, so tests run side by side in separate processes
    // don't delete each other's files.
    root_ = std::filesystem::temp_directory_path() /
            ("trimvale-physics-content-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, since TearDown would not have run.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  void Build(const std::string& scene) {
    // The stream is a temporary: it closes at the end of this statement, so the text is on disk
    // before the store reads it.
    std::ofstream(root_ / "scenes/s.json") << scene;
    store_ = std::make_unique<eng::ContentStore>(root_);
    store_->Attach(world_);
    store_->BuildSceneFile(world_, "scenes/s.json");
  }
  std::filesystem::path root_;
  eng::World world_;
  std::unique_ptr<eng::ContentStore> store_;
};

TEST_F(PhysicsContentTest, FieldsFromTheSceneFile) {
  eng::InstallEngineModules(world_);
  Build(R"({"objects": [
    {"name": "Cabeza", "position": [0, 1, 0]},
    {"name": "Maquina", "layer": 8, "components": [
      {"type": "BoxCollider", "isTrigger": true, "center": [0, 0.1, 0], "size": [0.2, 0.3, 0.4]},
      {"type": "CapsuleCollider", "radius": 0.01, "height": 0.05, "direction": "Z", "enabled": false},
      {"type": "Rigidbody"}]},
    {"name": "Cara", "components": [{"type": "MeshCollider", "mesh": "Sphere"}]},
    {"name": "Main Camera", "tag": "MainCamera", "components": [
      {"type": "Camera", "fieldOfView": 86, "nearClipPlane": 0.01},
      {"type": "CameraBrain", "defaultBlend": {"style": "EaseIn", "duration": 1}}]},
    {"name": "Orbita", "components": [{"type": "VirtualCamera", "priority": 1, "fieldOfView": 80,
      "follow": "Cabeza", "lookAt": "Cabeza", "body": "Orbital", "followOffset": [0, 0.2, -1],
      "headingBias": 15, "aim": "Composer", "screenY": 0.57}]}
  ]})");
  auto* box = eng::FindObject("Maquina")->GetComponent<eng::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->size, eng::Vec3(0.2f, 0.3f, 0.4f));
  auto* capsule = eng::FindObject("Maquina")->GetComponent<eng::CapsuleCollider>();
  // The file names the axis by letter while the field holds an index, so "Z" reads back as 2.
  EXPECT_EQ(capsule->direction, 2);
  EXPECT_FALSE(capsule->enabled());
  auto* mesh = eng::FindObject("Cara")->GetComponent<eng::MeshCollider>();
  ASSERT_NE(mesh->sharedMesh(), nullptr);
  EXPECT_GT(mesh->sharedMesh()->triangleCount(), 0u);

  auto* brain = eng::FindObject("Main Camera")->GetComponent<eng::CameraBrain>();
  EXPECT_EQ(brain->defaultBlend.style, eng::BlendStyle::EaseIn);
  EXPECT_EQ(brain->defaultBlend.duration, 1);
  // Must come before the step below: until the brain runs, the camera still has its own 86 from
  // the file.
  EXPECT_EQ(eng::Camera::main()->fieldOfView, 86);
  auto* orbit = eng::FindObject("Orbita")->GetComponent<eng::VirtualCamera>();
  ASSERT_NE(orbit->GetOrbitalBody(), nullptr);
  EXPECT_EQ(orbit->GetOrbitalBody()->headingBias, 15);
  EXPECT_EQ(orbit->GetComposer()->screenY, 0.57f);
  EXPECT_EQ(orbit->follow->name, "Cabeza");

  world_.Step(eng::kFixedStep);
  // One step is enough to show 80 in full, although defaultBlend has a duration of 1: the first
  // virtual camera is not eased in from 86.
  EXPECT_EQ(eng::Camera::main()->fieldOfView, 80);  // the brain shows the orbit
  eng::RaycastHit hit;
  // The ray travels up the Z axis and meets the sphere near z = -0.5, ahead of the trigger box,
  // whose near face is at z = -0.2. The nearest hit is Cara either way, so this does not show
  // whether triggers are skipped.
  EXPECT_TRUE(eng::Physics::Raycast(eng::Ray(eng::Vec3(0, 0, -5), eng::Vec3(0, 0, 1)), hit));
  EXPECT_EQ(hit.gameObject()->name, "Cara");
}

TEST_F(PhysicsContentTest, BadValuesSayWhatWasExpected) {
  struct Case {
    const char* component;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"type": "CapsuleCollider", "direction": 3})", "0, 1 or 2"},
      {R"({"type": "MeshCollider", "mesh": "Teapot"})", "a primitive mesh name"},
      {R"({"type": "VirtualCamera", "body": "Dolly"})", "\"None\" or \"Orbital\""},
      {R"({"type": "CameraBrain", "defaultBlend": {"style": "Wobble"}})", "\"Cut\", \"EaseIn\""},
      {R"({"type": "CameraBrain", "defaultBlend": {"length": 2}})", "\"style\" or \"duration\""},
      {R"({"type": "SphereCollider", "radius": "big"})", "a number"},
  };
  // The world is shared by the cases, while each Build replaces the file and the store.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    try {
      Build(std::string(R"({"objects": [{"name": "x", "components": [)") + c.component + "]}]}");
      // Reached only when Build returns without throwing. It records a failure and lets the
      // remaining cases run.
      ADD_FAILURE() << "loaded";
    } catch (const eng::ContentError& e) {
      EXPECT_NE(e.expected().find(c.expected), std::string::npos) << e.expected();
      // The bad component is the first of the first object, hence the two zeros. Searching for a
      // part of the text leaves room for a longer path that points at a field inside the
      // component.
      EXPECT_NE(e.where().find("/objects/0/components/0"), std::string::npos) << e.where();
    }
  }
}

}  // namespace
