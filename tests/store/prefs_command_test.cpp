// `trimvale prefs dump|set|reset` on a store in a scratch folder.
#include "app/prefs_command.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/prefs/sqlite_store.h"
#include "store_test_support.h"

namespace {

class PrefsCommand : public ::testing::Test {
 protected:
  store_test::ScratchDir dir;
  std::string out, err;

  int Run(std::vector<std::string> args) {
    std::ostringstream o, e;
    const int code = RunPrefsCommand(args, dir.path(), o, e);
    out = o.str();
    err = e.str();
    return code;
  }
  nlohmann::json Dump() {
    EXPECT_EQ(Run({"dump"}), 0) << err;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    return nlohmann::json::parse(out);
  }
};

TEST_F(PrefsCommand, SetTakesTheTypeFromTheKeyTableAndDumpShowsEveryKey) {
  EXPECT_EQ(Dump(), nlohmann::json::object());
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.db")) << "dump made a store";

  EXPECT_EQ(Run({"set", "llaves", "3"}), 0) << err;
  EXPECT_EQ(Run({"set", "idActual", "-1"}), 0) << err;
  EXPECT_EQ(Run({"set", "GuardarFechaDaily", "-8584292512854775808"}), 0) << err;
  EXPECT_EQ(Run({"set", "GuardarFecha7", "12"}), 0) << err;  // a text key keeps digits as text
  EXPECT_EQ(Dump(), nlohmann::json::parse(R"({"llaves": 3, "idActual": -1,
        "GuardarFechaDaily": "-8584292512854775808", "GuardarFecha7": "12"})"));

  // The game reads what the command wrote.
  eng::OpenResult game = eng::SqliteStore::Open(dir / "prefs.db");
  EXPECT_EQ(game.store->GetInt("llaves", 0), 3);
  EXPECT_EQ(game.store->GetString("GuardarFecha7", ""), "12");
}

TEST_F(PrefsCommand, ResetDeletesEveryKey) {
  ASSERT_EQ(Run({"set", "dineroBarberShop12", "500"}), 0);
  EXPECT_EQ(Run({"reset"}), 0) << err;
  EXPECT_EQ(Dump(), nlohmann::json::object());
}

TEST_F(PrefsCommand, BadArgumentsChangeNothingAndExitWith2) {
  ASSERT_EQ(Run({"set", "llaves", "1"}), 0);
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"show"},
      {"dump", "extra"},
      {"set", "llaves"},
      {"set", "Llaves", "2"},  // keys are case-sensitive
      {"set", "monedas", "2"},
      {"set", "llaves", "dos"},
      {"set", "llaves", ""},
      {"set", "llaves", "2.5"},
      {"set", "llaves", " 2"},
      {"set", "llaves", "2147483648"},
      {"reset", "now"},
  };
  for (const auto& args : bad) {
    EXPECT_EQ(Run(args), 2) << ::testing::PrintToString(args);
    EXPECT_FALSE(err.empty()) << ::testing::PrintToString(args);
  }
  EXPECT_EQ(Dump(), nlohmann::json::parse(R"({"llaves": 1})"));
}

TEST_F(PrefsCommand, AStoreThatCannotBeWrittenExitsWith1) {
  store_test::WriteFile(dir / "blocked", "a file where the data folder should be");
  std::ostringstream o, e;
  EXPECT_EQ(RunPrefsCommand({"set", "llaves", "1"}, dir / "blocked", o, e), 1);
  EXPECT_NE(e.str().find("could not be created"), std::string::npos) << e.str();
}

TEST_F(PrefsCommand, DumpSurvivesTextThatIsNotUtf8) {
  eng::SqliteStore::Open(dir / "prefs.db").store->SetString("GuardarFecha7", "\xff\xfe");
  nlohmann::json all = Dump();
  EXPECT_TRUE(all["GuardarFecha7"].is_string());
}

}  // namespace

namespace {

TEST_F(PrefsCommand, AHugeKeyOrValueIsQuotedCutShort) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"set", std::string(1 << 20, 'k'), "1"},
        std::vector<std::string>{"set", "llaves", std::string(1 << 20, '9')}}) {
    EXPECT_EQ(Run(args), 2);
    EXPECT_LT(err.size(), 400u) << err.substr(0, 400);
    EXPECT_NE(err.find("(1048576 bytes in all)"), std::string::npos) << err.substr(0, 400);
  }
}

}  // namespace
