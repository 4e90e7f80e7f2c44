// trimvale: the game in a window, headless, under the built-in player, a scripted scenario, or
// a look at the save store. Exit codes: 0 fine, 1 runtime failure, 2 bad arguments or content,
// 3 a scenario step timed out.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

#include "app/autoplay.h"
#include "app/bot/level_bot.h"
#include "app/game.h"
#include "app/headless.h"
#include "app/prefs_command.h"
#include "app/scenario.h"
#include "app/window_entry.h"
#ifdef TRIMVALE_HAS_WINDOW
#include "app/window_main.h"
#endif
#include "engine/prefs/data_dir.h"

namespace {

// A number option's range: NaN and infinities are refused too (a plain range check lets NaN by).
CLI::Validator FiniteIn(double lo, double hi) {
  // The validator answers with an empty string when the text is accepted and with the error
  // message otherwise. Both bounds are themselves allowed.
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // Text with no number, such as "abc", leaves end at the start; "10x" leaves it on the x;
        // "1e999" overflows to infinity and fails the finite test.
        if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || v < lo || v > hi)
          return "must be a number from " + CLI::detail::to_string(lo) + " to " + CLI::detail::to_string(hi);
        return {};
      },
      "FLOAT in [" + CLI::detail::to_string(lo) + " - " + CLI::detail::to_string(hi) + "]");
}

// Whether a window can be shown here: a display to show it on, or a video driver the user chose
// (SDL's offscreen driver draws with no display at all).
bool WindowCanShow() {
  // Only the presence of a variable counts, so one set to an empty value passes too.
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

}  // namespace

// Parses everything first, then takes the first mode that applies: prefs, scenario, autoplay,
// headless, and the window last. A subcommand therefore wins over --headless, and the mode's own
// return value becomes the exit code.
int main(int argc, char** argv) {
#ifdef TRIMVALE_HAS_WINDOW
  app::ProgramStart();
#endif
  CLI::App cli{"Trimvale: a casual 3D barbershop game played by touch (the mouse is the finger)."};
  // At most one subcommand is accepted; with none, the plain game runs, headless or in a window.
  cli.require_subcommand(0, 1);

  // The main command and all three subcommands write --data-dir into this one variable, so the
  // folder may be given before or after the subcommand's name. Left empty, it means that no folder
  // was named, and each mode chooses its own default.
  std::string dataDir, contentDir, screenshot, notificationData;
  // Signed, with the option's range starting at 0, so the later cast to uint64_t cannot change the
  // value.
  int64_t seed = 1;
  bool headless = false, stats = false, startupTime = false;
  double seconds = 10, after = 2;
  cli.add_option("--data-dir", dataDir, "Folder of the save store (default: the user's data folder)");
  cli.add_option("--content", contentDir, "Content folder (default: the game's content)");
  cli.add_option("--seed", seed, "Seed of the random numbers")->check(CLI::Range(int64_t{0}, INT64_MAX));
  cli.add_flag("--headless", headless, "Run without a window");
  cli.add_option("--seconds", seconds, "With --headless: game seconds to run")->check(FiniteIn(0, 1e6));
  cli.add_option("--screenshot", screenshot, "Write a PNG of the window after --after seconds, then quit");
  cli.add_option("--after", after, "Seconds before the screenshot")->check(FiniteIn(0, 3600));
  cli.add_flag("--stats", stats, "Print frame time and draw calls once a second");
  cli.add_flag("--startup-time", startupTime, "Print the time from start to the first frame shown");
  cli.add_option("--notification-data", notificationData, "Data of the notification that opened the game");

  auto* autoplay = cli.add_subcommand("autoplay", "The built-in player plays the game through pointer input");
  int levels = 1;
  autoplay->add_option("--levels", levels, "Levels to play")->check(CLI::Range(1, 1000));
  autoplay->add_option("--data-dir", dataDir, "Folder of the save store");

  auto* scenario = cli.add_subcommand("scenario", "Run a scripted game headless and print a JSON trace");
  std::string scenarioFile;
  scenario->add_option("file", scenarioFile, "Scenario file (JSON)")->required();
  scenario->add_option("--data-dir", dataDir, "Folder of the save store (default: a fresh temporary one)");

  auto* prefs = cli.add_subcommand("prefs", "Look at or change the save store: dump | set KEY VALUE | reset");
  std::vector<std::string> prefsArgs;
  prefs->add_option("args", prefsArgs, "dump | set KEY VALUE | reset")->required();
  prefs->add_option("--data-dir", dataDir, "Folder of the save store");
  bool prefsYes = false;
  prefs->add_flag("--yes", prefsYes, "With reset: delete the player's own save without asking");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Prints the help or the error message. Asking for help gives 0 and stays 0; the parser's own
    // error codes are all folded into 2, the program's code for bad arguments.
    const int rc = cli.exit(e);
    return rc == 0 ? 0 : 2;
  }

  if (*prefs) {
    // The default folder is settled here because the prefs command works on the store without
    // booting a Game, which would otherwise choose it.
    const std::filesystem::path dir = dataDir.empty() ? eng::DefaultDataDir() : std::filesystem::path(dataDir);
    PrefsConfirm confirm;
    // Without --data-dir the store is the player's own save, so confirmation is called for; a
    // folder named on the command line counts as a deliberate choice.
    confirm.needed = dataDir.empty();
    confirm.yes = prefsYes;
    // Tells a person at a keyboard from a pipe or a file, where nobody may be there to answer a
    // question.
    confirm.terminal = isatty(STDIN_FILENO) == 1;
    confirm.in = &std::cin;
    return RunPrefsCommand(prefsArgs, dir, std::cout, std::cerr, confirm);
  }
  if (*scenario) {
    app::InstallScreenshotter();
    app::InstallStagePlayers();
    app::ScenarioOptions o;
    // Passed on even when empty, unlike for prefs: a scenario without a folder is meant to get a
    // fresh temporary one, not the user's save.
    o.dataDir = dataDir;
    o.contentRoot = contentDir;
    return app::RunScenarioFile(scenarioFile, o, std::cout, std::cerr);
  }

  app::GameConfig cfg;
  cfg.dataDir = dataDir;
  cfg.contentRoot = contentDir;
  cfg.seed = static_cast<uint64_t>(seed);
  cfg.notificationData = notificationData;
  if (*autoplay) return app::RunAutoplay(cfg, levels, std::cout, std::cerr);
  if (headless) return app::RunHeadless(cfg, seconds, std::cout, std::cerr);

  // With no display the window would run where nobody sees it, for ever.
  if (screenshot.empty() && !WindowCanShow()) {
    // A run with --screenshot never gets here, since it quits by itself after the picture and so
    // cannot go on unseen for ever.
    std::cerr << "trimvale: there is no display here to show the game's window on.\n"
                 "  Play it headless with `trimvale --headless --seconds S`, or let the built-in player\n"
                 "  play with `trimvale autoplay --levels N`.\n";
    return 2;
  }
  app::WindowRun w;
  w.screenshot = screenshot;
  w.screenshotAfter = after;
  w.stats = stats;
  w.startupTime = startupTime;
  w.notificationData = notificationData;
  return app::RunWindowed(cfg, w, std::cout, std::cerr);
}
