/*
 * Collects what waits between levels: the offline earnings and daily reward in the hub, and the
 * chests in the chest room. Both entry points wrap the game in a Jugador with its own deadline,
 * then look up buttons by the handler they call and press them. TakeHubRewards reports nothing, so
 * a reward it cannot take is passed over, while PlayChestRoom tells whether the hub was reached.
 * The chest room also obeys a refill setting shared by the whole process.
 */
#include "app/bot/rewards_bot.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

#include "app/bot/player.h"
#include "app/game.h"
#include "app/scenario.h"
#include "engine/input_state.h"
#include "engine/world.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/scenes.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "rewards/cofres.h"
#include "rewards/recompensas_offline.h"
#include "state/claves.h"
#include "state/escenas.h"

namespace app::bot {

namespace {

// Stays as last set through SetChestRefill for later visits and games in this process;
// PlayChestRoom reads it when extra keys are offered.
bool g_refill = true;
// Frames, waits and taps for one game, within a time limit.
class Jugador : public Player {
 public:
  // The limit counts from construction, so a Jugador should be made right when play begins.
  Jugador(Game& game, double seconds)
      : Player(game.world(), [stepper = game.Stepper()]() mutable { stepper.Frame(); }) {
    SetDeadline(seconds);
  }
  double left() const { return TimeLeft(); }
  bool Press(eng::GameObject* obj) { return Tap(obj); }
};

}  // namespace

namespace {


// A panel has finished growing.
bool Grown(eng::GameObject* g) {
  return g && g->activeInHierarchy() && !eng::Tween::IsTweening(g) && g->transform()->localScale().x >= 0.99f;
}

}  // namespace

void SetChestRefill(bool take) { g_refill = take; }
bool ChestRefill() { return g_refill; }

void TakeHubRewards(Game& game, double seconds) {
  eng::World& world = game.world();
  Jugador player(game, seconds);
  auto left = [&] { return player.left(); };
  // The offline earnings, taken with the video.
  if (auto* cuadro = LiveOne<CuadroRecompensa>(world); cuadro && cuadro->panel && cuadro->panel->activeSelf()) {
    eng::GameObject* panel = cuadro->panel.get();
    player.WaitFor([&] { return Grown(panel); }, left());
    if (eng::GameObject* cobrar = ButtonCalling(world, "CuadroRecompensa", "CobrarRecompensa")) player.Press(cobrar);
    // A video that did not pay leaves the panel: close it once its exit shows.
    if (!player.WaitFor([&] { return !panel->activeSelf(); }, 1.0)) {
      eng::GameObject* exit = nullptr;
      if (player.WaitFor([&] { return (exit = ButtonCalling(world, "CuadroRecompensa", "CerrarVentana")) != nullptr; },
                         left()))
        player.Press(exit);
    }
  }
  // The daily step, when one can be claimed: through the hub's calendar button and its menu.
  const int cobradas = eng::PlayerPrefs::GetInt(claves::dailyrewardcobrada.nombre, 0);
  // Missing prefs read as 0, so a fresh save counts as ready: botonHabiliado 0 is enough alone,
  // and with any other value finEspera must be 1.
  const bool listo = eng::PlayerPrefs::GetInt(claves::botonHabiliado.nombre, 0) == 0 ||
                     eng::PlayerPrefs::GetInt(claves::finEspera.nombre, 0) == 1;
  // Counts 0, 1 and 2 still leave a step to claim; from 3 on the calendar is not opened.
  if (cobradas <= 2 && listo) {
    if (eng::GameObject* calendario = ButtonCalling(world, "TapToStartScript", "AbrirDaily")) {
      player.Press(calendario);
      eng::GameObject* claim = nullptr;
      if (player.WaitFor([&] { return (claim = ButtonCalling(world, "BotonesDailyReward", "Claim")) != nullptr; }, 1.5)) {
        player.WaitFor([] { return false; }, 0.6);  // the menu grows
        player.Press(claim);
      }
      // Tried even when no claim button came up, so the opened menu is not left standing before
      // the level.
      if (eng::GameObject* cerrar = ButtonCalling(world, "TapToStartScript", "CerrarDaily")) player.Press(cerrar);
      player.WaitFor([] { return false; }, 0.3);
    }
  }
}

bool PlayChestRoom(Game& game, double seconds) {
  eng::World& world = game.world();
  Jugador player(game, seconds);
  auto left = [&] { return player.left(); };
  // Limits the video to one successful refill per visit. A video that leaves the panel up keeps
  // this false, and the same pass goes on to decline.
  bool refilled = false;
  while (eng::Scenes::ActiveIndex() == escenas::kSalaDeCofres) {
    if (left() <= 0) return false;
    auto* canvas = LiveOne<CanvasCofres>(world);
    // The panel list may be empty or its first entry null, so both are checked before the entry is
    // read.
    const bool offer = canvas && !canvas->PanelLlaveExtra.empty() && canvas->PanelLlaveExtra[0] &&
                       canvas->PanelLlaveExtra[0]->activeInHierarchy();
    if (offer && g_refill && !refilled) {
      if (eng::GameObject* video = ButtonCalling(world, "BotonCofre", "GanarLlaveExtra")) {
        player.Press(video);
        refilled = player.WaitFor([&] { return !canvas->PanelLlaveExtra[0]->activeInHierarchy(); }, 1.0);
        if (refilled) continue;
      }
    }
    if (offer) {
      eng::GameObject* no = nullptr;
      if (player.WaitFor([&] { return (no = ButtonCalling(world, "BotonCofre", "NoThanks")) != nullptr; }, left()))
        player.Press(no);
      // Declining is expected to leave the room. If the scene does not change, this wait uses up
      // the time and the check at the top of the loop returns false.
      player.WaitFor([] { return eng::Scenes::ActiveIndex() != escenas::kSalaDeCofres; }, left());
      continue;
    }
    // The next closed chest whose button is on.
    eng::GameObject* chest = nullptr;
    // Opens one chest per pass and searches again afterwards, because a press can change which
    // chests are closed and whether the offer shows.
    for (Cofres* c : eng::FindObjectsOfType<Cofres>())
      if (c->cofres && c->cofres->activeSelf())
        if (auto* b = c->gameObject()->GetComponent<eng::Button>(); b && b->IsInteractable()) {
          chest = c->gameObject();
          break;
        }
    // Otherwise a chest shakes, or the offer is on its way: time must pass either way.
    if (!chest || !player.Press(chest)) player.WaitFor([] { return false; }, 0.1);
  }
  // Leaving the chest room is not enough: the result is true once the hub is active. Called from
  // another scene, the loop is skipped and this wait alone decides.
  return eng::Scenes::ActiveIndex() == escenas::kHub ||
         player.WaitFor([] { return eng::Scenes::ActiveIndex() == escenas::kHub; }, left());
}

}  // namespace app::bot
