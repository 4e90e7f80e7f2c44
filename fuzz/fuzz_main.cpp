// One libFuzzer program per reader of outside input: fuzz/targets.cmake builds this file once per
// target, with TRIMVALE_FUZZ_TARGET naming it (see app/fuzz_entries.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const app::fuzz::Target* target = [] {
    const app::fuzz::Target* t = app::fuzz::FindTarget(TRIMVALE_FUZZ_TARGET);
    if (!t) {
      std::fprintf(stderr, "no fuzz target named %s\n", TRIMVALE_FUZZ_TARGET);
      std::abort();
    }
    return t;
  }();
  target->entry(data, size);
  return 0;
}
