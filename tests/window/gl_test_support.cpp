/*
 * Puts a hidden offscreen window and a renderer around each test, and turns draw lists into
 * pictures whose pixels can be sampled. The window opens first because the renderer's Init needs
 * to know which kind of GL it got; teardown goes in reverse.
 */
#include "tests/window/gl_test_support.h"

#include <set>

namespace eng::testing {

// The far edges are exclusive, and a channel off by exactly `tol` still matches. The rectangle
// must lie inside the picture, since At does not clamp.
int Picture::CountDifferent(int x0, int y0, int x1, int y1, Pixel p, int tol) const {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Pixel q = At(x, y);
      if (std::abs(q.r - p.r) > tol || std::abs(q.g - p.g) > tol || std::abs(q.b - p.b) > tol) ++n;
    }
  return n;
}

int Picture::DistinctColours() const {
  std::set<uint32_t> seen;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    seen.insert(static_cast<uint32_t>(rgba[i]) << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
  return static_cast<int>(seen.size());
}

void GlWindowTest::SetUp() {
  WindowConfig c;
  c.hidden = true;
  c.forceOffscreen = true;
  c.vsync = false;
  // The skip leaves only this function, so a derived SetUp must check IsSkipped() before going on.
  if (!window.Open(c)) GTEST_SKIP() << "no GL context can be made here: " << window.error();
  if (!renderer.Init(window.isGles())) GTEST_SKIP() << "the renderer could not start: " << renderer.error();
}

void GlWindowTest::TearDown() {
  renderer.Shutdown();
  window.Close();
}

Picture GlWindowTest::Render(const DrawList& list) {
  renderer.Render(list);
  Picture p;
  EXPECT_TRUE(renderer.ReadPixels(p.rgba, p.width, p.height));
  return p;
}

void LookAt(DrawList& list, Vec3 eye, Vec3 target, float fovDeg) {
  list.hasCamera = true;
  list.cameraPosition = eye;
  list.view = glm::lookAtLH(eye, target, Vec3(0, 1, 0));
  // Set the list's screen size before calling this, as the aspect is fixed here.
  const float aspect = static_cast<float>(list.screenWidth) / static_cast<float>(list.screenHeight);
  list.projection = glm::perspectiveLH_NO(fovDeg * kDeg2Rad, aspect, 0.1f, 100.0f);
}

MeshRef Primitive(PrimitiveType type) {
  auto mesh = SharedPrimitive(type);
  return {mesh.get(), 0x1000 + static_cast<uint64_t>(type), 1};
}

}  // namespace eng::testing
