// Small helpers shared by the store tests: a scratch folder per test, and
// restoring the current store and clock when a test has changed them.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/clock.h"
#include "platform/prefs.h"

namespace store_test {

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "trimvale-store-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    EXPECT_FALSE(path_.empty());
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Puts the process-wide store and clock back as they were when the test ends.
struct RestoreCurrent {
  ~RestoreCurrent() {
    eng::SetCurrentPrefStore(nullptr);
    eng::SetCurrentWallClock(nullptr);
  }
};

// Makes a file read-only for the test's length, also for root (who ignores permissions but
// not the immutable attribute).
struct ReadOnlyFile {
  std::filesystem::path file;
  bool ok = false;
  explicit ReadOnlyFile(std::filesystem::path f) : file(std::move(f)) {
    if (geteuid() == 0)
      ok = std::system(("chattr +i '" + file.string() + "' 2>/dev/null").c_str()) == 0;
    else
      ok = chmod(file.c_str(), std::filesystem::is_directory(file) ? 0555 : 0444) == 0;
  }
  ~ReadOnlyFile() {
    if (!ok) return;
    if (geteuid() == 0)
      (void)std::system(("chattr -i '" + file.string() + "' 2>/dev/null").c_str());
    else
      chmod(file.c_str(), std::filesystem::is_directory(file) ? 0755 : 0644);
  }
};

}  // namespace store_test
