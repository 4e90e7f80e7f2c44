// Analytics lines, local notifications, the review prompt, links and haptics.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/modules.h"
#include "engine/services/services.h"
#include "engine/world.h"
#include "platform/analytics.h"
#include "platform/notifications.h"
#include "platform/system.h"

namespace fs = std::filesystem;

namespace {

// Gives a test its own temporary folder and removes it with all its contents when the object goes
// out of scope.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "trimvale-services-XXXXXX").string();
    // mkdtemp writes the real name over the six X's in the buffer it is given, so the pattern has
    // to be a writable string and already holds the final path on success. On failure the path
    // stays empty.
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~Scratch() {
    // The error_code form reports a failed removal instead of throwing, since an exception leaving
    // a destructor would end the test program.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Parses each line on its own, so a blank or half-written line throws and fails the test. A file
// that cannot be opened gives an empty vector, which the size checks then catch.
std::vector<nlohmann::ordered_json> ReadLines(const fs::path& file) {
  std::vector<nlohmann::ordered_json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
  return out;
}

// Collects in traced, in order, the records the services emit. The tracer captures this, so
// TearDown clears it before the fixture dies; the empty configuration keeps one test's data folder
// and launch data from reaching the next.
class PlatformServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SetServiceTracer([this](const nlohmann::ordered_json& j) { traced.push_back(j); });
  }
  void TearDown() override {
    eng::SetServiceTracer(nullptr);
    eng::ConfigureServices({});
  }
  std::vector<nlohmann::ordered_json> traced;
};

TEST_F(PlatformServicesTest, AnalyticsEventsAreTracedAndAppendedAsJsonLinesInTheDataFolder) {
  Scratch dir;
  eng::ConfigureServices({dir.path() / "datos", ""});  // the folder does not exist yet
  eng::Analytics::Initialize();
  eng::Analytics::ProgressionEvent(eng::ProgressionStatus::Start, "Level 1", "", -1);
  eng::Analytics::ProgressionEvent(eng::ProgressionStatus::Complete, "Level 1", "Barber", -1);
  eng::Analytics::DesignEvent("menu tools", "open");
  eng::Analytics::DesignEvent("InstagramButton");
  eng::Analytics::SecondServiceDesignEvent("Notifications:Open");

  const auto lines = ReadLines(dir.path() / "datos" / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 6u);
  // The file and the tracer must agree record for record and in the same order, so later checks on
  // lines hold for both.
  EXPECT_EQ(lines, traced);
  EXPECT_EQ(lines[0]["event"], "initialize");
  // ordered_json keeps keys in insertion order, so comparing the dumped text also pins the order
  // in which the keys are written.
  EXPECT_EQ(lines[2].dump(), (nlohmann::ordered_json{{"kind", "analytics"}, {"service", "main"}, {"event", "progression"},
                                      {"status", "Complete"}, {"level", "Level 1"}, {"subLevel", "Barber"},
                                      {"score", -1}}).dump());
  EXPECT_EQ(lines[3]["value"], "open");
  EXPECT_FALSE(lines[4].contains("value")) << "an empty value is no value";
  EXPECT_EQ(lines[5]["service"], "second");
  EXPECT_EQ(lines[5]["name"], "Notifications:Open");

  // A later run appends.
  eng::Analytics::DesignEvent("menu daily", "closed");
  // Six lines were there already, so seven proves that the new event was added after them and did
  // not truncate the file.
  EXPECT_EQ(ReadLines(dir.path() / "datos" / "analytics.jsonl").size(), 7u);
}

// The analytics file is kept to a megabyte: the older lines move to analytics.jsonl.1 (one
// older file is kept), and the newest line is always in analytics.jsonl.
TEST_F(PlatformServicesTest, TheAnalyticsFileIsCappedAndTheOlderLinesKeptOnce) {
  Scratch dir;
  eng::ConfigureServices({dir.path(), ""});
  // With 1000 bytes of value in each record, 2500 records exceed 2.5 million bytes. That passes
  // the 1,048,576 byte limit at least twice, so the second move has to replace the older file and
  // not create a third.
  const std::string value(1000, 'v');
  for (int i = 0; i < 2500; ++i) eng::Analytics::DesignEvent("evento" + std::to_string(i), value);
  const auto file = dir.path() / "analytics.jsonl";
  const auto older = dir.path() / "analytics.jsonl.1";
  EXPECT_LE(std::filesystem::file_size(file), 1u << 20);
  EXPECT_LE(std::filesystem::file_size(older), 1u << 20);
  // 1000 << 10 is 1,024,000 bytes, only 24,576 below the cap: the older file must have been nearly
  // full when it was moved, not cut early.
  EXPECT_GT(std::filesystem::file_size(older), 1000u << 10);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "analytics.jsonl.2"));
  const auto lines = ReadLines(file);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["name"], "evento2499");
  const auto olderLines = ReadLines(older);
  ASSERT_FALSE(olderLines.empty());
  // substr(6) drops the six letters of "evento", so "evento1234" gives 1234. The first number in
  // the current file must directly follow the last one in the older file.
  EXPECT_EQ(std::stoi(lines.front()["name"].get<std::string>().substr(6)),
            std::stoi(olderLines.back()["name"].get<std::string>().substr(6)) + 1)
      << "no line is lost between the two files";
}

