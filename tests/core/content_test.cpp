// Content as data: scenes and templates from files, references, and located errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content_store.h"
#include "engine/world.h"
#include "platform/registry.h"
#include "platform/scenes.h"

namespace {

struct Caja : eng::Component {
  int monto = 0;
  float peso = 0;
  std::string etiqueta;
  eng::Ref<eng::GameObject> destino;
  std::vector<eng::Ref<eng::GameObject>> lista;
  eng::TemplateRef plantilla;
  eng::HandlerCall alPulsar;
  int golpes = 0;
  static void Describe(eng::TypeBuilder<Caja>& t) {
    t.Field("monto", &Caja::monto)
        .Field("peso", &Caja::peso)
        .Field("etiqueta", &Caja::etiqueta)
        .Field("destino", &Caja::destino)
        .Field("lista", &Caja::lista)
        .Field("plantilla", &Caja::plantilla)
        .Field("alPulsar", &Caja::alPulsar)
        .Handler("Golpe", &Caja::Golpe);
  }
  void Golpe(int n) { golpes += n; }
};

// A component that only works on one layer, as the till volume does.
struct Cajon : eng::Component {};

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Registry::Get().Add<Caja>("Caja");
    root_ = std::filesystem::temp_directory_path() /
            ("trimvale-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "templates/Levels");
    Write("templates/Levels/Pelo.json",
          R"({"name": "Pelo", "layer": 8, "components": [{"type": "Caja", "destino": "."}],
              "children": [{"name": "Punta"}]})");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  void Write(const std::string& rel, const std::string& text) {
    std::ofstream(root_ / rel) << text;
  }
  std::filesystem::path root_;
};

TEST_F(ContentTest, SceneWithFieldsReferencesTemplatesAndBindings) {
  Write("scenes/a.json", R"({"name": "A", "objects": [
    {"name": "Mostrador", "position": [1, 2, 3], "rotation": [0, 90, 0], "children": [{"name": "Cajon"}]},
    {"name": "Caja", "components": [{"type": "Caja", "monto": 30, "peso": 0.5, "etiqueta": "$ ",
       "destino": "Mostrador/Cajon", "lista": ["Mostrador", "Mostrador/Cajon"], "plantilla": "Levels/Pelo",
       "alPulsar": {"target": "Caja", "call": "Caja.Golpe", "args": [2]}}]},
    {"template": "Levels/Pelo", "name": "PeloSuelto", "position": [0, 1, 0]}
  ]})");
  eng::ContentStore store(root_);
  eng::World w;
  store.Attach(w);
  store.BuildSceneFile(w, "scenes/a.json");
  auto* caja = eng::FindObject("Caja")->GetComponent<Caja>();
  ASSERT_NE(caja, nullptr);
  EXPECT_EQ(caja->monto, 30);
  EXPECT_EQ(caja->etiqueta, "$ ");
  EXPECT_EQ(caja->destino->name, "Cajon");
  ASSERT_EQ(caja->lista.size(), 2u);
  EXPECT_EQ(caja->lista[0]->name, "Mostrador");
  caja->alPulsar.Invoke();
  EXPECT_EQ(caja->golpes, 2);
  auto* suelto = eng::FindObject("PeloSuelto");
  ASSERT_NE(suelto, nullptr);
  EXPECT_EQ(suelto->layer, 8);
  EXPECT_EQ(suelto->GetComponent<Caja>()->destino.get(), suelto);  // "." is the template root
  // Spawning the template again gives a fresh tree whose references point into itself.
  auto* copia = eng::Instantiate(caja->plantilla, eng::Vec3(5, 0, 0), eng::Quat(1, 0, 0, 0));
  ASSERT_NE(copia, nullptr);
  EXPECT_EQ(copia->GetComponent<Caja>()->destino.get(), copia);
  EXPECT_TRUE(copia->activeInHierarchy());
  EXPECT_FLOAT_EQ(copia->transform()->position().x, 5);
  EXPECT_NEAR(eng::FindObject("Mostrador")->transform()->eulerAngles().y, 90, 1e-3);
}

