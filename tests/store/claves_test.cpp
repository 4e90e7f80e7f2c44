// The key table: one spelling per key, looked up exactly.
#include "state/claves.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/prefs/memory_store.h"
#include "store_test_support.h"

namespace {

TEST(Claves, EachKeyIsSpelledOnceAndFoundOnlyByItsExactText) {
  std::set<std::string> names;
  for (const Clave& clave : TodasLasClaves()) {
    // insert reports false in second when the name is already in the set, which is how a repeated
    // spelling shows up.
    EXPECT_TRUE(names.insert(clave.nombre).second) << "twice: " << clave.nombre;
    // Compares addresses: the lookup must return the table's own entry, not an equal copy.
    EXPECT_EQ(BuscarClave(clave.nombre), &clave);
  }
  // Near misses must give null: the lookup does not fold case, trim spaces or accept another
  // spelling.
  EXPECT_EQ(BuscarClave("Reompensa1"), nullptr);
  EXPECT_EQ(BuscarClave("recompensa1"), nullptr);
  EXPECT_EQ(BuscarClave("llaves "), nullptr);
  EXPECT_EQ(BuscarClave(""), nullptr);
}

TEST(Claves, TheHelpersPassTheTableDefaultAndWriteThroughPlayerPrefs) {
  store_test::RestoreCurrent restore;
  eng::MemoryStore store;
  eng::SetCurrentPrefStore(&store);
  // Nothing has been written to this store yet, so these values can only be the table's defaults.
  EXPECT_EQ(LeerInt(claves::isSoundOn), 1);
  EXPECT_EQ(LeerInt(claves::reompensa3), 400);
  EXPECT_EQ(LeerTexto(claves::GuardarFecha7), "No hay fecha Cargada");
  EXPECT_EQ(LeerTexto(claves::GuardarFechaOffline1), "1");

  Escribir(claves::isSoundOn, 0);
  Escribir(claves::GuardarFecha7, "-8584292512854775808");
  // The fallback 1 differs from the 0 written above, so a write that never reached the store would
  // show.
  EXPECT_EQ(store.GetInt("isSoundOn", 1), 0);
  EXPECT_EQ(store.GetString("GuardarFecha7", ""), "-8584292512854775808");
}

}  // namespace
