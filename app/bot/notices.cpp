/*
 * Looks at the world's live objects to tell what a player would see in the way. ShownNoticeButton
 * finds the button that closes an enabled notice, which Player's waits use to clear it, and
 * DescribeScreen sums up scene, notice and buttons for failure messages. Neither changes the
 * world.
 */
#include "app/bot/notices.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <vector>

#include "app/scenario.h"
#include "engine/world.h"
#include "flow/aviso_partida.h"
#include "platform/scenes.h"
#include "platform/ui.h"

namespace app::bot {

namespace {

AvisoPartida* ShownNotice(eng::World& world) {
  for (eng::GameObject* g : world.AllObjects(false))
    if (auto* a = g->GetComponent<AvisoPartida>(); a && a->isActiveAndEnabled()) return a;
  return nullptr;
}

// The text a button shows (its own or its first child's), else its object's name.
std::string Label(eng::GameObject* button) {
  // Goes through the direct children in order and skips empty texts, so an icon placed before the
  // caption does not hide it.
  for (eng::Transform* t : button->transform()->children())
    if (auto* text = t->gameObject()->GetComponent<eng::Text>(); text && !text->text.empty()) return text->text;
  return button->name;
}

}  // namespace

eng::GameObject* ShownNoticeButton(eng::World& world) {
  // With no enabled notice the search ends here, whatever buttons call Cerrar.
  if (!ShownNotice(world)) return nullptr;
  for (eng::GameObject* g : world.AllObjects(false))
    if (auto* b = g->GetComponent<eng::Button>(); b && b->IsInteractable())
      for (const eng::HandlerCall& call : b->onClick)
        if (call.type == "AvisoPartida" && call.handler == "Cerrar" && LocateOnScreen(g)) return g;
  return nullptr;
}

std::string DescribeScreen(eng::World& world) {
  std::string out = fmt::format("on screen: scene {}", eng::Scenes::ActiveIndex());
  // A notice without a text object is still reported, with empty quotes.
  if (AvisoPartida* notice = ShownNotice(world))
    out += fmt::format("; a notice \"{}\"", notice->texto ? notice->texto->text : std::string());
  std::vector<std::string> buttons;
  for (eng::GameObject* g : world.AllObjects(false))
    if (auto* b = g->GetComponent<eng::Button>(); b && b->IsInteractable() && LocateOnScreen(g))
      buttons.push_back(Label(g));
  // A typical result reads: on screen: scene 3; buttons Play, Tools.
  if (buttons.empty())
    out += "; no button to press";
  else
    out += fmt::format("; buttons {}", fmt::join(buttons, ", "));
  return out;
}

}  // namespace app::bot
