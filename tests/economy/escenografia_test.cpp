// The barbershop's scenery follows its level: the placement when a scene starts, the one
// change a purchase animates after the camera has turned to it, and the barbers it hires.
#include <gtest/gtest.h>

#include "economy/escenografia.h"
#include "economy/nivel_barberia.h"
#include "economia_test_support.h"
#include "platform/scenes.h"
#include "state/escenas.h"

namespace {

using economia_test::Escena;

// The upgrade scene with a chosen level and number of barbers already in the store. The money is
// far above the cost of all the levels, so a purchase is not held back by its price.
struct Tienda : Escena {
  Tienda(int nivel, int barberos = 0)
      : Escena(escenas::kMejoraBarberia,
               {{"nivelUpGrade12", nivel}, {"barberosGenerados12", barberos}, {"dineroBarberShop12", 1000000}}) {
    // One frame lets the scene's components place the scenery before a test reads it.
    Frame();
  }
  // Paths are relative to the "Barberia" object, and a wrong one is reported with its text.
  eng::GameObject* En(const std::string& ruta) {
    eng::Transform* t = Objeto("Barberia")->transform()->Find(ruta);
    EXPECT_NE(t, nullptr) << ruta;
    return t ? t->gameObject() : nullptr;
  }
  float Escala(const std::string& ruta) { return En(ruta)->transform()->localScale().x; }
  // Reads the object's own flag, whatever the state of its parents.
  bool Activa(const std::string& ruta) { return En(ruta)->activeSelf(); }
  eng::Vec3 Pos(const std::string& ruta) { return En(ruta)->transform()->localPosition(); }
  // Calls the level-up directly instead of pressing the button, then runs a frame so that its
  // effects begin.
  void Comprar() {
    Primero<NivelBarberia>()->SubirNivel();
    Frame();
  }
  CamarasLeveo* camaras() { return Primero<CamarasLeveo>(); }
};

// Level 9 falls in the middle of stage 2, so one scene shows finished, half-finished and untouched
// stages together. A chair or poster still to come stands at scale 0.01, while mirrors and pairs
// are switched off.
TEST(Escenografia, AtLevelNineStageOneIsCompleteStageTwoReachesTheFirstPairStageThreeWaits) {
  Tienda t(9);
  // Stage 1.
  EXPECT_FLOAT_EQ(t.Escala("Etapa1/Silla"), 1);
  EXPECT_TRUE(t.Activa("Etapa1/Espejo"));
  EXPECT_FLOAT_EQ(t.Escala("Etapa1/Poster"), 1);
  EXPECT_TRUE(t.Activa("Etapa1/BarberoYCliente"));
  // Stage 2, up to its first pair.
  EXPECT_FLOAT_EQ(t.Pos("Etapa2/ParedLateral/Pared").x, -6.55f);
  EXPECT_FLOAT_EQ(t.Escala("Etapa2/Silla"), 1);
  EXPECT_TRUE(t.Activa("Etapa2/Espejo1"));
  EXPECT_FLOAT_EQ(t.Escala("Etapa2/Poster"), 1);
  EXPECT_TRUE(t.Activa("Etapa2/BarberoYCliente1"));
  EXPECT_FLOAT_EQ(t.Escala("Etapa2/Silla2"), 0.01f);
  EXPECT_FALSE(t.Activa("Etapa2/Espejo2"));
  EXPECT_FLOAT_EQ(t.Escala("Etapa2/Poster2"), 0.01f);
  EXPECT_FALSE(t.Activa("Etapa2/BarberoYCliente2"));
  // Stage 3 as before any level-up.
  EXPECT_FLOAT_EQ(t.Pos("Etapa3/ParedTrasera/Pared").z, 10);
  EXPECT_FLOAT_EQ(t.Escala("Etapa3/Silla"), 0.01f);
  EXPECT_FALSE(t.Activa("Etapa3/SalaDeEstar"));
  EXPECT_EQ(t.Int("barberosGenerados12"), 0) << "placing the scene hires nobody";
}

TEST(Escenografia, OutsideTheUpgradeSceneTheBarberPairsStayHidden) {
  Tienda t(21);
  // Shows first that level 21 does bring out the last pair here, so its absence below is due to
  // the scene and not to the level.
  EXPECT_TRUE(t.Activa("Etapa3/BarberoYCliente2"));
  // The same shop in a level's scene, as the grooming stage spawns it.
  t.w.LoadSceneNow(5);
  // The level is written before the shop is created, so that the new shop finds 21 when it places
  // itself.
  t.Set("nivelUpGrade12", 21);
  eng::GameObject* tienda = eng::Instantiate(eng::Resources::LoadTemplate("Levels/BarberiaModular"));
  t.Frame();
  for (const char* par : {"Etapa1/BarberoYCliente", "Etapa2/BarberoYCliente1", "Etapa2/BarberoYCliente2",
                          "Etapa3/BarberoYCliente1", "Etapa3/BarberoYCliente2"})
    EXPECT_FALSE(tienda->transform()->Find(par)->gameObject()->activeSelf()) << par;
  // The rest of the scenery still follows the level; the pairs alone are held back.
  EXPECT_TRUE(tienda->transform()->Find("Etapa3/SalaDeEstar")->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(tienda->transform()->Find("Etapa3/Silla2")->gameObject()->transform()->localScale().x, 1);
}

TEST(Escenografia, AFreshShopHasSmallChairsAndPostersNoMirrorNoPair) {
  Tienda t(0);
  EXPECT_FLOAT_EQ(t.Escala("Etapa1/Silla"), 0.01f);
  EXPECT_FLOAT_EQ(t.Escala("Etapa1/Poster"), 0.01f);
  EXPECT_FALSE(t.Activa("Etapa1/Espejo"));
  EXPECT_FALSE(t.Activa("Etapa1/BarberoYCliente"));
}

TEST(Escenografia, StagesOneAndTwoAnimateOnceTheCameraHasHadItsTime) {
  // Buying from 0 and from 5 gives levels 1 and 6, the chairs of stages 1 and 2. The trace prints
  // the level bought.
  for (int desde : {0, 5}) {
    SCOPED_TRACE(desde + 1);
    Tienda t(desde);
    const std::string silla = desde == 0 ? "Etapa1/Silla" : "Etapa2/Silla";
    // Taken from the scene's camera component, so the test keeps up with a change of the blend
    // time.
    const float espera = t.camaras()->tiempoTransicion;
    t.Comprar();
    eng::VirtualCamera* vista = desde == 0 ? t.camaras()->grupo1.get() : t.camaras()->grupo2.get();
    EXPECT_EQ(vista->priority, 1);
    EXPECT_EQ(t.camaras()->camaraFreeLook->priority, 0);
    // Stops a tenth of a second short of the wait, when the chair must still be small. The next
    // 0.7 s go about 0.6 s past it, enough for the chair to reach full size.
    t.Segundos(espera - 0.1);
    EXPECT_FLOAT_EQ(t.Escala(silla), 0.01f) << "not before the camera is in place";
    t.Segundos(0.7);
    EXPECT_FLOAT_EQ(t.Escala(silla), 1);
  }
}

// The purchase of level 14 moves the back wall from z 10 to 6. Halfway through it must lie
// strictly between 6 and 9, which rules out both a wall still waiting and one that jumped; after
// 1.1 s it has arrived.
TEST(Escenografia, TheBackOfTheShopAnimatesAtOnce) {
  Tienda t(13);
  t.Comprar();
  EXPECT_EQ(t.camaras()->grupo3->priority, 1);
  t.Segundos(0.5);
  const float z = t.Pos("Etapa3/ParedTrasera/Pared").z;
  EXPECT_LT(z, 9.0f) << "the wall is on its way without waiting for the blend";
  EXPECT_GT(z, 6.0f);
  t.Segundos(0.6);
  EXPECT_FLOAT_EQ(t.Pos("Etapa3/ParedTrasera/Pared").z, 6);
}

TEST(Escenografia, TheLastLevelSlidesTheWallThenOpensTheLoungeForGood) {
  Tienda t(20);
  t.Comprar();
  EXPECT_EQ(t.camaras()->grupoSdE->priority, 1);
  t.Segundos(0.3);
  // The lounge must stay closed while the wall is moving: shut at 0.3 s, open at 0.6 s with the
  // wall at 0.51.
  EXPECT_FALSE(t.Activa("Etapa3/SalaDeEstar"));
  t.Segundos(0.3);
  EXPECT_FLOAT_EQ(t.Pos("Etapa3/ParedTrasera/Pared").z, 0.51f);
  EXPECT_TRUE(t.Activa("Etapa3/SalaDeEstar"));
  // Loading again drops the animated objects, so the same result now has to come from the stored
  // level.
  t.w.LoadSceneNow(escenas::kMejoraBarberia);
  t.Frame();
  EXPECT_FLOAT_EQ(t.Pos("Etapa3/ParedTrasera/Pared").z, 0.51f);
  EXPECT_TRUE(t.Activa("Etapa3/SalaDeEstar"));
}

TEST(Escenografia, TwentyOneLevelUpsHireABarberAtFourNineThirteenSeventeenAndTwenty) {
  Tienda t(0);
  std::vector<int> contratados;
  for (int nivel = 1; nivel <= 21; ++nivel) {
    const int antes = t.Int("barberosGenerados12");
    t.Comprar();
    // Gives the camera wait, the animation and any hiring time to finish, so that a new barber is
    // counted under the level that brought him.
    t.Segundos(2.5);
    ASSERT_EQ(t.Int("nivelUpGrade12"), nivel);
    if (t.Int("barberosGenerados12") != antes) contratados.push_back(nivel);
    EXPECT_LE(t.Int("barberosGenerados12") - antes, 1);
  }
  EXPECT_EQ(contratados, (std::vector<int>{4, 9, 13, 17, 20}));
  // Loading the scene again places the pairs without hiring anyone more.
  t.w.LoadSceneNow(escenas::kMejoraBarberia);
  t.Segundos(1);
  // Five matches the five levels listed above: hiring belongs to the purchase, and placing the
  // scenery leaves the counter alone.
  EXPECT_EQ(t.Int("barberosGenerados12"), 5);
}

}  // namespace
