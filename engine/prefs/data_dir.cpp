/*
 * Works out the data folder's path from the environment and the user database, without creating
 * it.
 */
#include "engine/prefs/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace eng {
namespace {

// An empty HOME counts as unset; the password entry comes next, then the temporary directory.
std::filesystem::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return std::filesystem::temp_directory_path();
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  // Relative values are to be ignored, as if unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return std::filesystem::path(xdg) / "trimvale";
  }
  return HomeDir() / ".local" / "share" / "trimvale";
}

}  // namespace eng
