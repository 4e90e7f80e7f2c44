#include "app/scenario.h"
#include "platform/object.h"

namespace app {

std::optional<eng::Vec2> LocateOnScreen(eng::GameObject* obj) {
  if (!obj) return std::nullopt;
  return std::nullopt;
}

}  // namespace app
