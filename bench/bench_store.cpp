// The cost of a preference write (its own committed transaction) and a read
// (served from memory) on the SQLite store, and of a group of ten writes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/sqlite_store.h"

namespace {

struct ScratchStore {
  std::filesystem::path dir;
  eng::OpenResult opened;

  ScratchStore() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "trimvale-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    opened = eng::SqliteStore::Open(dir / "prefs.db");
  }
  ~ScratchStore() {
    opened.store.reset();
    std::filesystem::remove_all(dir);
  }
  eng::PrefStore& store() { return *opened.store; }
};

void BM_SqliteSetInt(benchmark::State& state) {
  ScratchStore scratch;
  int value = 0;
  for (auto _ : state) scratch.store().SetInt("dineroBarberShop12", ++value);
}
BENCHMARK(BM_SqliteSetInt);

void BM_SqliteGetInt(benchmark::State& state) {
  ScratchStore scratch;
  for (int i = 0; i < 47; ++i) scratch.store().SetInt("clave" + std::to_string(i), i);
  scratch.store().SetInt("dineroBarberShop12", 5);
  for (auto _ : state) benchmark::DoNotOptimize(scratch.store().GetInt("dineroBarberShop12", 0));
}
BENCHMARK(BM_SqliteGetInt);

void BM_SqliteGroupOfTenWrites(benchmark::State& state) {
  ScratchStore scratch;
  int value = 0;
  for (auto _ : state) {
    eng::PrefGroup group(scratch.store());
    for (int i = 0; i < 10; ++i)
      scratch.store().SetInt(i % 2 ? "llaves" : "cantidadDeClientes", ++value);
    group.Commit();
  }
}
BENCHMARK(BM_SqliteGroupOfTenWrites);

}  // namespace
BENCHMARK_MAIN();
