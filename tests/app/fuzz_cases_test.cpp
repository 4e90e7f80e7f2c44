// Every input that once crashed a reader of outside input, kept under tests/fuzz_cases/<target>/
// and run through the same entry the fuzzers use: each must now end cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/fuzz_entries.h"

namespace app::fuzz {
void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }
}  // namespace app::fuzz

namespace {

namespace fs = std::filesystem;

class KeptFuzzCases : public ::testing::TestWithParam<app::fuzz::Target> {};

TEST_P(KeptFuzzCases, EndCleanly) {
  const fs::path dir = fs::path(TRIMVALE_SOURCE_DIR) / "tests" / "fuzz_cases" / GetParam().name;
  if (!fs::exists(dir)) GTEST_SKIP() << "no kept cases for " << GetParam().name;
  int cases = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string input = bytes.str();
    GetParam().entry(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    ++cases;
  }
  EXPECT_GT(cases, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, KeptFuzzCases, ::testing::ValuesIn(app::fuzz::Targets()),
                         [](const ::testing::TestParamInfo<app::fuzz::Target>& p) { return std::string(p.param.name); });

}  // namespace
