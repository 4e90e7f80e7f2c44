#include "app/autoplay.h"

#include <fmt/format.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <thread>

#include "app/bot/level_bot.h"
#include "app/memory_report.h"
#include "engine/content/content_store.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "state/claves.h"
#include "state/tabla_niveles.h"

namespace app {

namespace {
// Game seconds one level may take before the player gives up on it.
constexpr double kSecondsPerLevel = 600;
}  // namespace

int RunAutoplay(GameConfig cfg, int levels, std::ostream& out, std::ostream& err) {
  cfg.headless = true;
  cfg.noticesOnScreen = false;  // its report is the exit code and standard error
  // The game's developer lines would drown the player's own report.
  eng::SetLogSink([](std::string_view) {});
  struct RestoreLog {
    ~RestoreLog() { eng::SetLogSink(nullptr); }
  } restoreLog;
  Game game(cfg);
  if (int rc = game.BootReporting(err); rc != 0) return rc;
  // The player's run exists to change the store: with nowhere to save it, it fails at once.
  if (!game.storeSaves()) {
    err << "autoplay: nothing would be saved, so no level was played.\n";
    return 1;
  }

  std::optional<MemoryReporter> memory;
  if (MemoryReportWanted()) memory.emplace(game.world(), out);
  const auto wallStart = std::chrono::steady_clock::now();
  try {
    game.Start();
    for (int n = 1; n <= levels; ++n) {
      LevelRun run;
      if (!PlayLevel(game, kSecondsPerLevel, run, out)) {
        err << fmt::format("Level {}: {} (scene {}, {:.1f} s of game time).\n", n, run.problem,
                           eng::Scenes::ActiveIndex(), game.world().time());
        return 1;
      }
      std::string tools;
      if (const FilaNivel* fila = BuscarFilaNivel(run.intro))
        for (const std::string& t : fila->tools) tools += (tools.empty() ? "" : " > ") + t;
      out << fmt::format("Level {}: scenes {}-{} played in {:.1f} s of game time; back in scene {}; tools {}; "
                         "money {}.\n",
                         n, run.intro, run.intro + 2, run.seconds, run.endedIn, tools.empty() ? "-" : tools,
                         game.store().GetInt(claves::dineroBarberShop12.nombre, claves::dineroBarberShop12.defInt))
          << std::flush;
    }
  } catch (const eng::ContentError& e) {
    err << "Broken content: " << e.what() << "\n";
    return 2;
  }

  auto& s = game.store();
  // Writes another program's lock kept back get a few more tries; if they never land, the run
  // failed even though every level was played.
  for (int tries = 0; s.HasKeptBack() && tries < 100; ++tries) {
    if (s.SaveKeptBack()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (s.HasKeptBack()) {
    err << fmt::format("autoplay: {} changes to the store could not be saved (another program holds it).\n",
                       s.KeptBackCount());
    return 1;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  out << fmt::format("Played {} level{} in {:.1f} s of game time ({:.1f} s of wall time): ultimoNivelJugado {}, "
                     "Nivelespasados {}, nivelVIP {}, cantidadDeClientes {}.\n",
                     levels, levels == 1 ? "" : "s", game.world().time(), wall,
                     s.GetInt(claves::ultimoNivelJugado.nombre, claves::ultimoNivelJugado.defInt),
                     s.GetInt(claves::Nivelespasados.nombre, claves::Nivelespasados.defInt),
                     s.GetInt(claves::nivelVIP.nombre, claves::nivelVIP.defInt),
                     s.GetInt(claves::cantidadDeClientes.nombre, claves::cantidadDeClientes.defInt));
  return 0;
}

}  // namespace app
