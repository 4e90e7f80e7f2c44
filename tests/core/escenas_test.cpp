// The build indices the code names stand where the scene plan says they do.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "state/escenas.h"

namespace {

// Checks the scene index constants against the plan in content/build.json. A helper parses the
// plan into a map from index to scene name, and the test looks the constants up in it. The last
// checks tie the first and last scene of each level block together through the level and scene
// counts.
std::map<int, std::string> NombresDelPlan() {
  std::ifstream in(std::string(TRIMVALE_SOURCE_DIR) + "/content/build.json");
  auto plan = nlohmann::json::parse(in);
  std::map<int, std::string> nombres;
  for (const auto& e : plan["scenes"]) nombres[e["index"].get<int>()] = e["name"].get<std::string>();
  return nombres;
}

TEST(Escenas, NamedIndicesMatchTheBuildPlan) {
  auto n = NombresDelPlan();
  // Compare the size before any lookup: operator[] on the map inserts an empty name for an absent
  // index and would raise the count.
  EXPECT_EQ(static_cast<int>(n.size()), escenas::kTotal);
  EXPECT_EQ(n[escenas::kSplash], "Splash");
  EXPECT_EQ(n[escenas::kHub], "Hub");
  EXPECT_EQ(n[escenas::kMejoraBarberia], "Barbershop upgrade");
  EXPECT_EQ(n[escenas::kPrimeraIntro], "Level 1 intro");
  EXPECT_EQ(n[escenas::kUltimaCaja], "Level 19 cashier");
  EXPECT_EQ(n[escenas::kSalaDeCofres], "Chest room");
  EXPECT_EQ(n[escenas::kPrimeraVip], "VIP level 1 intro");
  EXPECT_EQ(n[escenas::kUltimaVip], "VIP level 5 cashier");
  EXPECT_EQ(n[escenas::kUltimaIntroVip], "VIP level 5 intro");
  EXPECT_EQ(escenas::kPrimeraIntro + escenas::kNivelesNormales * escenas::kEscenasPorNivel - 1,
            escenas::kUltimaCaja);
  EXPECT_EQ(escenas::kPrimeraVip + escenas::kNivelesVip * escenas::kEscenasPorNivel - 1, escenas::kUltimaVip);
}

}  // namespace
