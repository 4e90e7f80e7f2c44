// What the fuzzers feed hostile bytes to, one entry per reader of outside input. Each entry
// must return for any bytes at all: a bad file is a clean error inside (a ContentError, a
// scenario message, a store moved aside), never a crash, a hang or undefined behaviour. The
// libFuzzer programs in fuzz/ call these, and the tests run every kept crash through them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace app::fuzz {

using Entry = void (*)(const uint8_t* data, size_t size);

struct Target {
  const char* name;  // also the folder of its kept cases under tests/fuzz_cases/
  Entry entry;
};

// scene, template, level_table, build_plan, scenario, moment, store, look_table.
const std::vector<Target>& Targets();
const Target* FindTarget(const std::string& name);

}  // namespace app::fuzz
