// The camera part of a frame's DrawList: the main camera's view and projection for the game
// screen (or, in a scene without a camera, a default view of the origin from the front).
#pragma once

#include "engine/render/draw_list.h"

namespace eng {

class World;
class Camera;
void AddCameraView(World& world, DrawList& list);
// The sky behind the scene: the camera's background colour, unless it is the stock one.
void SetSceneBackground(const Camera& cam, DrawList& list);

}  // namespace eng
