// `trimvale prefs dump|set KEY VALUE|reset`: look at or change the saved
// progress, as a player or a tester would.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// `args` are the words after "prefs" (options such as --data-dir already taken
// out); the store is <dataDir>/prefs.db.
// - dump: one JSON object of every stored key and value (ints as numbers, texts
//   as strings), on one line. A store that does not exist yet prints {}.
// - set KEY VALUE: the key must be in the game's key table, which gives its type;
//   an int key takes a whole number that fits in 32 bits.
// - reset: deletes every key.
// Returns 0 when done, 1 when the store could not be read or written, 2 for bad
// arguments (usage, an unknown key, a value of the wrong type).
int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err);