TEST_F(ContentTest, ErrorsNameTheFileThePlaceAndWhatWasExpected) {
  struct Case {
    const char* scene;
    const char* where;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"objects": [{"name": "x", "components": [{"type": "Nada"}]}]})", "/objects/0/components/0/type",
       "a known component type"},
      {R"({"objects": [{"components": [{"type": "Caja", "monto": "treinta"}]}]})", "/objects/0/components/0/monto",
       "an integer"},
      {R"({"objects": [{"components": [{"type": "Caja", "montos": 3}]}]})", "/objects/0/components/0/montos",
       "a field of Caja"},
      {R"({"objects": [{"components": [{"type": "Caja", "destino": "No/Existe"}]}]})",
       "/objects/0/components/0/destino", "nothing is at \"No/Existe\""},
      {R"({"objects": [{"components": [{"type": "Caja", "alPulsar": {"call": "Caja.Volar"}}]}]})",
       "/objects/0/components/0/alPulsar/call", "a handler of Caja"},
      {R"({"objects": [{"components": [{"type": "Caja", "alPulsar": {"call": "Caja.Golpe"}}]}]})",
       "/objects/0/components/0/alPulsar", "1 argument"},
      {R"({"objects": [{"template": "Levels/NoHay"}]})", "/objects/0/template", "no template \"Levels/NoHay\""},
      {R"({"objects": [{"name": "x", "layer": 40}]})", "/objects/0/layer", "a layer from 0 to 31"},
      {R"({"objects": [{"name": "x", "position": [1, 2]}]})", "/objects/0/position", "an array of 3 numbers"},
      {R"({"objects": [{"name": "x", "colour": 1}]})", "/objects/0/colour", "one of the object keys"},
      {R"({"objects": [ {"name": "x"}, ]})", "byte", "valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Write("scenes/bad.json", c.scene);
    eng::ContentStore store(root_);
    eng::World w;
    store.Attach(w);
    try {
      store.BuildSceneFile(w, "scenes/bad.json");
      ADD_FAILURE() << "loaded without an error";
    } catch (const eng::ContentError& e) {
      EXPECT_EQ(e.file(), "scenes/bad.json");
      EXPECT_NE(e.where().find(c.where), std::string::npos) << e.what();
      EXPECT_NE(e.expected().find(c.expected), std::string::npos) << e.what();
    }
    EXPECT_EQ(w.objectCount(), 0u);  // nothing half-built is left behind
  }
}

TEST_F(ContentTest, BuildListNeedsEveryIndexOnceAndMissingScenesGetThePlaceholder) {
  Write("scenes/placeholder.json", R"({"objects": [{"name": "Aviso"}]})");
  Write("build.json", R"({"placeholder": "scenes/placeholder.json", "scenes": [
     {"index": 0, "name": "Splash", "file": "scenes/placeholder.json"}, {"index": 2, "name": "Dos"}]})");
  eng::ContentStore broken(root_);
  EXPECT_THROW(broken.LoadBuildList(), eng::ContentError);

  Write("build.json", R"({"placeholder": "scenes/placeholder.json", "scenes": [
     {"index": 0, "name": "Splash", "file": "scenes/placeholder.json"}, {"index": 1, "name": "Hub"}]})");
  eng::ContentStore store(root_);
  store.LoadBuildList();
  store.CheckAll();
  eng::World w;
  store.Attach(w);
  w.LoadSceneNow(1);
  EXPECT_EQ(eng::Scenes::ActiveIndex(), 1);
  EXPECT_NE(eng::FindObject("Aviso"), nullptr);
}

TEST_F(ContentTest, ResourcePathsCannotLeaveTheTemplateFolder) {
  Write("secret.json", R"({"name": "Secret"})");
  eng::ContentStore store(root_);
  EXPECT_EQ(store.GetTemplate("../secret"), nullptr);
  EXPECT_EQ(store.GetTemplate("/etc/passwd"), nullptr);
  EXPECT_NE(store.GetTemplate("Levels/Pelo"), nullptr);
}

TEST_F(ContentTest, AComponentWithAFixedLayerRefusesAnObjectOnAnyOther) {
  eng::Registry::Get().Add<Cajon>("PruebaCajon");
  eng::Registry::Get().RequireLayer("PruebaCajon", 14);
  Write("templates/Levels/Cajon.json", R"({"name": "Cajon", "layer": 14, "components": [{"type": "PruebaCajon"}]})");
  struct Case {
    const char* scene;
    const char* where;  // "" = loads
  };
  const Case cases[] = {
      {R"({"objects": [{"name": "Mostrador", "layer": 14, "components": [{"type": "PruebaCajon"}]}]})", ""},
      {R"({"objects": [{"template": "Levels/Cajon"}]})", ""},
      {R"({"objects": [{"name": "M", "children": [{"name": "Cajon", "components": [{"type": "PruebaCajon"}]}]}]})",
       "/objects/0/children/0/layer"},
      {R"({"objects": [{"template": "Levels/Cajon", "layer": 3}]})", "/objects/0/layer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Write("scenes/capa.json", c.scene);
    eng::ContentStore store(root_);
    eng::World w;
    store.Attach(w);
    try {
      store.BuildSceneFile(w, "scenes/capa.json");
      EXPECT_STREQ(c.where, "") << "loaded";
    } catch (const eng::ContentError& e) {
      EXPECT_EQ(e.where(), c.where) << e.what();
      EXPECT_NE(e.expected().find("layer 14 for an object with PruebaCajon"), std::string::npos) << e.what();
      EXPECT_EQ(w.objectCount(), 0u);
    }
  }
  EXPECT_THROW(eng::Registry::Get().RequireLayer("PruebaNoRegistrado", 14), std::logic_error);
}

}  // namespace
