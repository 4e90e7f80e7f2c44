// A content checked once is not built scene by scene at every boot, and any change to it is
// checked again before the game starts on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game.h"
#include "engine/content/content_stamp.h"
#include "engine/content/content_store.h"
#include "tests/support/copia_contenido.h"

namespace {

// Boots the game on a private copy of the content and follows the stamp file that a passed check
// leaves in the data folder. Content, Data and Stamp all hang off base_, so removing that folder
// clears the content and the record together. The tests compare the stamp with a fingerprint of
// the content tree, before and after a boot, a change to a file or a damaged stamp.
class ContentStampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::RegisterAllComponents();
    base_ = test_support::CarpetaDelTest("trimvale-stamp-");
    // Clears what an interrupted run left behind, since an old stamp would change what the first
    // boot does.
    std::filesystem::remove_all(base_);
    test_support::CopiarContenido(Content());
  }
  void TearDown() override { std::filesystem::remove_all(base_); }

  std::filesystem::path Content() const { return base_ / "content"; }
  std::filesystem::path Data() const { return base_ / "data"; }
  std::filesystem::path Stamp() const { return Data() / "content-checked"; }

  // Makes a new Game each time, so two calls in one test act as two starts on the same folders.
  // Frames run only after a return of 0; otherwise the code is returned and error tells why.
  int Boot(std::string& error) {
    app::GameConfig cfg;
    cfg.contentRoot = Content();
    cfg.dataDir = Data();
    cfg.headless = true;
    app::Game game(cfg);
    const int rc = game.Boot(error);
    if (rc == 0) {
      game.Start();
      game.Stepper().Frames(5);
    }
    return rc;
  }
  static std::string Read(const std::filesystem::path& p) {
    // Binary mode keeps the bytes exact, which the fingerprint test needs when it writes them
    // back.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path base_;
};

TEST_F(ContentStampTest, APassedCheckIsRecordedAndTheNextBootPlaysWithoutIt) {
  const std::string fingerprint = eng::ContentFingerprint(Content());
  ASSERT_FALSE(fingerprint.empty()) << "this build cannot tell itself apart";
  std::string error;
  ASSERT_EQ(Boot(error), 0) << error;
  EXPECT_TRUE(eng::ContentStampMatches(Stamp(), fingerprint));
  // This boot finds a matching stamp on disk and must leave it matching.
  ASSERT_EQ(Boot(error), 0) << error;
  EXPECT_TRUE(eng::ContentStampMatches(Stamp(), fingerprint));
}

TEST_F(ContentStampTest, ContentChangedAfterAPassedCheckIsCheckedAgainAndRefused) {
  std::string error;
  // The first boot has to pass, so that a stamp for the unchanged content exists before the
  // template is broken.
  ASSERT_EQ(Boot(error), 0) << error;
  // A template no scene copies is only built by the full check: the scene the game starts
  // on would never notice it.
  const auto templ = Content() / "templates" / "Boot" / "Compartidos.json";
  ASSERT_TRUE(std::filesystem::exists(templ));
  std::ofstream(templ, std::ios::trunc) << R"({"name": "Compartidos", "components": [{"type": "NoSuchThing"}]})";
  EXPECT_EQ(Boot(error), 2);
  EXPECT_NE(error.find("Broken content"), std::string::npos) << error;
  EXPECT_NE(error.find("NoSuchThing"), std::string::npos) << error;
}

TEST_F(ContentStampTest, AStampThatDoesNotMatchMeansACheck) {
  const std::string fingerprint = eng::ContentFingerprint(Content());
  struct Case {
    const char* label;
    std::string stamp;
  };
  const Case cases[] = {
      {"empty", ""},
      {"garbage", "\x01\x02 not a stamp"},
      {"another content", "trimvale content checked 00000000000000000000000000000000\n"},
      {"cut short", "trimvale content checked " + fingerprint.substr(0, 10)},
  };
  // Each successful boot renews the stamp, so every case overwrites it again before booting.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Before the first case no boot has made the data folder.
    std::filesystem::create_directories(Data());
    std::ofstream(Stamp(), std::ios::binary | std::ios::trunc) << c.stamp;
    EXPECT_FALSE(eng::ContentStampMatches(Stamp(), fingerprint));
    std::string error;
    ASSERT_EQ(Boot(error), 0) << error;
    EXPECT_TRUE(eng::ContentStampMatches(Stamp(), fingerprint)) << Read(Stamp());
  }
}

TEST_F(ContentStampTest, FingerprintFollowsNamesAndBytes) {
  const std::string before = eng::ContentFingerprint(Content());
  EXPECT_EQ(eng::ContentFingerprint(Content()), before);
  const auto file = Content() / "data" / "levels.json";
  const std::string bytes = Read(file);
  // One trailing space leaves the JSON's meaning alone but changes its bytes, and that must be
  // enough.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes << " ";
  EXPECT_NE(eng::ContentFingerprint(Content()), before);
  // The same bytes written anew give the old fingerprint, so the time of writing plays no part.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_EQ(eng::ContentFingerprint(Content()), before);
  // Here the bytes stay and just the name changes.
  std::filesystem::rename(file, Content() / "data" / "levels2.json");
  EXPECT_NE(eng::ContentFingerprint(Content()), before);
}

}  // namespace
