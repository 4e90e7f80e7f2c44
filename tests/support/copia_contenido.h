// A copy of the game's content that a test may rewrite, in a folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/content_store.h"

namespace test_support {

// A temporary folder named after the running test, so cases never share one.
inline std::filesystem::path CarpetaDelTest(const std::string& prefijo) {
  return std::filesystem::temp_directory_path() /
         (prefijo + ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// A fresh copy of the game's content at `destino` (whatever stood there goes first).
inline void CopiarContenido(const std::filesystem::path& destino) {
  std::filesystem::remove_all(destino);
  if (destino.has_parent_path()) std::filesystem::create_directories(destino.parent_path());
  std::filesystem::copy(eng::ContentStore::DefaultRoot(), destino, std::filesystem::copy_options::recursive);
}

}  // namespace test_support
