// A hidden window with a GL context for picture tests (SDL's offscreen driver: no display
// needed). Tests skip with a clear message when no GL context can be made at all.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "backends/gl/gl_renderer.h"
#include "backends/sdl/sdl_window.h"
#include "engine/render/draw_list.h"
#include "platform/mesh.h"

namespace eng::testing {

struct Pixel {
  int r, g, b;
};

// The picture of a renderer's last frame, top row first.
struct Picture {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  // (x, y) with y counted from the BOTTOM, like game-screen pixels.
  Pixel At(int x, int y) const {
    const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  // Pixels in the rectangle that differ from `p` by more than `tol` in some channel.
  int CountDifferent(int x0, int y0, int x1, int y1, Pixel p, int tol) const;
  int DistinctColours() const;
};

class GlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  Picture Render(const DrawList& list);

  SdlWindow window;
  GlRenderer renderer;
};

// A camera at `eye` looking at `target` (left-handed world: +Z forward), with a vertical field
// of view in degrees, as GL matrices.
void LookAt(DrawList& list, Vec3 eye, Vec3 target, float fovDeg = 60.0f);

// One shared copy of a primitive as a draw-list mesh.
MeshRef Primitive(PrimitiveType type);

}  // namespace eng::testing
