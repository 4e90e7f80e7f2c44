// A camera snapshot shown by the interface is drawn off screen once and then shown as a
// picture in its rectangle, over what lies below and under what comes after.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/snapshot.h"
#include "tests/window/gl_test_support.h"

namespace eng::testing {
namespace {

using SnapshotPicture = GlWindowTest;

// A picture of a green cube on a white sky.
std::shared_ptr<CameraSnapshot> GreenCube(uint64_t id) {
  auto s = std::make_shared<CameraSnapshot>();
  s->id = id;
  s->width = 200;
  s->height = 160;
  s->scene.screenWidth = s->width;
  s->scene.screenHeight = s->height;
  s->scene.background = s->scene.backgroundBottom = {1, 1, 1, 1};
  LookAt(s->scene, {0, 0, -3}, {0, 0, 0}, 40.0f);
  s->scene.AddMesh(Primitive(PrimitiveType::Cube), {}, Mat4(1), {0.1f, 0.8f, 0.2f, 1});
  return s;
}

DrawList PostWith(std::shared_ptr<const CameraSnapshot> snap) {
  DrawList list;
  list.screenWidth = 540;
  list.screenHeight = 960;
  list.background = list.backgroundBottom = {0.2f, 0.2f, 0.8f, 1};  // no camera: a blue sky only
  UiDraw photo;
  photo.rect = {100, 300, 300, 240};
  photo.color = {1, 0, 0, 1};  // the card's own look: red
  photo.snapshot = std::move(snap);
  list.ui.push_back(photo);
  UiDraw caption;  // drawn after the photo: on top of it
  caption.rect = {100, 300, 300, 30};
  caption.color = {0, 0, 0, 1};
  caption.cornerRadius = 0;
  list.ui.push_back(caption);
  return list;
}

TEST_F(SnapshotPicture, ThePictureShowsInItsRectangleInPlaceOfTheCard) {
  const Picture p = Render(PostWith(GreenCube(1)));
  const Pixel middle = p.At(250, 420);
  EXPECT_GT(middle.g, 150) << "the cube is in the middle of the picture";
  EXPECT_LT(middle.r, 100);
  const Pixel corner = p.At(110, 530);
  EXPECT_GT(corner.r, 200) << "its sky round the cube";
  EXPECT_GT(corner.g, 200);
  EXPECT_EQ(p.CountDifferent(100, 300, 400, 540, {255, 0, 0}, 60), 300 * 240) << "no part of the red card shows";
  EXPECT_LT(p.At(250, 310).g, 40) << "the caption drawn after it lies on top";
  const Pixel outside = p.At(50, 50);
  EXPECT_GT(outside.b, 150) << "the frame's own sky round the post";
}

TEST_F(SnapshotPicture, APictureIsMadeOnceAndKeptWhileItIsShown) {
  auto snap = GreenCube(2);
  Render(PostWith(snap));
  Render(PostWith(snap));
  EXPECT_EQ(renderer.renderTargets().textureCount(), 1u);
  // Changing the data after the picture was made changes nothing on screen: it is the moment.
  snap->scene.batches[0].instances[0].color = {0.9f, 0.1f, 0.1f, 1};
  EXPECT_GT(Render(PostWith(snap)).At(250, 420).g, 150);
  Render(PostWith(GreenCube(3)));
  EXPECT_EQ(renderer.renderTargets().textureCount(), 2u);
}

}  // namespace
}  // namespace eng::testing
