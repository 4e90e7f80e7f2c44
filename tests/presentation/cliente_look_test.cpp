// The customer's look: a row's look checked at start like the rest of the row, the same man in
// a level's three scenes (read back from the objects they build), and his new cut, under the
// hair the clipper takes, still there and on show when the last hair is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fmt/format.h>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bot/grooming_bot.h"
#include "app/game.h"
#include "tests/support/contenido_roto.h"
#include "engine/content/content_store.h"
#include "grooming/cambiar_de_herramienta.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "presentation/aspecto_cliente.h"
#include "state/aspecto.h"
#include "state/claves.h"
#include "tests/cashier/caja_test_support.h"
#include "tests/support/registro.h"
#include "tests/support/copia_contenido.h"

namespace eng {
// Colours read as colours when a check fails.
static void PrintTo(const Color& c, std::ostream* os) { *os << fmt::format("({}, {}, {}, {})", c.r, c.g, c.b, c.a); }
}  // namespace eng

namespace {

using Json = nlohmann::json;

// The game's tables, read through the current content as the game reads them.
struct ConTablas {
  eng::ContentStore datos{eng::ContentStore::DefaultRoot()};
  ConTablas() { eng::SetCurrentContent(&datos); }
  ~ConTablas() { eng::SetCurrentContent(nullptr); }
  ConTablas(const ConTablas&) = delete;
  ConTablas& operator=(const ConTablas&) = delete;
};

Json Leer(const std::filesystem::path& p) {
  std::ifstream in(p);
  return Json::parse(in);
}

// ---- the row's look, checked at start

// A copy of the game's content whose first row's look (or look table) a case rewrites.
class LookRoto : public ::testing::Test {
 protected:
  void SetUp() override {
    app::RegisterAllComponents();
    root_ = test_support::CarpetaDelTest("trimvale-look-");
    test_support::CopiarContenido(root_);
    tabla_ = Leer(root_ / "data/levels.json");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  // The table with row `fila`'s look changed by `cambio`.
  template <class F>
  void Fila(size_t fila, F&& cambio) {
    Json t = tabla_;
    cambio(t["levels"][fila]["look"]);
    std::ofstream(root_ / "data/levels.json") << t.dump();
  }
  std::filesystem::path root_;
  Json tabla_;
};

struct LookMalo {
  const char* nombre;
  size_t fila;
  std::function<void(Json&)> cambio;
  const char* where;
  const char* expected;
};

TEST_F(LookRoto, AnUnknownLookStopsTheStartNamingTheRowAndTheField) {
  const LookMalo casos[] = {
      {"an unknown style", 0, [](Json& l) { l["style"] = "beehive"; }, "/levels/0/look/style",
       "a hair style of data/looks.json: bowl, curls"},
      {"an unknown hair colour", 3, [](Json& l) { l["hair"] = "green"; }, "/levels/3/look/hair",
       "a hair colour of data/looks.json: auburn, black"},
      {"an unknown cut", 7, [](Json& l) { l["cut"] = "Fade"; }, "/levels/7/look/cut", "a cut of data/looks.json"},
      {"an unknown skin", 1, [](Json& l) { l["skin"] = "blue"; }, "/levels/1/look/skin", "a skin of data/looks.json"},
      {"a beard of no hair colour", 2, [](Json& l) { l["beard"] = "long"; }, "/levels/2/look/beard",
       "a beard colour (a hair colour) or \"none\""},
      {"clothes the table lacks", 23, [](Json& l) { l["clothes"] = "toga"; }, "/levels/23/look/clothes",
       "clothes of data/looks.json"},
      {"an extra the table lacks", 19, [](Json& l) { l["extra"] = "hat"; }, "/levels/19/look/extra",
       "an extra or \"none\""},
      {"a number for a name", 4, [](Json& l) { l["hair"] = 3; }, "/levels/4/look/hair", "a text"},
      {"a field left out", 5, [](Json& l) { l.erase("cut"); }, "/levels/5/look", "a \"cut\" in the look"},
      {"an unknown key", 6, [](Json& l) { l["hat"] = "none"; }, "/levels/6/look/hat", "one of the look's keys"},
      {"a look that is not an object", 8, [](Json& l) { l = "bowl"; }, "/levels/8/look", "a look {skin, hair"},
  };
  for (const LookMalo& c : casos) {
    SCOPED_TRACE(c.nombre);
    Fila(c.fila, c.cambio);
    test_support::EsperarErrorDeContenido(root_, "data/levels.json", c.where, c.expected);
  }
  // The game refuses to start on such a row, with the bad-content exit code.
  Fila(0, [](Json& l) { l["style"] = "beehive"; });
  test_support::EsperarArranqueRechazado(root_, "data/levels.json: at /levels/0/look/style");
}

TEST_F(LookRoto, ABrokenLookTableStopsTheStart) {
  struct Caso {
    const char* nombre;
    std::function<void(Json&)> cambio;
    const char* expected;
  };
  const Caso casos[] = {
      {"a colour that is not one", [](Json& t) { t["hair"]["black"] = "#12"; }, "data/looks.json at /hair/black"},
      {"clothes without trousers", [](Json& t) { t["clothes"]["red"].erase("trousers"); },
       "data/looks.json at /clothes/red"},
      {"a section missing", [](Json& t) { t.erase("cuts"); }, "a \"cuts\" section"},
      {"\"none\" as a name", [](Json& t) { t["extras"].push_back("none"); }, "data/looks.json at /extras/4"},
      {"a list for the table", [](Json& t) { t = Json::array(); }, "data/looks.json: expected an object"},
  };
  const Json tabla = Leer(root_ / "data/looks.json");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Json t = tabla;
    c.cambio(t);
    std::ofstream(root_ / "data/looks.json") << t.dump();
    test_support::EsperarArranqueRechazado(root_, c.expected);
  }
  // A file that is not JSON at all.
  std::ofstream(root_ / "data/looks.json") << "{\"skin\": ";
  test_support::EsperarArranqueRechazado(root_, "data/looks.json");
}

// ---- the same man in the three scenes

struct Fila {
  int level = 0, intro = 0, grooming = 0, cashier = 0;
  Json look;
  bool conMaquina = false;  // the level has a clipper to cut his hair
};
void PrintTo(const Fila& f, std::ostream* os) { *os << "level " << f.level << " " << f.look.dump(); }

std::vector<Fila> Filas() {
  const Json t = Leer(eng::ContentStore::DefaultRoot() / "data/levels.json");
  std::vector<Fila> out;
  for (const Json& r : t["levels"]) {
    const auto tools = r["tools"].get<std::vector<std::string>>();
    out.push_back({r["level"].get<int>(), r["intro"].get<int>(), r["grooming"].get<int>(), r["cashier"].get<int>(),
                   r["look"], std::find(tools.begin(), tools.end(), "Maquina") != tools.end()});
  }
  return out;
}

std::string NombreFila(const ::testing::TestParamInfo<Fila>& i) {
  return i.param.intro > 60 ? fmt::format("Vip{}", (i.param.intro - 61) / 3 + 1) : fmt::format("Nivel{}", i.param.level);
}

// What a built customer shows, read from his objects.
struct Visto {
  eng::Color piel, pelo, camisa;
  std::string peinado, corte, extra;
  bool barba = false;
};

eng::Color ColorDe(eng::Transform* t, const char* ruta) {
  eng::Transform* p = t->Find(ruta);
  EXPECT_NE(p, nullptr) << ruta;
  auto* r = p ? p->gameObject()->GetComponent<eng::MeshRenderer>() : nullptr;
  return r ? r->GetColor() : eng::Color(-1, -1, -1, -1);
}

// The one child of `grupo` on show, or "" (none), or "several".
std::string Elegido(eng::Transform* cabeza, const char* grupo) {
  std::string out;
  for (eng::Transform* h : cabeza->Find(grupo)->children())
    if (h->gameObject()->activeInHierarchy()) out = out.empty() ? h->gameObject()->name : "several";
  return out;
}

Visto Ver(eng::Transform* cabeza, eng::Transform* cuerpo) {
  Visto v;
  v.piel = ColorDe(cabeza, "Craneo");
  v.pelo = ColorDe(cabeza, "CejaIzq");
  if (cuerpo) v.camisa = ColorDe(cuerpo, "Cuerpo");
  v.peinado = Elegido(cabeza, "Peinados");
  v.corte = Elegido(cabeza, "Cortes");
  v.extra = Elegido(cabeza, "Extras");
  v.barba = cabeza->Find("Barba")->gameObject()->activeInHierarchy();
  return v;
}

eng::Transform* Buscar(caja_test::Escena& e, const std::string& ruta) {
  const size_t barra = ruta.find('/');
  eng::GameObject* raiz = e.w.Find(ruta.substr(0, barra), true);
  EXPECT_NE(raiz, nullptr) << ruta;
  if (!raiz) return nullptr;
  eng::Transform* t = barra == std::string::npos ? raiz->transform() : raiz->transform()->Find(ruta.substr(barra + 1));
  EXPECT_NE(t, nullptr) << ruta;
  return t;
}

class MismoCliente : public ::testing::TestWithParam<Fila> {};

TEST_P(MismoCliente, TheThreeScenesOfTheLevelShowTheManOfItsRow) {
  const Fila& f = GetParam();
  const std::string estilo = f.look["style"], corte = f.look["cut"], extra = f.look["extra"];
  const bool conBarba = f.look["beard"] != "none";
  ConTablas tablas;
  eng::Color piel, pelo, camisa, pantalon;
  Visto intro, pedido, sillon, caja;
  std::vector<eng::Color> pelosDelSillon;
  {
    caja_test::Escena e(f.intro);
    ASSERT_TRUE(aspecto::ColorPiel(f.look["skin"].get<std::string>(), piel));
    ASSERT_TRUE(aspecto::ColorPelo(f.look["hair"].get<std::string>(), pelo));
    ASSERT_TRUE(aspecto::ColoresRopa(f.look["clothes"].get<std::string>(), camisa, pantalon));
    intro = Ver(Buscar(e, "Cliente/Figura/Cabeza"), Buscar(e, "Cliente/Figura"));
    pedido = Ver(Buscar(e, "Pedido/Burbuja/Cabeza"), nullptr);
    EXPECT_EQ(ColorDe(Buscar(e, "Cliente/Figura"), "PiernaIzquierda"), pantalon);
  }
  {
    caja_test::Escena e(f.grooming);
    e.Frame();  // the hair grown under him takes his colour when he starts
    sillon = Ver(Buscar(e, "Cliente/Cabeza"), nullptr);
    for (eng::Transform* p : Buscar(e, "Cliente/Cabeza/Cabello")->children())
      pelosDelSillon.push_back(p->gameObject()->GetComponent<eng::MeshRenderer>()->GetColor());
    EXPECT_EQ(ColorDe(Buscar(e, "Cliente"), "Cuello"), piel);
  }
  {
    caja_test::Escena e(f.cashier);
    caja = Ver(Buscar(e, "Cliente/Figura/Cabeza"), Buscar(e, "Cliente/Figura"));
  }
  for (const Visto* v : {&intro, &pedido, &sillon, &caja}) {
    EXPECT_EQ(v->piel, piel);
    EXPECT_EQ(v->pelo, pelo);
  }
  EXPECT_EQ(intro.camisa, camisa);
  EXPECT_EQ(caja.camisa, camisa);
  // He walks in with his style; in the chair the cut waits under the hair to clip. The bubble
  // shows, and he pays with, the cut he wants when the level has a clipper to give it; without
  // one his hair stays as it was.
  EXPECT_EQ(intro.peinado, estilo);
  EXPECT_EQ(intro.corte, "");
  EXPECT_EQ(sillon.peinado, "");
  EXPECT_EQ(sillon.corte, corte);
  for (const Visto* v : {&pedido, &caja}) {
    EXPECT_EQ(v->peinado, f.conMaquina ? "" : estilo);
    EXPECT_EQ(v->corte, f.conMaquina ? corte : "");
  }
  const std::string conExtra = extra == "none" ? "" : extra;
  EXPECT_EQ(intro.extra, conExtra);
  EXPECT_EQ(caja.extra, conExtra);
  EXPECT_EQ(sillon.extra, "") << "nothing on his head in the chair";
  EXPECT_EQ(intro.barba, conBarba);
  ASSERT_FALSE(pelosDelSillon.empty());
  for (const eng::Color& c : pelosDelSillon) ASSERT_EQ(c, pelo);
}

INSTANTIATE_TEST_SUITE_P(Tabla, MismoCliente, ::testing::ValuesIn(Filas()), NombreFila);

// Every name of the look table has its piece on the customer.
TEST(ClienteCabeza, EveryStyleCutAndExtraOfTheTableHasItsPiece) {
  ConTablas tablas;
  caja_test::Escena e(3);
  eng::Transform* cabeza = Buscar(e, "Cliente/Figura/Cabeza");
  ASSERT_NE(cabeza, nullptr);
  const struct {
    aspecto::Tipo tipo;
    const char* grupo;
  } grupos[] = {{aspecto::Tipo::Peinado, "Peinados"}, {aspecto::Tipo::Corte, "Cortes"}, {aspecto::Tipo::Extra, "Extras"}};
  for (const auto& g : grupos) {
    const std::vector<std::string> nombres = aspecto::Nombres(g.tipo);
    EXPECT_GE(nombres.size(), 4u) << g.grupo;
    for (const std::string& n : nombres)
      if (n != aspecto::kNinguno) {
        EXPECT_NE(cabeza->Find(std::string(g.grupo) + "/" + n), nullptr) << g.grupo << "/" << n;
      }
  }
  // Each style also says where the hair to clip grows and what its strands are like.
  for (const std::string& n : aspecto::Nombres(aspecto::Tipo::Peinado))
    for (const char* carpeta : {"Rigs/ClienteCabello/", "Rigs/ClientePelos/"})
      EXPECT_NE(tablas.datos.GetTemplate(carpeta + n), nullptr) << carpeta << n;
}

// ---- the beard at each moment

struct Barba {
  AspectoCliente::Momento momento;
  std::vector<std::string> herramientas;
  const char* barba;
  bool lleva;
};

void PrintTo(const Barba& b, std::ostream* os) { *os << b.barba << " beard, moment " << static_cast<int>(b.momento); }

class BarbaDelCliente : public ::testing::TestWithParam<Barba> {};

TEST_P(BarbaDelCliente, IsWornUnlessTheLevelTakesItOffOrBringsItsOwn) {
  AspectoCliente a;
  a.momento = GetParam().momento;
  a.herramientas = GetParam().herramientas;
  a.barba = GetParam().barba;
  EXPECT_EQ(a.LlevaBarba(), GetParam().lleva);
}

std::string NombreBarba(const ::testing::TestParamInfo<Barba>& i) {
  const char* momentos[] = {"Antes", "Despues", "Sillon"};
  std::string tools;
  for (const std::string& h : i.param.herramientas) tools += h;
  return fmt::format("{}_{}_{}", momentos[static_cast<int>(i.param.momento)], tools, i.param.barba);
}

using M = AspectoCliente::Momento;
TEST(CorteDelCliente, OnlyAClipperGivesHimTheNewCut) {
  AspectoCliente a;
  a.momento = AspectoCliente::Momento::Despues;
  a.herramientas = {"Crema", "Navaja"};
  EXPECT_FALSE(a.LlevaCorte());
  a.herramientas = {"Mascarilla", "Maquina"};
  EXPECT_TRUE(a.LlevaCorte());
  a.momento = AspectoCliente::Momento::Antes;
  EXPECT_FALSE(a.LlevaCorte());
  a.momento = AspectoCliente::Momento::Sillon;
  a.herramientas = {"Pinza"};
  EXPECT_TRUE(a.LlevaCorte()) << "in the chair the cut always lies under his hair";
}

INSTANTIATE_TEST_SUITE_P(
    Momentos, BarbaDelCliente,
    ::testing::Values(Barba{M::Antes, {"Maquina", "Crema", "Navaja"}, "black", true},
                      Barba{M::Antes, {"Maquina"}, "none", false},
                      Barba{M::Despues, {"Maquina"}, "black", true},
                      Barba{M::Despues, {"Maquina", "Crema", "Navaja"}, "black", false},
                      Barba{M::Sillon, {"Maquina"}, "ginger", true},
                      Barba{M::Sillon, {"Crema"}, "ginger", false},
                      Barba{M::Sillon, {"Navaja", "Maquina"}, "ginger", false}),
    NombreBarba);

// ---- the cut under the hair

// The top of a sphere renderer's object, in the world.
eng::Vec3 Cima(eng::Transform* t) { return t->TransformPoint(eng::Vec3(0, 0.5f, 0)); }

TEST(CorteDebajo, IsThereAndOnShowWhenTheClipperHasTakenTheLastHair) {
  caja_test::Escena e(4);
  eng::PlayerPrefs::SetInt(claves::tutochek.nombre, 1);  // the tutorial was seen: the clipper starts at once
  e.w.LoadSceneNow(4);
  eng::Transform* cabeza = Buscar(e, "Cliente/Cabeza");
  ASSERT_NE(cabeza, nullptr);
  const Json fila = Leer(eng::ContentStore::DefaultRoot() / "data/levels.json")["levels"][0];
  const std::string corte = fila["look"]["cut"];
  eng::Transform* debajo = cabeza->Find("Cortes/" + corte);
  ASSERT_NE(debajo, nullptr);
  eng::Transform* cabello = cabeza->Find("Cabello");
  EXPECT_EQ(cabello->childCount(), fila["hairs"].get<int>()) << "the clipper's hairs keep their count";
  test_support::Oyente<> fin(CambiarDeHerramienta::UltimaTareaTerminada);
  e.Frame();
  app::bot::GroomingPlayer jugador(e.w, [&e] { e.Frame(); });
  ASSERT_TRUE(jugador.Play(240.0));
  EXPECT_EQ(fin.veces(), 1u);
  EXPECT_FALSE(cabello->gameObject()->activeInHierarchy()) << "the uncut hair goes with the clipper";
  // The new cut is on his head, drawn, and stands out of the scalp rather than inside it.
  ASSERT_TRUE(debajo->gameObject()->activeInHierarchy());
  const float cimaCraneo = Cima(cabeza->Find("Craneo")).y;
  bool asoma = false;
  int partes = 0;
  for (eng::MeshRenderer* r : debajo->gameObject()->GetComponentsInChildren<eng::MeshRenderer>()) {
    ++partes;
    EXPECT_TRUE(r->enabled()) << r->gameObject()->name;
    EXPECT_EQ(r->GetColor().a, 1.0f) << r->gameObject()->name;
    asoma = asoma || Cima(r->transform()).y > cimaCraneo;
  }
  EXPECT_GT(partes, 0);
  EXPECT_TRUE(asoma) << "the cut lies under the scalp";
}

}  // namespace
