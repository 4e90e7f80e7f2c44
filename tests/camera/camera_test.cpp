// The camera's conversions between the world, the screen and the viewport, and the matrices a
// GL renderer draws with.
#include <gtest/gtest.h>

#include "../physics/physics_test_support.h"
#include "platform/camera.h"

namespace {

using eng::Camera;
using eng::Vec3;
using eng::Vec4;

// Checks that the camera's conversions agree with each other and with the matrices used for
// drawing. Each test places a camera through `MakeCamera`, and the parameterised ones first set
// the screen size, which the conversions depend on. Points go from screen to world and back, then
// through projection and view to normalised coordinates, over several sizes, poses and both
// projections. The rest cover rays and the choice of the main camera.
void ExpectVec(Vec3 a, Vec3 b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test, public physics_test::WorldFixture {
 protected:
  // The default tag makes the camera a candidate for `Camera::main()`; pass another tag to test
  // the fallback.
  Camera* MakeCamera(Vec3 pos, Vec3 euler, const char* tag = "MainCamera") {
    eng::GameObject* g = world.CreateObject("cam");
    g->tag = tag;
    g->transform()->SetPosition(pos);
    g->transform()->SetEulerAngles(euler);
    return g->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, LooksAlongPlusZWithPlusXToTheRight) {
  Camera* cam = MakeCamera(Vec3(0), Vec3(0));
  const Vec3 centre = cam->WorldToScreenPoint(Vec3(0, 0, 10));
  // The centre of the default 1080 by 1920 screen is (540, 960), and z carries the distance from
  // the camera, here 10.
  ExpectVec(centre, Vec3(540, 960, 10), 1e-3f);
  const Vec3 right = cam->WorldToScreenPoint(Vec3(1, 0, 10));
  const Vec3 up = cam->WorldToScreenPoint(Vec3(0, 1, 10));
  EXPECT_GT(right.x, 540);
  EXPECT_GT(up.y, 960);
  // At the top edge of a 60 degree view: tan(30) * depth above the axis.
  const Vec3 top = cam->WorldToScreenPoint(Vec3(0, std::tan(30 * eng::kDeg2Rad) * 10, 10));
  // A point 5.77 up at depth 10 lies on the upper edge, so screen y grows upwards and reaches the
  // full height there.
  EXPECT_NEAR(top.y, 1920, 1e-2f);
}

struct ScreenCase {
  int width, height;
  Vec3 pos, euler;
  float fov;
  bool ortho;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraRoundTrip, ScreenToWorldAndBackAtSeveralDepths) {
  const ScreenCase& p = GetParam();
  input().SetScreenSize(p.width, p.height);
  Camera* cam = MakeCamera(p.pos, p.euler);
  cam->fieldOfView = p.fov;
  cam->orthographic = p.ortho;
  for (float depth : {0.3f, 1.f, 7.5f, 120.f})
    for (Vec3 s : {Vec3(0, 0, 0), Vec3(static_cast<float>(p.width), static_cast<float>(p.height), 0),
                   Vec3(123.5f, 777.f, 0), Vec3(p.width / 2.f, p.height / 2.f, 0)}) {
      // The screen point's z is an input: it tells `ScreenToWorldPoint` how far from the camera to
      // place the result.
      s.z = depth;
      const Vec3 w = cam->ScreenToWorldPoint(s);
      // The depth is the distance along the camera's forward axis.
      EXPECT_NEAR(glm::dot(w - p.pos, cam->transform()->forward()), depth, 1e-3f * depth);
      // The tolerance grows with depth beyond 1, as float error does: 0.002 at depth 1, 0.24 at
      // depth 120.
      ExpectVec(cam->WorldToScreenPoint(w), s, 2e-3f * std::max(1.f, depth));
      // Viewport coordinates are the pixels divided by the screen size, so 540 of 1080 gives 0.5,
      // and the depth passes through unchanged.
      const Vec3 v = cam->ScreenToViewportPoint(s);
      EXPECT_NEAR(v.x, s.x / static_cast<float>(p.width), 1e-6f);
      EXPECT_NEAR(v.y, s.y / static_cast<float>(p.height), 1e-6f);
      EXPECT_EQ(v.z, depth);
      ExpectVec(cam->WorldToViewportPoint(w), v, 1e-4f);
    }
}

TEST_P(CameraRoundTrip, GlMatricesDrawWhatTheConversionsSay) {
  const ScreenCase& p = GetParam();
  input().SetScreenSize(p.width, p.height);
  Camera* cam = MakeCamera(p.pos, p.euler);
  cam->fieldOfView = p.fov;
  cam->orthographic = p.ortho;
  const eng::Mat4 vp = cam->ProjectionMatrix() * cam->ViewMatrix();
  for (Vec3 s : {Vec3(10, 20, 2), Vec3(p.width * 0.9f, p.height * 0.3f, 40)}) {
    const Vec4 clip = vp * Vec4(cam->ScreenToWorldPoint(s), 1);
    // The divide by w gives the perspective its foreshortening; the orthographic case goes through
    // the same line.
    const Vec3 ndc = Vec3(clip) / clip.w;
    // Maps -1..1 to pixels: on a 1080 wide screen, 0 gives 540 and 1 gives 1080.
    EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * static_cast<float>(p.width), s.x, 0.05f);
    EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * static_cast<float>(p.height), s.y, 0.05f);
    // Both depths, 2 and 40, lie between the clip planes, so z must stay strictly inside GL's
    // -1..1 range.
    EXPECT_GT(ndc.z, -1.f);
    EXPECT_LT(ndc.z, 1.f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraRoundTrip,
    ::testing::Values(ScreenCase{1080, 1920, Vec3(0), Vec3(0), 60, false},
                      ScreenCase{720, 1280, Vec3(2.887f, 1.5f, -0.4f), Vec3(20, 200, 5), 86, false},
                      ScreenCase{1081, 1920, Vec3(-1, 2, 3), Vec3(-35, 90, 0), 28, false},
                      ScreenCase{1920, 1080, Vec3(0, 5, 0), Vec3(90, 0, 0), 60, true}),
    [](const auto& info) {
      // Builds names such as 1080x1920Fov60Perspective. GoogleTest wants them unique and without
      // dots, hence the cast of the field of view to int.
      const ScreenCase& c = info.param;
      return std::to_string(c.width) + "x" + std::to_string(c.height) + "Fov" +
             std::to_string(static_cast<int>(c.fov)) + (c.ortho ? "Ortho" : "Perspective");
    });

TEST_F(CameraTest, ScreenRayStartsOnTheNearPlaneAndPassesThroughThePoint) {
  input().SetScreenSize(800, 600);
  Camera* cam = MakeCamera(Vec3(1, 2, 3), Vec3(10, 30, 0));
  const eng::Ray ray = cam->ScreenPointToRay(eng::Vec2(200, 450));
  ExpectVec(ray.origin, cam->ScreenToWorldPoint(Vec3(200, 450, cam->nearClipPlane)), 1e-4f);
  EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
  const Vec3 far = cam->ScreenToWorldPoint(Vec3(200, 450, 50));
  // The 50 is a depth along the forward axis, not a length along the slanted ray, so the distance
  // to walk is measured from the two points.
  const Vec3 along = ray.origin + ray.direction * glm::length(far - ray.origin);
  ExpectVec(along, far, 1e-3f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirst) {
  EXPECT_EQ(Camera::main(), nullptr);
  // With no tagged camera, the untagged one serves as main; the tagged one then wins although it
  // was made later.
  Camera* overlay = MakeCamera(Vec3(0), Vec3(0), "Untagged");
  EXPECT_EQ(Camera::main(), overlay);
  Camera* mainCam = MakeCamera(Vec3(0), Vec3(0));
  EXPECT_EQ(Camera::main(), mainCam);
  // A disabled camera drops out of both the main choice and the list, so the overlay takes over
  // and one camera is left.
  mainCam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), overlay);
  EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
