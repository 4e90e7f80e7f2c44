// The barbershop level in the upgrade scene as the game builds it: buying a level, the video
// level-up, the panels, the button's looks and the level texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "economy/boton_lvlup.h"
#include "economy/nivel_barberia.h"
#include "economy/plata.h"
#include "economy/textos_nivel.h"
#include "economia_test_support.h"
#include "state/escenas.h"
#include "tests/support/copia_contenido.h"

namespace {

using economia_test::Escena;

// The price table, read once from the game's content (it stays read for the process).
const std::vector<int>& Precios() {
  // The table is empty until some content has been read, so a temporary ConDatos supplies it for
  // this one read. That lets a test ask for a price before it has built its scene, as the
  // SubirNivel cases do.
  if (plata::PreciosDeLeveo().empty()) {
    economia_test::ConDatos datos;
    return plata::PreciosDeLeveo();
  }
  return plata::PreciosDeLeveo();
}

// The upgrade scene on a store with this money and level, past the button's first blink.
struct Mejora : Escena {
  // The base builds the scene first, then the member eventos is constructed, and only then does
  // this body run the 1.1 seconds. Whatever the scene raises during that time therefore comes
  // after eventos exists.
  Mejora(int dinero, int nivel)
      : Escena(escenas::kMejoraBarberia, {{"dineroBarberShop12", dinero}, {"nivelUpGrade12", nivel}}) {
    Segundos(1.1);
  }
  NivelBarberia* nivel() { return Primero<NivelBarberia>(); }
  BotonLvLUP* boton() { return Primero<BotonLvLUP>(); }
  void Comprar() { Click("BotonLevelUp"); }
  caja_test::Registro eventos;
};

TEST(PriceTable, HoldsTwentyTwoPricesThatEveryReaderShares) {
  Mejora m(0, 0);
  // This has to stop the test on failure, because front() and back() below are undefined on an
  // empty table.
  ASSERT_EQ(Precios().size(), 22u);
  EXPECT_EQ(plata::ComprobarTablaPrecios(), "");
  EXPECT_EQ(m.nivel()->preciosDeLeveo, Precios());
  EXPECT_EQ(m.boton()->preciosDeLeveo, Precios());
  // Stored levels outside 0..21 read the nearest end of the table.
  EXPECT_EQ(plata::Precio(Precios(), -3), Precios().front());
  EXPECT_EQ(plata::Precio(Precios(), 99), Precios().back());
}

// Each case works from the price at the stored level, which is also the index into the table. With
// level 3 and -1 the store holds one less than entry 3, so both level and money must come out as
// they went in.
TEST(SubirNivel, BuysOneLevelWhenTheMoneyCoversThePrice) {
  struct Caso {
    const char* que;
    int nivel;
    int dinero;  // relative to the price when `relativo`
    bool relativo;
    bool compra;
  };
  for (const Caso& c : {Caso{"exactly the price, leaves 0", 0, 0, true, true},
                        Caso{"one short: nothing stored", 3, -1, true, false},
                        Caso{"plenty", 10, 5000, true, true},
                        Caso{"the top level buys nothing", 21, 1000000, false, false}}) {
    SCOPED_TRACE(c.que);
    const int precio = plata::Precio(Precios(), c.nivel);
    // The top-level case gives an absolute amount, since its point is that even 1000000 buys
    // nothing at stored level 21.
    const int dinero = c.relativo ? precio + c.dinero : c.dinero;
    Mejora m(dinero, c.nivel);
    // The look before the call is checked just for the cases that end in a purchase; the others
    // state nothing about it here.
    if (c.compra) {
      EXPECT_EQ(m.boton()->aspecto(), BotonLvLUP::Aspecto::Comprable);
    }
    m.nivel()->SubirNivel();
    m.Frame();
    EXPECT_EQ(m.Int("nivelUpGrade12"), c.nivel + (c.compra ? 1 : 0));
    EXPECT_EQ(m.Int("dineroBarberShop12"), c.compra ? dinero - precio : dinero);
    EXPECT_EQ(m.eventos.Cuantos("NivelBarberia.SubioNivelBarberia"), c.compra ? 1u : 0u);
  }
}

// The cases sit on both ends of each band. Reaching stored level 1 to 4 raises Nivel2, 5 to 13
// raises Nivel3 and 14 to 21 raises Nivel4; starting at 12 reaches 13 and is still Nivel3, while
// starting at 13 reaches 14 and is Nivel4.
TEST(SubirNivel, RaisesTheStageEventOfTheLevelReached) {
  struct Caso {
    int desde;
    const char* evento;
  };
  for (const Caso& c : {Caso{0, "NivelBarberia.Nivel2"}, Caso{3, "NivelBarberia.Nivel2"},
                        Caso{4, "NivelBarberia.Nivel3"}, Caso{12, "NivelBarberia.Nivel3"},
                        Caso{13, "NivelBarberia.Nivel4"}, Caso{20, "NivelBarberia.Nivel4"}}) {
    SCOPED_TRACE(c.desde + 1);
    Mejora m(100000, c.desde);
    m.nivel()->SubirNivel();
    int grupos = 0;
    // rfind with position 0 is a prefix test. "NivelBarberia.SubioNivelBarberia" does not start
    // with this prefix, so the level-up event is not counted as a stage event.
    for (auto& e : m.eventos.eventos)
      if (e.nombre.rfind("NivelBarberia.Nivel", 0) == 0) {
        ++grupos;
        EXPECT_EQ(e.nombre, c.evento);
      }
    EXPECT_EQ(grupos, 1);
    // After the level-up itself, as the scenery reads the new level.
    ASSERT_GE(m.eventos.eventos.size(), 2u);
    EXPECT_EQ(m.eventos.eventos[0].nombre, "NivelBarberia.SubioNivelBarberia");
  }
}

TEST(SubirNivel, TurnsToTheLevelListAfterOnePointEightSecondsAndNextTurnsBack) {
  Mejora m(1000, 0);
  m.Comprar();
  EXPECT_TRUE(m.Activo("PanelLeveo"));
  m.Segundos(1.7);
  EXPECT_TRUE(m.Activo("PanelLeveo"));
  // 1.7 + 0.15 = 1.85 seconds, just past the turn at 1.8, so the two checks bracket the delay
  // without depending on the exact frame.
  m.Segundos(0.15);
  EXPECT_FALSE(m.Activo("PanelLeveo"));
  EXPECT_TRUE(m.Activo("PanelLista"));
  m.Click("Next");
  EXPECT_TRUE(m.Activo("PanelLeveo"));
  EXPECT_FALSE(m.Activo("PanelLista"));
}

// The money would cover many levels, so a second purchase can only be held back by the button
// itself, which is not yet interactive 0.2 seconds after the first.
TEST(SubirNivel, AQuickSecondTapDoesNotBuyTwice) {
  Mejora m(100000, 0);
  m.Comprar();
  m.Segundos(0.2);
  m.Comprar();
  EXPECT_EQ(m.Int("nivelUpGrade12"), 1);
  m.Segundos(1.0);  // interactive again 1 s after the refresh
  EXPECT_TRUE(m.De<eng::Button>("BotonLevelUp")->interactable);
}

TEST(VerVideoParaSubirNivel, AWatchedVideoGivesALevelForFreeAnythingElseNothing) {
  for (const char* estado : {"success", "skipped"}) {
    SCOPED_TRACE(estado);
    Mejora m(5, 6);
    m.Videos({estado});
    m.nivel()->VerVideoParaSubirNivel();
    m.Frames(3);
    // The conversion to std::string matters: comparing two const char pointers would compare
    // addresses, not text.
    const bool visto = std::string(estado) == "success";
    EXPECT_EQ(m.Int("nivelUpGrade12"), visto ? 7 : 6);
    EXPECT_EQ(m.Int("dineroBarberShop12"), 5);
    // A watched video goes from 6 to 7, inside the Nivel3 band, so the free level raises the same
    // stage event as a bought one.
    EXPECT_EQ(m.eventos.Cuantos("NivelBarberia.Nivel3"), visto ? 1u : 0u);
  }
  // Stored level 21 is the last one, so the video route must leave it alone too.
  Mejora arriba(0, 21);
  arriba.nivel()->VerVideoParaSubirNivel();
  arriba.Frames(3);
  EXPECT_EQ(arriba.Int("nivelUpGrade12"), 21);
}

TEST(BotonLvLUP, AtTheTopLevelShowsMaxedOrTheVideoButton) {
  {
    // Level 20 → 21: the price label empties and the button greys out as maxed.
    Mejora m(100000, 20);
    // The scene's colour is taken before the purchase because the maxed tint is a multiple of it
    // and could not be recovered afterwards.
    const eng::Color propia = m.De<eng::Image>("BotonLevelUp")->color;
    // The label shows the price of the next step: at stored level 20 that is entry 20, which pays
    // for reaching 21.
    EXPECT_EQ(m.Texto("Precio"), fmt::format("{} $", Precios()[20]));
    m.Comprar();
    EXPECT_EQ(m.Int("nivelUpGrade12"), 21);
    EXPECT_EQ(m.eventos.Cuantos("NivelBarberia.Nivel4"), 1u);
    EXPECT_EQ(m.Texto("Precio"), " ");
    BotonLvLUP* b = m.boton();
    EXPECT_EQ(b->aspecto(), BotonLvLUP::Aspecto::Maximo);
    EXPECT_EQ(b->textos[0]->text, "MAXED");
    EXPECT_EQ(b->textos[1]->text, " ");
    EXPECT_EQ(b->textos[0]->color, BotonLvLUP::kGris);
    EXPECT_EQ(b->textos[1]->color, BotonLvLUP::kTextoMaximo);
    EXPECT_FALSE(m.De<eng::Button>("BotonLevelUp")->enabled());
    // The button's own picture is tinted grey: its orange, dimmed.
    EXPECT_EQ(m.De<eng::Image>("BotonLevelUp")->color,
              eng::Color(propia.r * 0.5f, propia.g * 0.5f, propia.b * 0.5f, propia.a));
  }
  {
    // At 21 with less than entry 21: the not-affordable look, with the video button.
    Mejora m(Precios()[21] - 1, 21);
    // The stored level is 21 as in the block above, yet the look differs: the money is one short
    // of entry 21, so the button reads as too expensive and not as maxed. It is disabled in both.
    EXPECT_EQ(m.boton()->aspecto(), BotonLvLUP::Aspecto::Caro);
    EXPECT_EQ(m.boton()->textos[1]->text, " ");
    EXPECT_FALSE(m.De<eng::Button>("BotonLevelUp")->enabled());
    EXPECT_TRUE(m.Activo("BotonVideo"));
  }
}

TEST(BotonLvLUP, ARefreshPaintsTheAffordableLookTheStartLeavesTheScenesLook) {
  Mejora m(100000, 2);
  BotonLvLUP* b = m.boton();
  const eng::Color propia = m.De<eng::Image>("BotonLevelUp")->color;
  const eng::Color escena = b->textos[1]->color;
  EXPECT_EQ(b->aspecto(), BotonLvLUP::Aspecto::Comprable);
  EXPECT_EQ(b->textos[1]->color, escena);
  // Black is a colour the refresh does not use here, so finding white after the purchase proves
  // that the refresh painted this text.
  b->textos[0]->color = eng::Color(0, 0, 0, 1);
  m.Comprar();
  EXPECT_EQ(b->textos[0]->color, BotonLvLUP::kBlanco);
  EXPECT_EQ(b->textos[1]->color, BotonLvLUP::kTextoComprable);
  EXPECT_EQ(b->montoHolder->color, BotonLvLUP::kBlanco);
  EXPECT_EQ(m.De<eng::Image>("BotonLevelUp")->color, propia) << "a white tint leaves the scene's colour";
  EXPECT_FALSE(m.Activo("BotonVideo"));
}

// The label counts from 1 while the store counts from 0, and the bonus is 3 per shown level:
// stored 5 reads "Level 6" and 6 * 3 = 18, and one purchase later 7 * 3 = 21.
TEST(TextoNivel, ShowsTheLevelAndItsBonusAlsoRightAfterABuy) {
  Mejora cero(0, 0);
  EXPECT_EQ(cero.Texto("Nivel"), "Level 1");
  EXPECT_EQ(cero.Texto("Descripcion"), "% 3 per client");
  Mejora cinco(100000, 5);
  EXPECT_EQ(cinco.Texto("Nivel"), "Level 6");
  EXPECT_EQ(cinco.Texto("Descripcion"), "% 18 per client");
  cinco.Comprar();
  cinco.Segundos(2.0);  // the stage-2 camera is in place
  EXPECT_EQ(cinco.Texto("Nivel"), "Level 7");
  EXPECT_EQ(cinco.Texto("Descripcion"), "% 21 per client");
}

TEST(Panelista, LightsTheStepOfEveryLevelReached) {
  Mejora m(100000, 4);
  m.Comprar();
  m.Segundos(2.0);
  auto* lista = m.Primero<Panelista>();
  ASSERT_EQ(lista->cuadroCyan.size(), 22u);
  // Buying from 4 stores 5, and step i belongs to stored level i, so steps 0 to 5 are lit (six of
  // them) and 6 to 21 stay dark.
  for (size_t i = 0; i < lista->cuadroCyan.size(); ++i) EXPECT_EQ(lista->cuadroCyan[i]->enabled(), i <= 5) << i;
}

TEST(VolverAlMenu, LoadsTheHub) {
  Mejora m(0, 0);
  m.nivel()->VolverAlMenu();
  // The scene change is read after a frame has run, not straight after the call.
  m.Frame();
  EXPECT_EQ(eng::Scenes::ActiveIndex(), escenas::kHub);
}

}  // namespace

