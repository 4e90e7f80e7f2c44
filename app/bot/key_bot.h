// The built-in player's eye for the floating key of a grooming scene: while a key shows and is
// not collected, the clipper goes over it before it goes on with the hair.
#pragma once

#include <optional>

#include "platform/math.h"

namespace eng {
class Camera;
class World;
}  // namespace eng

namespace app::bot {

// Where on screen the clipper's pivot should go to take the key (the key's own screen point),
// or nothing when no key waits.
std::optional<eng::Vec2> KeyOnScreen(eng::World& world, const eng::Camera& cam);

}  // namespace app::bot
