// What every preference store must do, run on the memory store and on the
// SQLite store alike: defaults, types, groups and the write observer.
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/memory_store.h"
#include "engine/prefs/sqlite_store.h"
#include "state/claves.h"
#include "state/momento.h"
#include "store_test_support.h"

namespace {

using eng::PrefStore;
using eng::PrefValue;
using eng::PrefWrite;

// Runs one set of typed tests against two preference stores, one in memory and one in a SQLite
// file in a scratch folder, so both must give the same answers. The fixture builds a fresh store
// through a maker type, and the tests use it through the PrefStore interface or, once it is made
// current, through the game's own key functions. The fixture can also record what the write
// observer is told, which shows when a write took effect. A last, untyped test covers playing with
// no current store.
struct MemoryMaker {
  std::unique_ptr<PrefStore> Make(const std::filesystem::path&) {
    return std::make_unique<eng::MemoryStore>();
  }
};
struct SqliteMaker {
  std::unique_ptr<PrefStore> Make(const std::filesystem::path& dir) {
    eng::OpenResult opened = eng::SqliteStore::Open(dir / "prefs.db");
    // Open can hand back a working store that is not on disk, so without this check the SQLite run
    // could pass without touching a file.
    EXPECT_TRUE(opened.on_disk) << opened.notice;
    return std::move(opened.store);
  }
};

template <class Maker>
class AnyStore : public ::testing::Test {
 protected:
  store_test::ScratchDir dir;
  // Declared after dir because it is built from dir's path; members are destroyed in reverse
  // order, so the store closes before the scratch folder goes.
  std::unique_ptr<PrefStore> store = Maker().Make(dir.path());
  std::vector<PrefWrite> seen;

  void Watch() {
    store->SetWriteObserver([this](const PrefWrite& write) { seen.push_back(write); });
  }
};

using Stores = ::testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(AnyStore, Stores);

TYPED_TEST(AnyStore, AfterDeleteAllEveryKeyReadsItsTableDefault) {
  store_test::RestoreCurrent restore;
  eng::SetCurrentPrefStore(this->store.get());
  // The two numbers differ from the defaults checked below (300 and -1), so a delete that missed
  // either key would show.
  Escribir(claves::reompensa2, 700);
  Escribir(claves::idActual, 2);
  Escribir(claves::GuardarFechaDaily, momento::MomentoAhora());

  eng::PlayerPrefs::DeleteAll();

  EXPECT_EQ(LeerInt(claves::reompensa2), 300);
  EXPECT_EQ(LeerInt(claves::idActual), -1);
  EXPECT_EQ(LeerTexto(claves::GuardarFechaDaily), "1");
  // Defaults come from the key table at read time: DeleteAll leaves no rows behind, not even rows
  // holding the default values.
  EXPECT_TRUE(this->store->All().empty());
  // The daily wait since the default is over, however long it is.
  EXPECT_GT(momento::SegundosDesde(LeerTexto(claves::GuardarFechaDaily)), 1e10);
  for (const Clave& clave : TodasLasClaves()) {
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(clave.nombre)) << clave.nombre;
  }
}

TYPED_TEST(AnyStore, AKeyHoldsOneTypeAndTheOtherTypeReadsAsTheDefault) {
  PrefStore& s = *this->store;
  s.SetInt("llaves", 2);
  EXPECT_EQ(s.GetString("llaves", "none"), "none");

  s.SetString("llaves", "dos");
  EXPECT_EQ(s.GetInt("llaves", -7), -7);
  EXPECT_EQ(s.GetString("llaves", ""), "dos");

  s.SetInt("llaves", 3);
  // The last write replaces the key whatever its type was. A store with one slot per type would
  // list two entries here.
  ASSERT_EQ(s.All().size(), 1u);
  EXPECT_EQ(s.All()[0].second, PrefValue(3));
}

TYPED_TEST(AnyStore, KeysAreCaseSensitiveAndExtremeValuesKept) {
  PrefStore& s = *this->store;
  s.SetInt("reompensa1", INT32_MIN);
  s.SetInt("Reompensa1", INT32_MAX);
  s.SetString("texto", "");
  EXPECT_EQ(s.GetInt("reompensa1", 0), INT32_MIN);
  EXPECT_EQ(s.GetInt("Reompensa1", 0), INT32_MAX);
  // An empty text is a stored value, not a missing one: the key exists, and the read below gives
  // "" rather than "def".
  EXPECT_TRUE(s.HasKey("texto"));
  EXPECT_EQ(s.GetString("texto", "def"), "");
}

