// A content folder that must be refused: where the check stops, and what the game says when it
// will not start on it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game.h"
#include "engine/content/content_store.h"

namespace test_support {

// Checks every scene of `root` and expects a content error in `file` at `where` whose
// expectation contains `expected`.
inline void EsperarErrorDeContenido(const std::filesystem::path& root, const std::string& file,
                                    const std::string& where, const std::string& expected) {
  eng::ContentStore store(root);
  store.LoadBuildList();
  try {
    store.CheckAll();
    ADD_FAILURE() << "checked without an error";
  } catch (const eng::ContentError& e) {
    EXPECT_EQ(e.file(), file);
    EXPECT_EQ(e.where(), where) << e.what();
    EXPECT_NE(e.expected().find(expected), std::string::npos) << e.what();
  }
}

// Boots the headless game on `root` (its store inside it) and expects the bad-content exit code
// with a message that contains `says`.
inline void EsperarArranqueRechazado(const std::filesystem::path& root, const std::string& says) {
  app::GameConfig cfg;
  cfg.contentRoot = root;
  cfg.dataDir = root / "store";
  cfg.headless = true;
  app::Game game(cfg);
  std::string error;
  EXPECT_EQ(game.Boot(error), 2);
  EXPECT_NE(error.find(says), std::string::npos) << error;
}

}  // namespace test_support
