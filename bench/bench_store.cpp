// The cost of a preference write (its own committed transaction) and a read
// (served from memory) on the SQLite store, of a group of ten writes, and of a frame's write
// while another program holds the file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <sqlite3.h>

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

// A frame's write and retry while another program holds the file in the middle of a write:
// what the frame pays is the short wait for the lock, never the old second-long stall.
void BM_SqliteFrameWhileAnotherProgramHoldsTheFile(benchmark::State& state) {
  ScratchStore scratch;
  sqlite3* holder = nullptr;
  sqlite3_open((scratch.dir / "prefs.db").c_str(), &holder);
  sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  int value = 0;
  for (auto _ : state) {
    scratch.store().SetInt("dineroBarberShop12", ++value);
    scratch.store().SaveKeptBack();
  }
  sqlite3_close(holder);
}
BENCHMARK(BM_SqliteFrameWhileAnotherProgramHoldsTheFile)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