TYPED_TEST(AnyStore, AGroupReadsItsOwnWritesAndRollsBackAsAWhole) {
  PrefStore& s = *this->store;
  s.SetInt("dineroBarberShop12", 100);
  s.SetInt("llaves", 1);
  {
    eng::PrefGroup group(s);
    s.SetInt("dineroBarberShop12", 250);
    s.DeleteAll();
    s.SetString("GuardarFechaDaily", "-1");
    // Inside the group, reads see its own uncommitted steps: 100 became 250, then DeleteAll
    // removed it, so the default 0 comes back.
    EXPECT_EQ(s.GetInt("dineroBarberShop12", 0), 0);
    EXPECT_FALSE(s.HasKey("llaves"));
    EXPECT_EQ(s.GetString("GuardarFechaDaily", "1"), "-1");
  }  // left without Commit()
  EXPECT_EQ(s.GetInt("dineroBarberShop12", 0), 100);
  EXPECT_EQ(s.GetInt("llaves", 0), 1);
  EXPECT_FALSE(s.HasKey("GuardarFechaDaily"));
  EXPECT_FALSE(s.InGroup());
}

TYPED_TEST(AnyStore, NestedGroupsJoinTheOuterOne) {
  PrefStore& s = *this->store;
  s.BeginGroup();
  s.SetInt("a", 1);
  {
    eng::PrefGroup inner(s);
    s.SetInt("b", 2);
    // True here means the inner group did its part, not that anything landed; the outer rollback
    // below still drops b.
    EXPECT_TRUE(inner.Commit());
  }
  EXPECT_TRUE(s.InGroup());
  s.RollbackGroup();
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_FALSE(s.HasKey("b"));

  // An inner rollback dooms the whole group: the outer commit lands nothing.
  s.BeginGroup();
  s.SetInt("a", 1);
  {
    eng::PrefGroup inner(s);
    s.SetInt("b", 2);
  }
  // Still inside the doomed outer group, so this later write is lost along with a and b.
  s.SetInt("c", 3);
  EXPECT_FALSE(s.CommitGroup());
  EXPECT_TRUE(s.All().empty());

  // And afterwards groups work normally again.
  eng::PrefGroup group(s);
  s.SetInt("d", 4);
  EXPECT_TRUE(group.Commit());
  EXPECT_EQ(s.GetInt("d", 0), 4);
}

TYPED_TEST(AnyStore, TheObserverSeesEachWriteOnceItTakesEffect) {
  this->Watch();
  PrefStore& s = *this->store;
  s.SetInt("llaves", 1);
  s.SetString("GuardarFecha7", "-5");
  s.DeleteAll();
  // DeleteAll is told as one write with deleted_all set, not as one per key, so three calls give
  // three records.
  ASSERT_EQ(this->seen.size(), 3u);
  EXPECT_EQ(this->seen[0].key, "llaves");
  EXPECT_EQ(this->seen[0].value, PrefValue(1));
  EXPECT_EQ(this->seen[1].value, PrefValue(std::string("-5")));
  EXPECT_TRUE(this->seen[2].deleted_all);
  EXPECT_FALSE(this->seen[1].deleted_all);

  this->seen.clear();
  s.BeginGroup();
  s.SetInt("a", 1);
  s.SetInt("b", 2);
  EXPECT_TRUE(this->seen.empty()) << "told before the group committed";
  s.CommitGroup();
  ASSERT_EQ(this->seen.size(), 2u);
  EXPECT_EQ(this->seen[0].key, "a");
  EXPECT_EQ(this->seen[1].key, "b");

  this->seen.clear();
  {
    eng::PrefGroup dropped(s);
    s.SetInt("c", 3);
  }
  EXPECT_TRUE(this->seen.empty());
}

TEST(PlayerPrefs, WithoutAStoreTheGameStillReadsAndWrites) {
  store_test::RestoreCurrent restore;
  eng::SetCurrentPrefStore(nullptr);
  eng::PlayerPrefs::SetInt("llaves", 2);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("llaves", 0), 2);
  eng::PlayerPrefs::DeleteAll();
  EXPECT_EQ(eng::PlayerPrefs::GetInt("llaves", 0), 0);

  eng::MemoryStore own;
  eng::SetCurrentPrefStore(&own);
  eng::PlayerPrefs::SetString("GuardarFecha7", "x");
  // Read from the store object itself, which shows that PlayerPrefs wrote to the installed store
  // and not to the one it used before.
  EXPECT_EQ(own.GetString("GuardarFecha7", ""), "x");
  EXPECT_EQ(eng::CurrentPrefStore(), &own);
}

}  // namespace
