/*
 * Spends the player's saved money by tapping buttons and learns what a tap did by reading the
 * saved values or the active scene. Boton finds a button by the handler its click calls, Jugador
 * waits for it and taps it, and the two Play functions chain such taps, giving up with false when
 * a needed one fails. PlayHubEconomy hands over to PlayUpgradeStage once a level can be bought.
 */
#include "app/bot/upgrade_bot.h"

#include <fmt/format.h>

#include <functional>
#include <ostream>
#include <string>

#include "app/bot/player.h"
#include "app/game.h"
#include "app/scenario.h"
#include "economy/plata.h"
#include "engine/world.h"
#include "platform/prefs.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "state/claves.h"
#include "state/escenas.h"

namespace app {

namespace {

// The shown, clickable button whose click calls `type.handler`, standing at its full size.
eng::GameObject* Boton(eng::World& world, std::string_view type, std::string_view handler) {
  for (eng::GameObject* g : world.AllObjects(false))
    if (auto* b = g->GetComponent<eng::Button>(); b && b->IsInteractable())
      for (const eng::HandlerCall& call : b->onClick)
        if (call.type == type && call.handler == handler) {
          bool entero = true;  // a panel still popping up is not pressed yet
          // A parent at scale 0.5 shrinks the button though its own local scale is 1, so the whole
          // chain up to the root is checked.
          for (eng::Transform* t = g->transform(); t; t = t->parent())
            if (t->localScale().x < 0.99f) entero = false;
          if (entero && LocateOnScreen(g)) return g;
        }
  return nullptr;
}

int Guardado(const Clave& clave) { return eng::PlayerPrefs::GetInt(clave.nombre, clave.defInt); }

class Jugador : public bot::Player {
 public:
  Jugador(Game& game, double segundos)
      : Player(game.world(), [stepper = game.Stepper()]() mutable { stepper.Frame(); }) {
    SetDeadline(segundos);
  }
  bool Esperar(const std::function<bool()>& listo, double segundos = 1e9) { return WaitFor(listo, segundos); }
  // Waits for the button and presses it where it shows.
  bool Pulsar(std::string_view type, std::string_view handler, double segundos = 1e9) {
    eng::GameObject* g = nullptr;
    // The search runs anew at each check, so g is the button found by the very check that ended
    // the wait.
    if (!Esperar([&] { return (g = Boton(world_, type, handler)) != nullptr; }, segundos)) return false;
    return Tap(g);
  }
  eng::World& world() { return world_; }
};

// The level cap is tested first, so no price is looked up for a barbershop already at
// kNivelMaximo.
bool ProximoNivelAlcanza() {
  const int nivel = Guardado(claves::nivelUpGrade12);
  return nivel < plata::kNivelMaximo &&
         Guardado(claves::dineroBarberShop12) >= plata::Precio(plata::PreciosDeLeveo(), nivel);
}


}  // namespace

bool IsUpgradeStage(eng::World&) { return eng::Scenes::ActiveIndex() == escenas::kMejoraBarberia; }

bool PlayUpgradeStage(Game& game, double timeoutSeconds, std::ostream& out) {
  Jugador j(game, timeoutSeconds);
  while (ProximoNivelAlcanza()) {
    const int nivel = Guardado(claves::nivelUpGrade12);
    // Read before the press: once the level is bought, the saved level points at the next price.
    const int precio = plata::Precio(plata::PreciosDeLeveo(), nivel);
    if (!j.Pulsar("NivelBarberia", "SubirNivel")) return false;
    // The saved level proves the purchase: from level 3 it must read 4 within 2 seconds, or the
    // run stops with false.
    if (!j.Esperar([nivel] { return Guardado(claves::nivelUpGrade12) == nivel + 1; }, 2.0)) return false;
    out << fmt::format("Barbershop level {} bought for {}; money {}.\n", nivel + 1, precio,
                       Guardado(claves::dineroBarberShop12))
        << std::flush;
    // The level list shows 1.8 s later; its next button brings the level-up panel back.
    if (!j.Pulsar("NivelBarberia", "Next", 5.0)) return false;
  }
  if (!j.Pulsar("NivelBarberia", "VolverAlMenu")) return false;
  return j.Esperar([] { return eng::Scenes::ActiveIndex() == escenas::kHub; });
}

bool PlayHubEconomy(Game& game, double timeoutSeconds, std::ostream& out) {
  Jugador j(game, timeoutSeconds);
  const char* hitos[] = {"ReclmarDinero4", "ReclamarDinero8", "ReclamarDinero12"};
  for (int i = 0; i < 3; ++i) {
    // Looks once without waiting, so a reward that is not offered now is skipped and is no
    // failure.
    if (!Boton(j.world(), "CustomerUIController", hitos[i])) continue;
    const int antes = Guardado(claves::dineroBarberShop12);
    if (!j.Pulsar("CustomerUIController", hitos[i])) return false;
    const bool triple = i == 1;  // plain, tripled, plain along the cycle
    // The tripled claim is offered at once, the plain one 3 s later.
    if (!j.Pulsar("CustomerClaimController", triple ? "CobrarMultiplicado" : "Cobrar", 6.0)) return false;
    // Any change of the saved money counts as the claim having landed; the amount is not checked.
    if (!j.Esperar([antes] { return Guardado(claves::dineroBarberShop12) != antes; }, 2.0)) return false;
    out << fmt::format("Customer reward {} claimed{}; money {}.\n", i + 1, triple ? " tripled" : "",
                       Guardado(claves::dineroBarberShop12))
        << std::flush;
    // The condition is never true, so this just lets 0.3 seconds of frames run, and its false
    // result is ignored on purpose.
    j.Esperar([] { return false; }, 0.3);  // the panel closes
  }
  if (!ProximoNivelAlcanza() || !Boton(j.world(), "TapToStartScript", "UpgradeLevel")) return true;
  if (!j.Pulsar("TapToStartScript", "UpgradeLevel")) return false;
  if (!j.Esperar([] { return eng::Scenes::ActiveIndex() == escenas::kMejoraBarberia; })) return false;
  j.Esperar([] { return false; }, 0.2);
  // The upgrade stage builds its own player with the full timeoutSeconds, not with what is left of
  // this one's.
  return PlayUpgradeStage(game, timeoutSeconds, out);
}

}  // namespace app
