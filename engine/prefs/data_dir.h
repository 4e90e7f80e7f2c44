// Where the game keeps the player's files.
#pragma once

#include <filesystem>

namespace eng {

// $XDG_DATA_HOME/trimvale when that is set to an absolute path, else
// ~/.local/share/trimvale.
std::filesystem::path DefaultDataDir();

// The preference store's file in a data folder: <dir>/prefs.db.
inline std::filesystem::path PrefsFileIn(const std::filesystem::path& dataDir) {
  return dataDir / "prefs.db";
}

}  // namespace eng