namespace {

TEST(PriceTable, ABrokenTableIsNamedPrecisely) {
  const auto raiz = std::filesystem::temp_directory_path() / "trimvale_precios_test";
  std::filesystem::create_directories(raiz / "data");
  struct Caso {
    const char* json;
    const char* dice;
  };
  // Positions in the messages count from 0: the -5 is the 22nd price and is reported at 21, and
  // the "x" is third and reported at 2. An unknown extra key is an error as well, even beside a
  // complete table.
  for (const Caso& c : {Caso{R"({"preciosDeLeveo": [1, 2, 3]})", "expected an array of 22 prices"},
                        Caso{R"({"preciosDeLeveo": [1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,-5]})", "/preciosDeLeveo/21"},
                        Caso{R"({"preciosDeLeveo": [1,1,"x",1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]})", "/preciosDeLeveo/2"},
                        Caso{R"({"precios": []})", "expected an object with \"preciosDeLeveo\""},
                        Caso{R"({"preciosDeLeveo": [1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1], "x": 1})", "at /x"},
                        Caso{R"({"preciosDeLeveo": [)", "valid JSON"}}) {
    SCOPED_TRACE(c.json);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // check reads it. Opening it again truncates what the previous case wrote.
    std::ofstream(raiz / "data" / "prices.json") << c.json;
    eng::ContentStore roto(raiz);
    eng::SetCurrentContent(&roto);
    const std::string error = plata::ComprobarTablaPrecios();
    // The current content points at the local store, so it is cleared before that store dies at
    // the end of the iteration.
    eng::SetCurrentContent(nullptr);
    EXPECT_NE(error.find(c.dice), std::string::npos) << error;
    EXPECT_NE(error.find("prices.json"), std::string::npos) << error;
  }
  std::filesystem::remove_all(raiz);
}

}  // namespace

namespace {

TEST(PriceTable, ABrokenTableStopsTheGameAtStartWithCode2) {
  const auto raiz = std::filesystem::temp_directory_path() / "trimvale_precios_arranque";
  // Leftovers of an interrupted run would mix with the fresh copy, so the folder goes first.
  std::filesystem::remove_all(raiz);
  // All the content is copied and then just the price file replaced, so the two-entry table is
  // what makes the start fail.
  test_support::CopiarContenido(raiz / "content");
  std::ofstream(raiz / "content" / "data" / "prices.json") << R"({"preciosDeLeveo": [100, 150]})";
  app::GameConfig cfg;
  cfg.contentRoot = raiz / "content";
  cfg.dataDir = raiz / "datos";
  cfg.headless = true;
  std::string error;
  {
    // The inner scope destroys the game before its content and data folders are deleted.
    app::Game game(cfg);
    EXPECT_EQ(game.Boot(error), 2);
  }
  EXPECT_NE(error.find("data/prices.json"), std::string::npos) << error;
  std::filesystem::remove_all(raiz);
}

}  // namespace
