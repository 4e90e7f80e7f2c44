// The built-in player's end of a level and its visit to the tools menu, through the pointer
// only. At a level's end it claims the reward multiplier (and says no thanks when the video did
// not pay), then on the unlock panel presses next, or claims the offered clipper model (and
// declines it when the video did not pay, or when told to decline). In the hub it opens the
// tools menu and equips a newly owned model before the next level.
#pragma once

#include <string>

namespace eng {
class World;
}

namespace app::bot {

class LevelPlayer;

struct LevelEndChoices {
  bool claimModels = true;  // false: decline every model offered
};

// From the moment the customer has left the counter until the level has led out of the
// cashier scene. False (with `problem`) when a step did not happen in time.
bool PlayLevelEnd(LevelPlayer& player, eng::World& world, const LevelEndChoices& choices, double seconds,
                  std::string& problem);

// In the hub: equips the highest owned model that is not equipped yet, through the tools menu.
// True when nothing was to be done or it was done.
bool EquipNewModel(LevelPlayer& player, eng::World& world, double seconds, std::string& problem);

}  // namespace app::bot
