/*
 * Picks the screen point of the first active key still waiting to be collected, and gives nothing
 * when none waits or that key is out of view.
 */
#include "app/bot/key_bot.h"

#include "engine/world.h"
#include "platform/camera.h"
#include "rewards/llaves.h"

namespace app::bot {

std::optional<eng::Vec2> KeyOnScreen(eng::World& world, const eng::Camera& cam) {
  for (eng::GameObject* g : world.AllObjects(false))
    if (auto* key = g->GetComponent<LlaveGameplay>(); key && key->isActiveAndEnabled())
      if (key->_nivelConLlave && !key->_llaveRecolectada) {
        const eng::Vec3 s = cam.WorldToScreenPoint(g->transform()->position());
        // Zero or negative depth puts the key behind the camera, where x and y would mislead.
        if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > cam.pixelWidth() || s.y > cam.pixelHeight()) return std::nullopt;
        return eng::Vec2(s.x, s.y);
      }
  return std::nullopt;
}

}  // namespace app::bot
