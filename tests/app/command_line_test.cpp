// The program's own command line: numbers outside their range and a window with no display to
// show it on are refused with a clear message and exit code 2.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A table of command lines run against the real binary. Each row becomes one shell command whose
// combined output lands in a scratch directory, and the test then compares the exit code and looks
// for a fragment of text in that output. A row's name serves both as directory suffix and as test
// name, so it must be unique and free of spaces and punctuation. Two rows expect exit code 0, so
// accepted runs are covered beside the refusals.
struct Case {
  const char* name;
  const char* args;
  int exitCode;
  const char* says;
};

class CommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLine, RefusesWhatItCannotRun) {
  const Case& c = GetParam();
  const auto dir = std::filesystem::temp_directory_path() / (std::string("trimvale_cli_") + c.name);
  std::filesystem::create_directories(dir);
  std::ostringstream cmd;
  // Removing the display variables makes the NoDisplay row behave the same on a desktop as on a
  // machine without a screen. The 2>&1 must follow the file redirection, or standard error would
  // miss out.txt.
  cmd << "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" << TRIMVALE_BINARY << "' " << c.args
      << " --data-dir '" << (dir / "data").string() << "' > '" << (dir / "out.txt").string() << "' 2>&1";
  const int status = std::system(cmd.str().c_str());
  ASSERT_TRUE(WIFEXITED(status));
  std::ifstream log(dir / "out.txt");
  const std::string output((std::istreambuf_iterator<char>(log)), {});
  EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << output;
  EXPECT_NE(output.find(c.says), std::string::npos) << output;
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(Case{"NegativeSeconds", "--headless --seconds -5", 2, "--seconds: must be a number from 0"},
                      Case{"NotANumber", "--headless --seconds nan", 2, "--seconds: must be a number from 0"},
                      Case{"TooManySeconds", "--headless --seconds 1e9", 2, "--seconds: must be a number from 0"},
                      Case{"NegativeAfter", "--after -1", 2, "--after: must be a number from 0 to 3600"},
                      Case{"NegativeSeed", "--headless --seed -1", 2, "--seed"},
                      Case{"NoDisplay", "", 2, "no display here"},
                      Case{"ShortHeadlessRun", "--headless --seconds 0.1", 0, "headless"},
                      Case{"LongHeadlessRunSaysHowFar", "--headless --seconds 700", 0, "headless: 70 of 700 s"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
