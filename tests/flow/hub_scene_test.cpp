// The hub as the player meets it: its start button, pressed through the pointer, opens the
// level the saved progress calls for (the scene files of the game, run by the scenario runner).
#include <gtest/gtest.h>

#include <sstream>

#include "app/scenario.h"

namespace {

using nlohmann::json;

std::vector<json> PulsarEmpezar(const std::string& prefs, std::string& err, int& rc) {
  const json scenario = json::parse(R"({"start_scene": 1, "prefs": )" + prefs + R"(,
      "steps": [{"wait": 0.2}, {"press": "BotonEmpezar"}, {"wait": 0.1}]})");
  std::ostringstream out, e;
  rc = app::RunScenario(scenario, "hub.json", {}, out, e);
  err = e.str();
  std::vector<json> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

std::vector<int> Scenes(const std::vector<json>& lines) {
  std::vector<int> out;
  for (auto& l : lines)
    if (l["kind"] == "scene") out.push_back(l["index"].get<int>());
  return out;
}

TEST(HubScene, TheStartButtonOpensTheNextLevel) {
  struct Caso {
    const char* prefs;
    int cargada;
  };
  for (const Caso& c : {Caso{"{}", 3}, Caso{R"({"ultimoNivelJugado": 5, "Nivelespasados": 1})", 6},
                        Caso{R"({"ultimoNivelJugado": 17, "Nivelespasados": 4, "nivelVIP": 64})", 67}}) {
    SCOPED_TRACE(c.prefs);
    std::string err;
    int rc = 0;
    const auto lines = PulsarEmpezar(c.prefs, err, rc);
    ASSERT_EQ(rc, 0) << err;
    EXPECT_EQ(Scenes(lines), (std::vector<int>{1, c.cargada}));
  }
}

}  // namespace
