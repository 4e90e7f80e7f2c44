// `trimvale prefs dump|set KEY VALUE|reset`: look at or change the saved
// progress, as a player or a tester would.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

// How `reset` makes sure the player means it.
struct PrefsConfirm {
  bool needed = false;        // the folder is the player's own save (no --data-dir)
  bool yes = false;           // --yes: no question asked
  bool terminal = false;      // standard input is a terminal: the question may be asked
  std::istream* in = nullptr;  // where the answer is read
};

// `args` are the words after "prefs" (options such as --data-dir already taken
// out); the store is <dataDir>/prefs.db.
// - dump: one JSON object of every stored key and value (ints as numbers, texts
//   as strings), on one line. A store that does not exist yet prints {}. It only
//   reads: a file it cannot read is reported (exit 1) and left exactly as it is,
//   and nothing is created; a read-only file or folder is read as it stands.
// - set KEY VALUE: the key must be in the game's key table, which gives its type;
//   an int key takes a whole number that fits in 32 bits.
// - reset: deletes every key. On the player's own save it asks first (a "yes" typed
//   on a terminal, or --yes); with neither it refuses with exit 2.
// Returns 0 when done, 1 when the store could not be read or written, 2 for bad
// arguments (usage, an unknown key, a value of the wrong type).
int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err, const PrefsConfirm& confirm = {});
