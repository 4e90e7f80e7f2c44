// The loader meets broken files every way a hand edit can break them: it must fail with a
// ContentError (or load), never crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/game.h"
#include "engine/content/content_store.h"
#include "engine/world.h"
#include "tests/support/copia_contenido.h"

namespace {

// Damages text with one to four random erasures, insertions or replacements and hands the result
// to the content loader. One test builds mutated scenes in a fresh world, the other puts a mutated
// table, plan or template in place and runs the full check. Both work on a temporary copy of the
// content and use constant seeds. Any exception other than ContentError leaves the loop and fails
// the test.
TEST(ContentFuzzTest, MutatedScenesFailCleanly) {
  app::RegisterAllComponents();
  const auto root = std::filesystem::temp_directory_path() / "trimvale-content-fuzz";
  test_support::CopiarContenido(root);
  std::vector<std::string> sources;
  for (auto& e : std::filesystem::directory_iterator(root / "scenes")) {
    std::ifstream in(e.path());
    sources.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // An empty list would make the modulo that picks a source divide by zero.
  ASSERT_FALSE(sources.empty());
  std::mt19937 rng(1234);
  const std::string alphabet = "{}[]\",:0123456789.-aeXtrue null";
  int loaded = 0, refused = 0;
  for (int round = 0; round < 300; ++round) {
    std::string text = sources[rng() % sources.size()];
    // One to four edits; an erase can empty the text, so the loop tests for that before taking a
    // position modulo its size.
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const size_t at = rng() % text.size();
      switch (rng() % 3) {
        case 0: text.erase(at, 1 + rng() % 8); break;
        case 1: text.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
        default: text[at] = alphabet[rng() % alphabet.size()]; break;
      }
    }
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // the store reads it.
    std::ofstream(root / "scenes/fuzz.json") << text;
    eng::ContentStore store(root);
    eng::World w;
    store.Attach(w);
    try {
      store.BuildSceneFile(w, "scenes/fuzz.json", /*activate=*/false);
      ++loaded;
    } catch (const eng::ContentError&) {
      ++refused;
      // A refusal must also undo the objects built before the bad spot was reached.
      EXPECT_EQ(w.objectCount(), 0u);
    }
  }
  EXPECT_EQ(loaded + refused, 300);
  std::filesystem::remove_all(root);
}


// The start-up check meets broken level tables, build plans and templates the same way: a
// ContentError or a pass, never a crash.
TEST(ContentFuzzTest, MutatedTablesPlansAndTemplatesFailTheStartCheckCleanly) {
  app::RegisterAllComponents();
  const auto real = eng::ContentStore::DefaultRoot();
  const auto root = std::filesystem::temp_directory_path() / "trimvale-content-fuzz-tables";
  test_support::CopiarContenido(root);
  const std::string files[] = {"data/levels.json", "build.json", "templates/Cashier/BilleteVuelto.json"};
  // Reads from the real root, not the copy, so each round starts from undamaged text.
  auto leer = [&](const std::string& f) {
    std::ifstream in(real / f);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  std::mt19937 rng(4321);
  const std::string alphabet = "{}[]\",:0123456789.-aeX$.true null/";
  int passed = 0, refused = 0;
  for (int round = 0; round < 150; ++round) {
    // Takes the files in turn, 50 rounds each.
    const std::string& file = files[round % 3];
    std::string text = leer(file);
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const size_t at = rng() % text.size();
      switch (rng() % 3) {
        case 0: text.erase(at, 1 + rng() % 6); break;
        case 1: text.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
        default: text[at] = alphabet[rng() % alphabet.size()]; break;
      }
    }
    std::ofstream(root / file) << text;
    eng::ContentStore store(root);
    try {
      store.LoadBuildList();
      store.CheckAll();
      ++passed;
    } catch (const eng::ContentError&) {
      ++refused;
    }
    // Puts the good text back, or the next round's refusal could come from this round's damage.
    std::ofstream(root / file) << leer(file);
  }
  EXPECT_EQ(passed + refused, 150);
  // Shows that some mutations do reach the check.
  EXPECT_GT(refused, 0);
  std::filesystem::remove_all(root);
}

}  // namespace