TEST_F(PlatformServicesTest, InitialisingNotificationsCancelsThePendingOnes) {
  eng::World w;
  eng::InstallEngineModules(w);
  eng::LocalNotification n{"Trimvale", "Your Trimvale has generated offline revenue! Grab it now!",
                           "icon_0", "icon_1", std::chrono::hours(6), "Notif"};
  eng::Notifications::Schedule(n);
  ASSERT_EQ(eng::Notifications::Pending().size(), 1u);
  // Six hours become 6 x 3600 = 21600 seconds in the record.
  EXPECT_EQ(traced.back()["delaySeconds"], 21600);
  EXPECT_EQ(traced.back()["largeIcon"], "icon_1");
  EXPECT_EQ(traced.back()["data"], "Notif");
  eng::Notifications::Initialize();
  EXPECT_TRUE(eng::Notifications::Pending().empty());
  // The record of the initialisation carries how many pending notifications it dropped, here the
  // single one scheduled above.
  EXPECT_EQ(traced.back()["cancelled"], 1);
}

TEST_F(PlatformServicesTest, TheLaunchNotificationDataComesFromTheProgram) {
  // Expecting nothing here depends on no earlier test leaving launch data behind, which TearDown
  // sees to.
  EXPECT_EQ(eng::Notifications::OpenedFromData(), "");
  eng::ConfigureServices({{}, "Notif"});
  EXPECT_EQ(eng::Notifications::OpenedFromData(), "Notif");
  EXPECT_EQ(eng::Notifications::OpenedFromData(), "Notif") << "it stays for the whole run";
}

TEST_F(PlatformServicesTest, HapticsAreCountedAndTheReviewPromptIsTraced) {
  eng::World w;
  eng::InstallEngineModules(w);
  eng::Haptics::LightPulse();
  eng::Haptics::LightPulse();
  // An exact 2 holds only if the count stood at zero before these two pulses.
  EXPECT_EQ(eng::Haptics::PulseCount(), 2);
  eng::System::RequestStoreReview();
  EXPECT_EQ(traced.back()["kind"], "review");
}

TEST_F(PlatformServicesTest, HeadlessLinksAreOnlyTraced) {
  Scratch dir;
  // A stand-in opener that would leave a mark if it were started.
  const fs::path opener = dir.path() / "xdg-open";
  std::ofstream(opener) << "#!/bin/sh\ntouch \"" << (dir.path() / "opened").string() << "\"\n";
  fs::permissions(opener, fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The scratch folder goes first so that a search for xdg-open finds the script before an
  // installed one; the old entries stay so that the script can still find touch.
  setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);
  eng::World w;
  eng::InstallEngineModules(w);  // headless
  eng::System::OpenURL("http://example.org");
  // An opener would run as a separate process. Without this pause the check for its mark could
  // pass merely because it had not got that far.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // PATH belongs to the whole process, so it is put back before the checks.
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_FALSE(fs::exists(dir.path() / "opened"));
  EXPECT_EQ(traced.back(), (nlohmann::ordered_json{{"kind", "link"}, {"url", "http://example.org"}}));
}

TEST_F(PlatformServicesTest, AWindowLinkReachesTheOpenerAsOneArgumentNeverThroughAShell) {
  Scratch dir;
  const fs::path opener = dir.path() / "xdg-open";
  const fs::path seen = dir.path() / "args";
  // The script records its argument count and first argument under a temporary name and then
  // renames the file. The rename makes the result appear complete, so the waiting loop cannot read
  // it half written.
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << seen.string() << ".tmp\"\nmv \""
                        << seen.string() << ".tmp\" \"" << seen.string() << "\"\n";
  fs::permissions(opener, fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);
  eng::World w;
  eng::ModuleOptions o;
  // Headless links are only traced, so the opener is started only with this switched off.
  o.headless = false;
  eng::InstallEngineModules(w, o);
  // A shell would split this at the space, strip the quotes, and run the parts in $( ) and
  // backticks. One argument, identical text and no "pwned" file together show that none of that
  // happened.
  const std::string link = "http://example.org/a b?x='1'&y=$(touch pwned);`id`";
  eng::System::OpenURL(link);
  setenv("PATH", oldPath.c_str(), 1);
  // The opener runs on its own; wait for its mark.
  for (int i = 0; i < 500 && !fs::exists(seen); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The wait lasts at most 500 x 10 ms, five seconds. If the file never came, both strings stay
  // empty and the comparisons below fail.
  std::ifstream in(seen);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, link);
  EXPECT_FALSE(fs::exists("pwned"));
  w.Step(eng::kFixedStep);  // reaps the opener
}

}  // namespace
