// The built-in player's part for the rewards: in the hub it takes the offline earnings (with the
// video) when their panel shows and, when a daily step can be claimed, opens the daily menu with
// the calendar button and claims it; in the chest room it opens chests
// until the keys run out, then takes the refill video once (or declines it, as set) and plays
// on until the room sends it back to the hub.
#pragma once

namespace app {
class Game;
}

namespace app::bot {

// Whether the player takes the chest room's refill (the default) or declines it.
void SetChestRefill(bool take);
bool ChestRefill();

// Takes whatever reward panel the hub shows; returns once none is open (or the time is up).
void TakeHubRewards(Game& game, double seconds);
// Plays the loaded chest room until the hub is loaded; false when the time ran out first.
bool PlayChestRoom(Game& game, double seconds);

}  // namespace app::bot
