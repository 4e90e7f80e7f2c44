#include "app/bot/level_end_bot.h"

#include <string_view>

#include "app/bot/level_bot.h"
#include "app/scenario.h"
#include "economy/multiplier_ctrl.h"
#include "engine/world.h"
#include "flow/desbloqueo_herramienta.h"
#include "flow/tap_to_start_script.h"
#include "platform/registry.h"
#include "platform/scenes.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "state/escenas.h"

namespace app::bot {

namespace {

// Settled on screen: shown, of a size a finger can hit, and its panel no longer popping in or
// out (a button that pulses on its own may be pressed).
bool Settled(eng::GameObject* g) {
  if (!g || !g->activeInHierarchy()) return false;
  for (eng::Transform* t = g->transform()->parent(); t; t = t->parent())
    if (eng::Tween::IsTweening(t->gameObject())) return false;
  eng::ScreenRect r;
  return eng::ScreenRectOf(g, r) && r.size().x > 20 && r.size().y > 20;
}

// The settled, clickable button whose click calls `type.handler`, or null.
eng::GameObject* SettledButton(eng::World& world, std::string_view type, std::string_view handler) {
  for (eng::GameObject* g : world.AllObjects(false))
    if (auto* b = g->GetComponent<eng::Button>(); b && b->IsInteractable())
      for (const eng::HandlerCall& call : b->onClick)
        if (call.type == type && call.handler == handler && Settled(g)) return g;
  return nullptr;
}

bool LeftTheLevel() {
  const int i = eng::Scenes::ActiveIndex();
  return i == escenas::kHub || i == escenas::kSalaDeCofres;
}

// Presses `claim` and waits for the video's answer: true when it paid (the panel went away or
// the level ended), false when the panel is still there after the video.
bool ClaimAndSee(LevelPlayer& p, eng::GameObject* claim, eng::GameObject* panel, double seconds) {
  if (!p.Press(claim)) return false;
  p.WaitFor([&] { return LeftTheLevel() || !panel->activeInHierarchy(); }, seconds);
  return LeftTheLevel() || !panel->activeInHierarchy();
}

}  // namespace

bool PlayLevelEnd(LevelPlayer& p, eng::World& world, const LevelEndChoices& choices, double seconds,
                  std::string& problem) {
  auto fail = [&](const char* why) {
    problem = why;
    return false;
  };
  // The reward multiplier pops in when the level-complete panel hands over.
  eng::GameObject* claim = nullptr;
  if (!p.WaitFor([&] { return (claim = SettledButton(world, "MultiplierCtrl", "TapClaimRewarded")) != nullptr; },
                 seconds))
    return fail("the reward multiplier never showed");
  MultiplierCtrl* multiplicador = claim->GetComponentInParent<MultiplierCtrl>();
  eng::GameObject* panelMultiplicador = multiplicador ? multiplicador->gameObject() : claim;
  if (!ClaimAndSee(p, claim, panelMultiplicador, 1.0)) {
    eng::GameObject* no = nullptr;
    if (!p.WaitFor([&] { return (no = SettledButton(world, "MultiplierCtrl", "TapNoThanks")) != nullptr; }, 5.0))
      return fail("the multiplier's no-thanks button never showed");
    if (!p.Press(no)) return fail("the multiplier's no-thanks button is not on screen");
  }
  if (p.WaitFor(LeftTheLevel, 0.1)) return true;  // every model offered: the multiplier ended the level

  // The unlock panel: next, or the offered model.
  eng::GameObject *next = nullptr, *claimModel = nullptr;
  if (!p.WaitFor([&] {
        next = SettledButton(world, "Restart", "RestartNivel");
        claimModel = SettledButton(world, "Restart", "BotonClaimNow");
        return next || claimModel;
      }, seconds))
    return fail("the unlock panel showed no button");
  if (next) {
    if (!p.Press(next)) return fail("the next button is not on screen");
  } else {
    bool paid = false;
    if (choices.claimModels) {
      DesbloqeoHerramienta* panel = claimModel->GetComponentInParent<DesbloqeoHerramienta>();
      paid = ClaimAndSee(p, claimModel, panel ? panel->gameObject() : claimModel, 1.0);
    }
    if (!paid) {
      eng::GameObject* no = nullptr;
      if (!p.WaitFor([&] { return (no = SettledButton(world, "Restart", "BotonNoThanks")) != nullptr; }, 5.0))
        return fail("the unlock panel's decline button never showed");
      if (!p.Press(no)) return fail("the decline button is not on screen");
    }
  }
  if (!p.WaitFor(LeftTheLevel, seconds)) return fail("the unlock panel did not end the level");
  return true;
}

bool EquipNewModel(LevelPlayer& p, eng::World& world, double seconds, std::string& problem) {
  static constexpr const char* kEquipar[] = {"UpgradeAfeitadoraEspecial", "UpgradeAfeitadora7", "UpgradeAfeitadora6",
                                             "UpgradeAfeitadora5",        "UpgradeAfeitadora4", "UpgradeAfeitadora3",
                                             "UpgradeAfeitadora2",        "UpgradeAfeitadora1"};
  // An equip button of a model other than the basic one is there (inside the closed menu)
  // exactly when such a model is owned and not equipped.
  auto equipButton = [&]() -> eng::GameObject* {
    for (const char* h : kEquipar)
      for (eng::GameObject* g : world.AllObjects(false))
        if (auto* b = g->GetComponent<eng::Button>(); b && b->IsInteractable())
          for (const eng::HandlerCall& call : b->onClick)
            if (call.type == "TapToStartScript" && call.handler == h) return g;
    return nullptr;
  };
  eng::GameObject* equip = equipButton();
  if (!equip) return true;
  eng::GameObject* open = nullptr;
  if (!p.WaitFor([&] { return (open = SettledButton(world, "TapToStartScript", "AbirMenuHerramientas")) != nullptr; },
                 seconds)) {
    problem = "the hub's tools button never showed";
    return false;
  }
  if (!p.Press(open) || !p.WaitFor([&] { return Settled(equip); }, seconds) || !p.Press(equip)) {
    problem = "the tools menu's equip button is not on screen";
    return false;
  }
  eng::GameObject* close = nullptr;
  if (!p.WaitFor([&] { return (close = SettledButton(world, "TapToStartScript", "CerrarMenuHerramientas")) != nullptr; },
                 seconds) ||
      !p.Press(close)) {
    problem = "the tools menu's close button is not on screen";
    return false;
  }
  // The menu shrinks away before the hub takes presses again.
  auto menuMoving = [&] {
    for (eng::Transform* t = equip->transform()->parent(); t; t = t->parent())
      if (eng::Tween::IsTweening(t->gameObject())) return true;
    return false;
  };
  if (!p.WaitFor([&] { return !menuMoving() && SettledButton(world, "TapToStartScript", "Empezar") != nullptr; },
                 seconds)) {
    problem = "the hub's start button did not come back after the tools menu";
    return false;
  }
  return true;
}

}  // namespace app::bot
