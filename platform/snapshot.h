// Pictures of the scene for the interface: "what this camera sees now, as a picture an Image
// can show" (the photo in the post after the shot).
//
// Taking one copies what the camera sees at that moment (the meshes with their looks, sprites,
// lines, particles, the sky; never the interface) into plain data at once, window or not, so
// the picture is the moment of the shot even if it is drawn later. A window's renderer draws
// it off screen the first time an Image shows it and keeps the texture while it is shown; with
// no renderer (headless runs, tests) it is never drawn and the Image keeps its own look (its
// colour, its sprite), which is also what shows if the renderer cannot make the picture.
#pragma once

#include <cstdint>
#include <memory>

namespace eng {

class Camera;
class CameraSnapshot;

// A picture of `width` x `height` pixels (1 to 4096 each; other sizes are brought into that
// range) of what `camera` sees now, keeping the camera's horizontal field of view divided by
// `zoom` (1 to 8): at 1 a square picture of a portrait screen is the middle of the screen, as
// wide as the screen shows; at 2 the middle half of that width. Null when there is no world to
// look at.
std::shared_ptr<const CameraSnapshot> TakeSnapshot(const Camera& camera, int width, int height,
                                                   float zoom = 1);

// Its size in pixels and an id no other picture has.
int SnapshotWidth(const CameraSnapshot& s);
int SnapshotHeight(const CameraSnapshot& s);
uint64_t SnapshotId(const CameraSnapshot& s);

}  // namespace eng
