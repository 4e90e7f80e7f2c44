// One running game: the world, the content, the save store and the clock, booted the same way
// for the window, the headless run, the scenario runner and the built-in player.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/content_store.h"
#include "engine/fixed_step.h"
#include "engine/input_state.h"
#include "engine/world.h"
#include "platform/clock.h"
#include "platform/prefs.h"

namespace app {

struct GameConfig {
  std::filesystem::path dataDir;      // empty: the user's data folder
  std::filesystem::path contentRoot;  // empty: the default content root
  uint64_t seed = 1;
  bool headless = true;
  int startScene = 0;
  // A scenario's fixed clock; null = the machine's clock.
  eng::WallClock* clock = nullptr;
  // The data of the notification that opened the game.
  std::string notificationData;
  // Whether notices about the save are put on screen (the built-in player, which reports
  // through its exit code, keeps the screen clear for its taps).
  bool noticesOnScreen = true;
};

class Game {
 public:
  explicit Game(GameConfig config);
  ~Game();

  // Opens the store, reads and checks the content, builds the world. Returns 0, or 2 with
  // `error` set when the content is broken (the program then exits with that code).
  int Boot(std::string& error);
  // Boot for the programs: a content error goes to `err` (and the code is returned), and a
  // notice about the store is printed there too.
  int BootReporting(std::ostream& err);
  // Loads the first scene (after any scenario set-up).
  void Start();
  // Spawns the shared objects start-up would have left alive (for runs that skip the splash).
  void CreateSharedObjects();

  void Frame(float dt) { world_->Step(dt); }
  // Frames of the fixed step; a scenario's fixed clock moves with them.
  eng::FixedStepper Stepper() { return eng::FixedStepper(*world_, dynamic_cast<eng::FixedWallClock*>(config_.clock)); }
  // What follows every frame, however the frame was stepped (a module of the world calls it):
  // writes the store kept back (another program held the file) are tried again, and when they
  // have not landed for a few seconds of play the player is told, once, that their progress is
  // not being saved.
  void AfterFrame();

  eng::World& world() { return *world_; }
  eng::InputState& input() { return *world_->GetModule<eng::InputState>(); }
  eng::PrefStore& store() { return *store_; }
  eng::ContentStore& content() { return *content_; }
  const GameConfig& config() const { return config_; }
  // Words for the player about the store (empty when all was well).
  const std::string& storeNotice() const { return storeNotice_; }
  // False when the progress of this run cannot be saved (no usable file, or a read-only one).
  bool storeSaves() const { return storeSaves_; }

 private:
  GameConfig config_;
  std::unique_ptr<eng::PrefStore> store_;
  std::unique_ptr<eng::ContentStore> content_;
  std::unique_ptr<eng::World> world_;
  void ShowNotice(const std::string& text);

  std::string storeNotice_;
  bool storeSaves_ = false;
  std::filesystem::path storeFile_;
  double keptBackSince_ = -1;  // game time the store's writes started being kept back
  bool toldNotSaving_ = false;
};

// Registers every component type the scenes may name (engine and game), once.
void RegisterAllComponents();

}  // namespace app
