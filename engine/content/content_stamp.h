#pragma once

#include <filesystem>
#include <string>

namespace eng {

// Checking every scene of the content at boot builds each of them once (about a tenth of a
// second on one core). Its outcome depends only on the content's bytes and on the program that
// reads them, so once a check has passed, a stamp in the player's data folder records both, and
// a later boot with the same content and the same program skips the building.

// A fingerprint of every file under `root` (names and bytes) and of this program's build.
// Empty when the program cannot tell its own build apart (then the content is always checked).
std::string ContentFingerprint(const std::filesystem::path& root);

// Whether `stampFile` records `fingerprint`. A missing, unreadable or malformed stamp is just
// "no": the content is checked again.
bool ContentStampMatches(const std::filesystem::path& stampFile, const std::string& fingerprint);

// Records a passed check. Best effort: a stamp that cannot be written only costs the next boot
// the check again.
void WriteContentStamp(const std::filesystem::path& stampFile, const std::string& fingerprint);

}  // namespace eng
