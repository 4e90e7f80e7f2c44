// The built-in player's economy part, through the pointer only. In the hub it claims every
// milestone reward that is claimable (plain, tripled, plain along the cycle) and, when the next barbershop
// level is affordable, opens the upgrade scene; there it buys level after level while the money
// allows, and goes back to the hub.
#pragma once

#include <iosfwd>

namespace eng {
class World;
}

namespace app {

class Game;

// The loaded scene is the barbershop upgrade scene.
bool IsUpgradeStage(eng::World& world);
// Buys every level the money allows, then presses the way back to the hub; false when a step
// did not happen within `timeoutSeconds` of game time.
bool PlayUpgradeStage(Game& game, double timeoutSeconds, std::ostream& out);
// The hub's part before a level starts: the claims, then the upgrade scene when it pays.
bool PlayHubEconomy(Game& game, double timeoutSeconds, std::ostream& out);

}  // namespace app
