// The first level's grooming scene as shipped: a few hundred separate hairs on the customer's
// head, the barbershop around him, the clipper as the only step; and the built-in player, which
// finishes the stage through the pointer alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/bot/grooming_bot.h"
#include "app/game.h"
#include "grooming/afeitar_maquina.h"
#include "grooming/cambiar_de_herramienta.h"
#include "grooming/maquina_afeitadora.h"
#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/scenes.h"
#include "platform/shared_instance.h"
#include "services/ads_manager.h"
#include "state/capas.h"

namespace {

// Boots the whole game on a fixed clock and a throwaway data directory, so saved preferences can't
// leak between tests.
class EscenaAseo : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/trimvale-grooming-XXXXXX";
    // `mkdtemp` writes the unique name into the array, which therefore has to be writable; the
    // path member keeps its own copy.
    dir = mkdtemp(tmpl);
    eng::SharedInstance<AdsManager>::Reset();
  }
  void TearDown() override {
    // The game goes first, so nothing is still using the directory when it is removed.
    game.reset();
    std::filesystem::remove_all(dir);
  }
  // The preferences are written after `Boot` and before the scene starts, because the scene picks
  // tutorial or clipper, and the clipper's model, from them. One frame then lets the start code
  // run. A failed boot leaves only this helper, not the calling test.
  void Arrancar(int tutochek, int modelo = 0) {
    app::GameConfig cfg;
    cfg.dataDir = dir;
    cfg.startScene = 4;
    cfg.clock = &clock;
    game = std::make_unique<app::Game>(cfg);
    std::string error;
    ASSERT_EQ(game->Boot(error), 0) << error;
    eng::PlayerPrefs::SetInt("tutochek", tutochek);
    eng::PlayerPrefs::SetInt("herramientasEquipada", modelo);
    game->CreateSharedObjects();
    game->Start();
    game->Frame(eng::kFixedStep);
  }
  eng::GameObject* Find(const char* name, bool inactive = false) { return game->world().Find(name, inactive); }

  std::filesystem::path dir;
  eng::FixedWallClock clock;
  std::unique_ptr<app::Game> game;
};

TEST_F(EscenaAseo, TheHeadCarriesThreeHundredSeparateHairsOnLayerEight) {
  Arrancar(1);
  eng::GameObject* cabello = Find("Cabello");
  ASSERT_NE(cabello, nullptr);
  ASSERT_EQ(cabello->transform()->childCount(), 300);
  for (eng::Transform* t : cabello->transform()->children()) {
    EXPECT_EQ(t->gameObject()->layer, capas::kPelo);
    auto* c = t->gameObject()->GetComponent<eng::Collider>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isTrigger);
  }
  auto* maquina = Find("Maquina")->GetComponent<AfeitarMaquina>();
  // The clipper's goal is 80 % of the hairs: 300 gives 240.
  EXPECT_EQ(maquina->_pelosTotales, 300);
  EXPECT_EQ(maquina->_cantidadDePelosObjetivo, 240);
}

TEST_F(EscenaAseo, TheBarbershopIsBuiltAroundTheCustomer) {
  Arrancar(1);
  eng::GameObject* barberia = Find("BarberiaModular");
  ASSERT_NE(barberia, nullptr);
  const eng::Vec3 p = barberia->transform()->position();
  EXPECT_NEAR(p.x, 2.887f, 1e-5f);
  EXPECT_NEAR(p.y, 0.718f, 1e-5f);
  EXPECT_NEAR(p.z, 0.691f, 1e-5f);
}

// With model 3 equipped, exactly the fourth of the nine models may be active, since the index
// counts from 0.
TEST_F(EscenaAseo, ASeenTutorialStartsWithTheEquippedClipperInHand) {
  Arrancar(1, 3);
  eng::GameObject* maquina = Find("Maquina");
  ASSERT_NE(maquina, nullptr);
  EXPECT_TRUE(maquina->activeInHierarchy());
  EXPECT_EQ(Find("TutorialUno"), nullptr);
  EXPECT_EQ(Find("Tutorial2"), nullptr);
  auto* modelos = maquina->GetComponent<MaquinaAfeitadora>();
  ASSERT_EQ(modelos->modelos.size(), 9u);
  for (size_t i = 0; i < modelos->modelos.size(); ++i)
    EXPECT_EQ(modelos->modelos[i]->activeSelf(), i == 3) << "model " << i;
  // The clipper rests in front of the camera, which frames the head.
  eng::Camera* cam = eng::Camera::main();
  ASSERT_NE(cam, nullptr);
  // One holder object sits between the clipper and the camera, hence the two steps up.
  EXPECT_EQ(maquina->transform()->parent()->parent(), cam->transform());
}

TEST_F(EscenaAseo, AFirstVisitShowsTheTutorialAndHoldsTheClipperBack) {
  Arrancar(0);
  EXPECT_NE(Find("TutorialUno"), nullptr);
  // The clipper exists but is inactive, so it can only be found by including inactive objects.
  EXPECT_FALSE(Find("Maquina", true)->activeInHierarchy());
}

// Starts as a first visit, so the player has to get past the tutorial as well; the saved
// `tutochek` of 1 shows that it did.
TEST_F(EscenaAseo, TheBuiltInPlayerFinishesTheStageThroughThePointer) {
  Arrancar(0);
  int terminadas = 0;
  const auto id = CambiarDeHerramienta::UltimaTareaTerminada.Add([&] { ++terminadas; });
  std::ostringstream out;
  const bool ok = app::PlayGroomingStage(*game, 120, out);
  // The listener refers to a local counter and the event is static, so it is removed before the
  // assertion that could leave the test early.
  CambiarDeHerramienta::UltimaTareaTerminada.Remove(id);
  ASSERT_TRUE(ok) << "time " << game->world().time();
  EXPECT_EQ(terminadas, 1);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("tutochek", 0), 1);
  EXPECT_FALSE(Find("Maquina", true)->activeInHierarchy());
  EXPECT_EQ(eng::Scenes::ActiveIndex(), 4);  // still here: the photo comes next
  // The photo button is up.
  eng::GameObject* boton = Find("BotonFoto");
  ASSERT_NE(boton, nullptr);
}

}  // namespace
