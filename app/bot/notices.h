// The built-in player's eyes for what stands in its way: a notice left on screen (the saved
// progress could not be read or written) is tapped away like a player would, and when a step
// does not happen the player can say what the screen showed.
#pragma once

#include <string>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace app::bot {

// The OK button of a notice that is on screen, or null.
eng::GameObject* ShownNoticeButton(eng::World& world);

// One line about the screen: the scene, the notice's text if one shows, and the buttons a
// finger could press.
std::string DescribeScreen(eng::World& world);

}  // namespace app::bot
