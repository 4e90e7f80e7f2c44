// The one-file JSON store the browser build saves in: values survive a reopen, groups land
// whole or not at all, and a file that is not a store is kept aside while the game starts fresh.
#include <gtest/gtest.h>

#include "engine/prefs/json_file_store.h"
#include "tests/store/store_test_support.h"

namespace {

using store_test::ReadFile;
using store_test::ScratchDir;
using store_test::WriteFile;

TEST(JsonFileStore, WritesSurviveAReopenAndEachWriteReachesTheFlush) {
  ScratchDir dir;
  int flushes = 0;
  {
    // The "save" folder is not there beforehand, so opening has to create it. The inner block
    // closes this store before the reopen, so later values must come from the file.
    auto opened = eng::JsonFileStore::Open(dir / "save/prefs.json", [&] { ++flushes; });
    ASSERT_TRUE(opened.on_disk);
    EXPECT_TRUE(opened.notice.empty());
    opened.store->SetInt("dineroBarberShop12", 250);
    opened.store->SetString("GuardarFechaDaily", "638000000000000000");
    opened.store->SetInt("dineroBarberShop12", 300);
  }
  // Three writes outside a group give three flushes, even though the last one overwrites an
  // earlier key.
  EXPECT_EQ(flushes, 3);
  auto again = eng::JsonFileStore::Open(dir / "save/prefs.json");
  EXPECT_EQ(again.store->GetInt("dineroBarberShop12", 0), 300);
  EXPECT_EQ(again.store->GetString("GuardarFechaDaily", ""), "638000000000000000");
  // No temporary file may be left beside the store once the writes are done.
  EXPECT_FALSE(std::filesystem::exists(dir / "save/prefs.json.tmp"));
}

TEST(JsonFileStore, AGroupIsOneWriteAtItsCommitAndARollbackLeavesTheFileAsItWas) {
  ScratchDir dir;
  int flushes = 0;
  auto opened = eng::JsonFileStore::Open(dir / "prefs.json", [&] { ++flushes; });
  eng::PrefStore& s = *opened.store;
  s.SetInt("Nivelespasados", 1);
  {
    eng::PrefGroup g(s);
    s.SetInt("Nivelespasados", 2);
    s.SetInt("cantidadDeClientes", 2);
    // Still 1, from the write before the group: the two writes inside it are held back until
    // Commit, which brings the count to 2.
    EXPECT_EQ(flushes, 1);
    g.Commit();
  }
  EXPECT_EQ(flushes, 2);
  {
    // This group leaves its scope without Commit, so the 3 is discarded.
    eng::PrefGroup g(s);
    s.SetInt("Nivelespasados", 3);
  }  // rolled back
  // Opening the file a second time checks what is on disk, not what the first store holds in
  // memory.
  auto reread = eng::JsonFileStore::Open(dir / "prefs.json");
  EXPECT_EQ(reread.store->GetInt("Nivelespasados", 0), 2);
  EXPECT_EQ(reread.store->GetInt("cantidadDeClientes", 0), 2);
}

TEST(JsonFileStore, AFileThatIsNotAStoreIsKeptAsideAndTheGameStartsFresh) {
  // The cases are text that is not JSON, JSON of the wrong shape, an int entry holding text, and a
  // number too large for a 32-bit int.
  for (const char* bytes : {"not json at all", "[1, 2]", R"({"prefs": {"a": {"int": "x"}}})",
                            R"({"prefs": {"a": {"int": 99999999999}}})"}) {
    SCOPED_TRACE(bytes);
    ScratchDir dir;
    WriteFile(dir / "prefs.json", bytes);
    auto opened = eng::JsonFileStore::Open(dir / "prefs.json");
    ASSERT_TRUE(opened.on_disk);
    EXPECT_FALSE(opened.notice.empty());
    ASSERT_FALSE(opened.kept_as.empty());
    // The file set aside must match the original byte for byte, so nothing in it is lost.
    EXPECT_EQ(ReadFile(opened.kept_as), bytes);
    EXPECT_TRUE(opened.store->All().empty());
    // The fresh store has to work at the original path, and its first write must be readable by a
    // new open.
    opened.store->SetInt("nivelUpGrade12", 1);
    EXPECT_EQ(eng::JsonFileStore::Open(dir / "prefs.json").store->GetInt("nivelUpGrade12", 0), 1);
  }
}

}  // namespace
