// Content as data: scenes and templates from files, references, and located errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/content/content_store.h"
#include "engine/world.h"
#include "platform/content.h"
#include "platform/registry.h"
#include "platform/scenes.h"

namespace {

// Builds small scenes, templates and level tables from JSON written in the tests, then examines
// the resulting objects or the place and wording of the refusal. Caja is the probe: its Describe
// ties fields and a handler to JSON names, so each kind of value can be read back in C++.
// ContentTest gives every test a fresh content folder; Build writes a scene there, attaches a new
// store to the test's world and returns the error, if there was one. Levels replaces the
// process-wide row check and defaults, which TearDown restores. Wherever a scene is refused, the
// world must end up empty.
struct Caja : eng::Component {
  int monto = 0;
  float peso = 0;
  std::string etiqueta;
  // Filled from a path to an object; "." means the root of the template that holds the component.
  eng::Ref<eng::GameObject> destino;
  std::vector<eng::Ref<eng::GameObject>> lista;
  // Holds a template by its path under templates/, for spawning later with Instantiate.
  eng::TemplateRef plantilla;
  // Bound in JSON by "target", "call" and "args"; the number of args must match the handler's
  // parameters.
  eng::HandlerCall alPulsar;
  std::vector<int> numeros;
  // Left out of Describe, so content cannot set it and only Golpe changes it.
  int golpes = 0;
  // The names given here are the keys a scene may use: "monto" is read, while "montos" is refused
  // as no field of Caja.
  static void Describe(eng::TypeBuilder<Caja>& t) {
    t.Field("monto", &Caja::monto)
        .Field("peso", &Caja::peso)
        .Field("etiqueta", &Caja::etiqueta)
        .Field("destino", &Caja::destino)
        .Field("lista", &Caja::lista)
        .Field("plantilla", &Caja::plantilla)
        .Field("alPulsar", &Caja::alPulsar)
        .Field("numeros", &Caja::numeros)
        .Handler("Golpe", &Caja::Golpe);
  }
  // Adds its argument instead of counting calls, so a test sees that the call arrived and with
  // which number.
  void Golpe(int n) { golpes += n; }
};

// A component that only works on one layer, as the till volume does.
struct Cajon : eng::Component {};

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before any scene is built, because components are looked up by this name.
    eng::Registry::Get().Add<Caja>("Caja");
    // The test's name in the path keeps tests that run at once in separate processes out of each
    // other's folder.
    root_ = std::filesystem::temp_directory_path() /
            ("trimvale-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "templates/Levels");
    // Shared by many tests, which rely on its shape: the root has a Caja that refers to itself,
    // and the child Punta has no component.
    Write("templates/Levels/Pelo.json",
          R"({"name": "Pelo", "layer": 8, "components": [{"type": "Caja", "destino": "."}],
              "children": [{"name": "Punta"}]})");
  }
  void TearDown() override {
    // Both settings outlive the fixture, so without this a later test in the same process would
    // read its tables by this test's rules.
    eng::SetLevelRowCheck(savedCheck_);
    eng::SetLevelRowDefaults(savedDefaults_);
    std::filesystem::remove_all(root_);
  }
  // A level table whose rows name their scenes in "scenes" (the game's own row check is
  // tested with the game's content).
  void Levels(const std::string& rows) {
    // The check returns the build indexes a row covers, which ties a scene to its row: a row with
    // "scenes": [3, 4, 5] serves the scene built as index 4.
    eng::SetLevelRowCheck([](const eng::Json& row, eng::LoadContext&) { return row["scenes"].get<std::vector<int>>(); });
    // Empties the defaults, so a test that wants its own must set them after calling Levels.
    eng::SetLevelRowDefaults(eng::Json::object());
    std::filesystem::create_directories(root_ / "data");
    Write("data/levels.json", R"({"levels": )" + rows + "}");
  }
  // Builds `scene` as build index `index`; the ContentError it throws, if any.
  std::optional<eng::ContentError> Build(eng::World& w, const std::string& scene, int index = 3) {
    Write("scenes/s.json", scene);
    // The store is a member so that it outlives this call and is still there while the test works
    // with the attached world. emplace destroys the previous store, so a world from an earlier
    // Build must be finished with by then.
    store_.emplace(root_);
    store_->Attach(w);
    try {
      store_->BuildSceneFile(w, "scenes/s.json", true, index);
      return std::nullopt;
    } catch (const eng::ContentError& e) {
      return e;
    }
  }
  std::optional<eng::ContentStore> store_;
  // Member initializers run before SetUp, so these hold the values from before any change by the
  // test.
  eng::LevelRowCheck savedCheck_ = eng::GetLevelRowCheck();
  eng::Json savedDefaults_ = eng::GetLevelRowDefaults();
  // The folder must exist already: ofstream creates a file but not its folder, hence the
  // create_directories calls before writes to new places.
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
  // Caja refers to Mostrador/Cajon by path, and its handler's target is the very object being
  // built, so references have to work between objects and back to the owner.
  store.BuildSceneFile(w, "scenes/a.json");
  auto* caja = eng::FindObject("Caja")->GetComponent<Caja>();
  ASSERT_NE(caja, nullptr);
  EXPECT_EQ(caja->monto, 30);
  EXPECT_EQ(caja->etiqueta, "$ ");
  EXPECT_EQ(caja->destino->name, "Cajon");
  ASSERT_EQ(caja->lista.size(), 2u);
  EXPECT_EQ(caja->lista[0]->name, "Mostrador");
  // Passes the 2 from "args", taking golpes from 0 to 2.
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
  // The angle is worked back from the stored rotation, so it is compared with a tolerance.
  EXPECT_NEAR(eng::FindObject("Mostrador")->transform()->eulerAngles().y, 90, 1e-3);
}

TEST_F(ContentTest, ErrorsNameTheFileThePlaceAndWhatWasExpected) {
  struct Case {
    const char* scene;
    const char* where;
    const char* expected;
  };
  // Places are written as JSON pointers with indexes from 0, so /objects/0/components/0/monto is a
  // key of the first object's first component. The last scene has a trailing comma and does not
  // parse, so its place is a byte position instead; that is why the place is searched for a part
  // and not compared whole.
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
  // Indexes 0 and 2 leave a gap at 1, which is enough to refuse the plan.
  Write("build.json", R"({"placeholder": "scenes/placeholder.json", "scenes": [
     {"index": 0, "name": "Splash", "file": "scenes/placeholder.json"}, {"index": 2, "name": "Dos"}]})");
  eng::ContentStore broken(root_);
  EXPECT_THROW(broken.LoadBuildList(), eng::ContentError);

  // Now the indexes run without a gap, and Hub names no file, which is allowed: it gets the
  // placeholder.
  Write("build.json", R"({"placeholder": "scenes/placeholder.json", "scenes": [
     {"index": 0, "name": "Splash", "file": "scenes/placeholder.json"}, {"index": 1, "name": "Hub"}]})");
  eng::ContentStore store(root_);
  store.LoadBuildList();
  store.CheckAll();
  eng::World w;
  store.Attach(w);
  w.LoadSceneNow(1);
  // The active index is the one asked for, although scenes 0 and 1 are built from the same file.
  EXPECT_EQ(eng::Scenes::ActiveIndex(), 1);
  EXPECT_NE(eng::FindObject("Aviso"), nullptr);
}

TEST_F(ContentTest, ResourcePathsCannotLeaveTheTemplateFolder) {
  // A well-formed template just above the templates folder, exactly where "../secret" would lead.
  // The null result therefore shows that the path was refused, not that the file was missing.
  Write("secret.json", R"({"name": "Secret"})");
  eng::ContentStore store(root_);
  EXPECT_EQ(store.GetTemplate("../secret"), nullptr);
  EXPECT_EQ(store.GetTemplate("/etc/passwd"), nullptr);
  // The counterpart: an ordinary path is still found.
  EXPECT_NE(store.GetTemplate("Levels/Pelo"), nullptr);
}

TEST_F(ContentTest, ATemplateCopySetsFieldsOfComponentsAnywhereInsideIt) {
  std::filesystem::create_directories(root_ / "templates/Cashier");
  Write("templates/Cashier/Billete.json",
        R"({"name": "Billete", "components": [{"type": "Caja", "monto": 1, "etiqueta": "raiz"}],
            "children": [{"name": "Dibujo", "children": [{"name": "Marco",
              "components": [{"type": "Caja", "monto": 2, "peso": 0.5, "destino": "."}]}]}]})");
  eng::World w;
  // "set" goes from a path to a component type to its fields. The path starts at the copy's root,
  // with or without a leading "./", and "enabled" can be set although Describe does not list it.
  auto err = Build(w, R"({"objects": [
    {"template": "Cashier/Billete", "name": "Conjunto", "set": {
       ".": {"Caja": {"monto": 10, "numeros": [1, 2]}},
       "./Dibujo/Marco": {"Caja": {"etiqueta": "diez", "destino": "Dibujo", "enabled": false}}}},
    {"template": "Cashier/Billete", "name": "Suelto"}
  ]})");
  ASSERT_FALSE(err) << err->what();
  auto* raiz = eng::FindObject("Conjunto")->GetComponent<Caja>();
  auto* marco = eng::FindObject("Conjunto")->transform()->Find("Dibujo/Marco")->gameObject()->GetComponent<Caja>();
  EXPECT_EQ(raiz->monto, 10);
  EXPECT_EQ(raiz->etiqueta, "raiz");  // what the copy does not set stays the template's
  EXPECT_EQ(raiz->numeros, (std::vector<int>{1, 2}));
  EXPECT_EQ(marco->etiqueta, "diez");
  EXPECT_EQ(marco->monto, 2);
  EXPECT_FLOAT_EQ(marco->peso, 0.5f);
  EXPECT_FALSE(marco->enabled());
  EXPECT_EQ(marco->destino.get(), eng::FindObject("Conjunto")->transform()->Find("Dibujo")->gameObject())
      << "a path in \"set\" starts at the copy's root";
  // The template itself is untouched: another copy has its own values.
  auto* otro = eng::FindObject("Suelto")->transform()->Find("Dibujo/Marco")->gameObject()->GetComponent<Caja>();
  EXPECT_EQ(otro->etiqueta, "");
  // Marco's "." names the root of its copy, not Marco itself, and each copy resolves it to its own
  // root.
  EXPECT_EQ(otro->destino.get(), eng::FindObject("Suelto"));
  EXPECT_EQ(eng::FindObject("Suelto")->GetComponent<Caja>()->monto, 1);
}

TEST_F(ContentTest, ValuesComeFromTheLevelRowOfTheSceneBeingBuilt) {
  Levels(R"([{"scenes": [1, 2], "price": 40, "bills": [5], "name": "primero"},
             {"scenes": [3, 4, 5], "price": 70, "bills": [10, 10, 20, 50], "name": "segundo"}])");
  Write("templates/Levels/Precio.json", R"({"name": "Precio", "components": [{"type": "Caja", "monto": "$level.price"}]})");
  eng::World w;
  // Built as index 4, which is in the second row, so $level.price is 70 and $level.bills[2] is 20.
  auto err = Build(w, R"({"objects": [
    {"template": "Levels/Precio"},
    {"name": "Caja", "components": [{"type": "Caja", "monto": "$level.price", "peso": "$level.bills[2]",
       "etiqueta": "{level.name}: {level.price} $ for {level.bills.length} bills {0:00}",
       "numeros": {"forEachOf": "$level.bills", "value": "$index"}}]},
    {"forEachOf": "$level.bills", "template": "Levels/Pelo", "name": "B{item}{_repeat}",
     "position": [1, 0, 0], "spacing": {"group": [1, 0, 0], "repeat": [0, 0, 0.5], "index": [0, 1, 0]},
     "set": {".": {"Caja": {"monto": "$item", "etiqueta": "{index}/{repeat}/{group}/{count}"}}}}
  ]})", 4);
  ASSERT_FALSE(err) << err->what();
  auto* caja = eng::FindObject("Caja")->GetComponent<Caja>();
  EXPECT_EQ(caja->monto, 70);
  EXPECT_EQ(eng::FindObject("Precio")->GetComponent<Caja>()->monto, 70) << "a copied template reads the scene's row";
  EXPECT_FLOAT_EQ(caja->peso, 20);
  EXPECT_EQ(caja->etiqueta, "segundo: 70 $ for 4 bills {0:00}");  // other braces stay text
  // $index counts from 0, so the four bills give 0 to 3.
  EXPECT_EQ(caja->numeros, (std::vector<int>{0, 1, 2, 3}));
  struct Copia {
    const char* name;
    int monto;
    const char* etiqueta;
    eng::Vec3 pos;
  };
  // For the bills 10, 10, 20, 50, index counts all copies from 0, repeat counts equal values from
  // 1, group numbers the different values from 0 and count is how often the value occurs.
  // {_repeat} adds a suffix only to a value that occurs more than once. The offset is group,
  // repeat - 1 and index times their spacing: B10_2 has 0, 1 and 1, so [1, 0, 0] becomes (1, 1,
  // 0.5).
  const Copia copias[] = {{"B10_1", 10, "0/1/0/2", {1, 0, 0}},
                          {"B10_2", 10, "1/2/0/2", {1, 1, 0.5f}},
                          {"B20", 20, "2/1/1/1", {2, 2, 0}},
                          {"B50", 50, "3/1/2/1", {3, 3, 0}}};
  for (const Copia& c : copias) {
    SCOPED_TRACE(c.name);
    eng::GameObject* g = eng::FindObject(c.name);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetComponent<Caja>()->monto, c.monto);
    EXPECT_EQ(g->GetComponent<Caja>()->etiqueta, c.etiqueta);
    // The "." in the template must lead each copy to itself.
    EXPECT_EQ(g->GetComponent<Caja>()->destino.get(), g);
    EXPECT_NEAR(glm::distance(g->transform()->localPosition(), c.pos), 0.f, 1e-6f);
  }
}

TEST_F(ContentTest, ObjectsAndValuesMayDependOnTheLevelRow) {
  // A beard of 0 counts as false, so SinBarba is built and ConBarba is not.
  Levels(R"([{"scenes": [3], "tools": ["Crema", "Mascarilla"], "beard": 0, "name": "x"}])");
  eng::World w;
  // "anyOf" holds when a listed value is found in "of", which may be a list, as $level.tools, or
  // one value, as $item. Barba is built because Crema is among the tools; Cejas needs Pinza and is
  // left out. Among the repeated objects the condition is decided per copy, so just PasoMascarilla
  // remains.
  auto err = Build(w, R"({"objects": [
    {"name": "Barba", "onlyIf": {"of": "$level.tools", "anyOf": ["Crema", "Navaja"]}},
    {"name": "Cejas", "onlyIf": {"of": "$level.tools", "anyOf": ["Pinza"]}},
    {"name": "SinBarba", "onlyIf": {"not": "$level.beard"}},
    {"name": "ConBarba", "onlyIf": "$level.beard"},
    {"name": "Siempre", "onlyIf": true, "children": [{"name": "Nunca", "onlyIf": false}]},
    {"forEachOf": "$level.tools", "name": "Paso{item}", "onlyIf": {"of": "$item", "anyOf": ["Mascarilla"]}},
    {"name": "Caja", "components": [{"type": "Caja",
       "monto": {"if": {"of": "$level.tools", "anyOf": ["Crema"]}, "then": 1, "else": 2},
       "etiqueta": {"if": "$level.beard", "then": "barba", "else": "{level.name}"},
       "numeros": {"forEachOf": "$level.tools",
                   "values": ["$index", {"if": {"of": "$item", "anyOf": ["Mascarilla"]}, "then": 100}]},
       "lista": ["Barba", {"if": false, "then": "Caja"}, {"if": true, "then": "Siempre"}]}]}
  ]})");
  ASSERT_FALSE(err) << err->what();
  EXPECT_NE(eng::FindObject("Barba"), nullptr);
  EXPECT_EQ(eng::FindObject("Cejas", true), nullptr);
  EXPECT_NE(eng::FindObject("SinBarba"), nullptr);
  EXPECT_EQ(eng::FindObject("ConBarba", true), nullptr);
  // The child's own condition is false, so the parent is built without it.
  EXPECT_EQ(eng::FindObject("Siempre")->transform()->childCount(), 0);
  EXPECT_NE(eng::FindObject("PasoMascarilla"), nullptr);
  EXPECT_EQ(eng::FindObject("PasoCrema", true), nullptr);
  auto* caja = eng::FindObject("Caja")->GetComponent<Caja>();
  EXPECT_EQ(caja->monto, 1);
  EXPECT_EQ(caja->etiqueta, "x");
  // Each tool gives its index and, for Mascarilla alone, 100: Crema adds 0, Mascarilla adds 1 and
  // 100. A false "if" without "else" adds nothing to a list.
  EXPECT_EQ(caja->numeros, (std::vector<int>{0, 1, 100}));
  // The entry with the false condition is dropped, not kept as an empty reference, so Siempre
  // moves up to index 1.
  ASSERT_EQ(caja->lista.size(), 2u);
  EXPECT_EQ(caja->lista[1]->name, "Siempre");
}

TEST_F(ContentTest, AConditionThatIsNoneIsNamedWithItsPlace) {
  Levels(R"([{"scenes": [3], "tools": ["Crema"]}])");
  // The condition sits on the template's own root, which the last case expects to be refused.
  Write("templates/Levels/Condicional.json", R"({"name": "C", "onlyIf": true})");
  struct Case {
    const char* label;
    const char* objects;
    const char* where;
    const char* expected;
  };
  // A false "if" without "else" is fine in a list, where the entry drops out, but monto is a
  // single number and would be left without a value. In the last case the place is a pointer
  // within the template, so it starts at /onlyIf and not at /objects.
  const Case cases[] = {
      {"plain text", R"([{"name": "x", "onlyIf": "Crema"}])", "/objects/0/onlyIf", "a condition"},
      {"a key the row lacks", R"([{"name": "x", "onlyIf": "$level.beard"}])", "/objects/0/onlyIf",
       "a key of the level row"},
      {"a list to look in that is not one", R"([{"name": "x", "onlyIf": {"of": "$level.tools", "anyOf": "Crema"}}])",
       "/objects/0/onlyIf/anyOf", "a list of the values"},
      {"a value left out where it cannot be",
       R"([{"components": [{"type": "Caja", "monto": {"if": false, "then": 1}}]}])", "/objects/0/components/0/monto",
       "an \"else\" value"},
      {"a conditional value with more", R"([{"components": [{"type": "Caja", "monto": {"if": true, "then": 1, "or": 2}}]}])",
       "/objects/0/components/0/monto/or", "only \"if\", \"then\" and \"else\""},
      {"a condition on a template's root", R"([{"template": "Levels/Condicional"}])", "/onlyIf",
       "a condition on a copy of the template"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::World w;
    auto err = Build(w, std::string(R"({"objects": )") + c.objects + "}");
    // Stops here if the scene loaded, since the lines below read the error.
    ASSERT_TRUE(err) << "loaded without an error";
    EXPECT_EQ(err->where(), c.where) << err->what();
    EXPECT_NE(err->expected().find(c.expected), std::string::npos) << err->what();
    EXPECT_EQ(w.objectCount(), 0u);
  }
}

TEST_F(ContentTest, AValueARowLeavesOutIsTheGamesDefault) {
  Levels(R"([{"scenes": [3], "price": 70}])");
  // Has to follow Levels, which clears the defaults. The row lacks tweezers and takes the 6; it
  // has its own price, so the 1 is not used.
  eng::SetLevelRowDefaults({{"tweezers", 6}, {"price", 1}});
  eng::World w;
  auto err = Build(w, R"({"objects": [{"name": "Caja", "components": [{"type": "Caja", "monto": "$level.tweezers",
     "peso": "$level.price"}]}]})");
  ASSERT_FALSE(err) << err->what();
  auto* caja = eng::FindObject("Caja")->GetComponent<Caja>();
  EXPECT_EQ(caja->monto, 6);
  EXPECT_FLOAT_EQ(caja->peso, 70) << "the row's own value stands";
}

TEST_F(ContentTest, BadValuesAndOverridesAreNamedWithTheirPlace) {
  Levels(R"([{"scenes": [3], "price": 70, "bills": [10, 20], "name": "uno"}])");
  struct Case {
    const char* label;
    const char* objects;
    int index;
    const char* where;
    const char* expected;
  };
  // Index 7 is in no row, so $level has nothing to read there. In a pointer a slash inside a key
  // is written ~1, which turns "Punta/No" into Punta~1No. An error in a repeated object points to
  // the object as written and names the copy in its text: entry 0, value 10. The number
  // 18446744073709551615 fits an unsigned 64-bit integer, so the range check must refuse it before
  // narrowing could turn it into -1.
  const Case cases[] = {
      {"unknown key of the row", R"([{"components": [{"type": "Caja", "monto": "$level.pric"}]}])", 3,
       "/objects/0/components/0/monto", "\"pric\" is not one; it has: bills, name, price, scenes"},
      {"index past the end", R"([{"components": [{"type": "Caja", "monto": "$level.bills[2]"}]}])", 3,
       "/objects/0/components/0/monto", "an index below 2"},
      {"scene in no row", R"([{"components": [{"type": "Caja", "monto": "$level.price"}]}])", 7,
       "/objects/0/components/0/monto", "build index 7"},
      {"a text where a number goes", R"([{"components": [{"type": "Caja", "monto": "$level.name"}]}])", 3,
       "/objects/0/components/0/monto", "an integer (\"$level.name\" is \"uno\")"},
      {"an entry outside a copy", R"([{"components": [{"type": "Caja", "monto": "$item"}]}])", 3,
       "/objects/0/components/0/monto", "inside a \"forEachOf\" copy"},
      {"a path to nothing", R"([{"template": "Levels/Pelo", "set": {"Nada": {"Caja": {"monto": 1}}}}])", 3,
       "/objects/0/set/Nada", "nothing is at \"Nada\""},
      {"a path with a slash", R"([{"template": "Levels/Pelo", "set": {"Punta/No": {"Caja": {"monto": 1}}}}])", 3,
       "/objects/0/set/Punta~1No", "nothing is at \"Punta/No\""},
      {"no such component there", R"([{"template": "Levels/Pelo", "set": {"Punta": {"Caja": {"monto": 1}}}}])", 3,
       "/objects/0/set/Punta/Caja", "a Caja on \"Punta\""},
      {"unknown type", R"([{"template": "Levels/Pelo", "set": {".": {"Cajon": {"monto": 1}}}}])", 3,
       "/objects/0/set/./Cajon", "a known component type"},
      {"unknown field", R"([{"template": "Levels/Pelo", "set": {".": {"Caja": {"montos": 1}}}}])", 3,
       "/objects/0/set/./Caja/montos", "a field of Caja"},
      {"wrong type", R"([{"template": "Levels/Pelo", "set": {".": {"Caja": {"monto": [1]}}}}])", 3,
       "/objects/0/set/./Caja/monto", "an integer"},
      {"wrong type in one copy", R"([{"forEachOf": "$level.bills", "template": "Levels/Pelo",
         "set": {".": {"Caja": {"etiqueta": "$item"}}}}])", 3,
       "/objects/0/set/./Caja/etiqueta", "a text (\"$item\" is 10) (in the copy for entry 0, 10)"},
      {"not a list", R"([{"forEachOf": "$level.price", "name": "x"}])", 3, "/objects/0/forEachOf", "a list"},
      {"spacing alone", R"([{"name": "x", "spacing": {"index": [1, 0, 0]}}])", 3, "/objects/0/spacing",
       "only beside \"forEachOf\""},
      {"a repeated value without its value", R"([{"components": [{"type": "Caja", "numeros": {"forEachOf": [1]}}]}])",
       3, "/objects/0/components/0/numeros", "\"value\" beside \"forEachOf\""},
      {"a bad index", R"([{"components": [{"type": "Caja", "monto": "$level.bills[x]"}]}])", 3,
       "/objects/0/components/0/monto", "a bad index"},
      {"an integer past 64 bits", R"([{"components": [{"type": "Caja", "monto": 18446744073709551615}]}])", 3,
       "/objects/0/components/0/monto", "an integer within 32 bits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::World w;
    auto err = Build(w, std::string(R"({"objects": )") + c.objects + "}", c.index);
    ASSERT_TRUE(err) << "loaded without an error";
    EXPECT_EQ(err->file(), "scenes/s.json");
    EXPECT_EQ(err->where(), c.where) << err->what();
    EXPECT_NE(err->expected().find(c.expected), std::string::npos) << err->what();
    EXPECT_EQ(w.objectCount(), 0u);
  }
}

TEST_F(ContentTest, ContentPastTheLimitsIsRefusedAtLoadWithoutExhaustingTheMachine) {
  // Puts depth copies of open before the leaf and as many of close after it: nested(2, "[", "0",
  // "]") is "[[0]]".
  auto nested = [](int depth, const std::string& open, const std::string& leaf, const std::string& close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += leaf;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
  };
  std::string muchos = "[";
  // One component more than the limit of 64.
  for (int i = 0; i < 65; ++i) muchos += std::string(i ? "," : "") + R"({"type": "Caja"})";
  muchos += "]";
  std::string largo(eng::ContentLimits::kText + 1, 'a');
  std::string lista = "[0";
  // With the 0 already there, this makes kArray + 1 entries, the shortest list that must be
  // refused.
  for (size_t i = 0; i < eng::ContentLimits::kArray; ++i) lista += ",0";
  lista += "]";
  // A template with 4,000 children, copied six times: 24,000 objects.
  std::string hijos;
  for (int i = 0; i < 4000; ++i) hijos += std::string(i ? "," : "") + R"({"name": "h"})";
  Write("templates/Levels/Grande.json", R"({"name": "Grande", "children": [)" + hijos + "]}");
  // Twenty templates, each copying the next.
  for (int i = 0; i < 20; ++i)
    Write("templates/Levels/Cadena" + std::to_string(i) + ".json",
          R"({"name": "c", "children": [{"template": "Levels/Cadena)" + std::to_string(i + 1) + R"("}]})");
  // Ends the chain with a real template, so the refusal comes from its depth and not from a
  // missing file.
  Write("templates/Levels/Cadena20.json", R"({"name": "fin"})");

  struct Case {
    const char* label;
    std::string objects;
    const char* expected;
  };
  // Each case should meet its own limit. 60 nested objects make about 122 JSON levels, an object
  // and an array each, which stays below 200 and so reaches the object limit of 48. Six copies of
  // Grande are 6 x 4001 = 24006 objects, over 20000; there, nested with depth 1 just adds the
  // brackets. 1e400 is larger than a double can hold, so the text is refused while it is being
  // parsed.
  const Case cases[] = {
      {"children 20,000 deep", "[" + nested(20000, R"({"name": "n", "children": [)", "", "]}") + "]",
       "nested at most 200 deep"},
      {"objects 60 deep", "[" + nested(60, R"({"children": [)", "", "]}") + "]", "objects nested at most 48 deep"},
      {"65 components", R"([{"components": )" + muchos + "}]", "at most 64 components"},
      {"a long text", R"([{"name": ")" + largo + R"("}])", "a text of at most"},
      {"a long array", R"([{"components": [{"type": "Caja", "numeros": )" + lista + "}]}]", "an array of at most"},
      {"too many objects", nested(1, "[", R"({"template": "Levels/Grande"},{"template": "Levels/Grande"},
         {"template": "Levels/Grande"},{"template": "Levels/Grande"},{"template": "Levels/Grande"},
         {"template": "Levels/Grande"})", "]"), "at most 20000 objects"},
      {"templates 20 deep", R"([{"template": "Levels/Cadena0"}])", "at most 16 deep"},
      {"a number past double range", R"([{"components": [{"type": "Caja", "peso": 1e400}]}])", "valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::World w;
    auto err = Build(w, R"({"objects": )" + c.objects + "}");
    ASSERT_TRUE(err) << "loaded without an error";
    EXPECT_NE(err->expected().find(c.expected), std::string::npos) << err->what();
    EXPECT_EQ(w.objectCount(), 0u);
  }
}

TEST_F(ContentTest, TheBuildPlanHasOnlyKnownKeysAndPathsInsideTheContentFolder) {
  Write("scenes/placeholder.json", R"({"objects": []})");
  struct Case {
    const char* label;
    const char* plan;
    const char* where;
    const char* expected;
  };
  // "fiel" must be refused because a scene without "file" is valid and would quietly get the
  // placeholder. "scenes/../../x.json" starts inside the folder but ends above it. 4294967296 is 2
  // to the 32nd, which would become the valid index 0 if it were cut to 32 bits before the range
  // check.
  const Case cases[] = {
      {"unknown key", R"({"scenes": [{"index": 0, "fiel": "scenes/placeholder.json"}]})", "/scenes/0/fiel",
       "one of the keys: index, name, file"},
      {"unknown top key", R"({"scenes": [], "placeholders": "x"})", "/placeholders", "one of the keys"},
      {"absolute path", R"({"scenes": [{"index": 0, "file": "/etc/passwd"}]})", "/scenes/0/file", "inside the content"},
      {"climbing out", R"({"scenes": [{"index": 0, "file": "scenes/../../x.json"}]})", "/scenes/0/file",
       "inside the content"},
      {"placeholder outside", R"({"placeholder": "../p.json", "scenes": []})", "/placeholder", "inside the content"},
      {"index past 32 bits", R"({"scenes": [{"index": 4294967296, "file": null}]})", "/scenes/0/index",
       "a build index from 0 to 999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Write("build.json", c.plan);
    eng::ContentStore store(root_);
    try {
      store.LoadBuildList();
      ADD_FAILURE() << "loaded without an error";
    } catch (const eng::ContentError& e) {
      EXPECT_EQ(e.file(), "build.json");
      EXPECT_EQ(e.where(), c.where) << e.what();
      EXPECT_NE(e.expected().find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST_F(ContentTest, AComponentWithAFixedLayerRefusesAnObjectOnAnyOther) {
  // Registered under a name of its own: the registry outlasts this test, and another test expects
  // "Cajon" to be an unknown type.
  eng::Registry::Get().Add<Cajon>("PruebaCajon");
  // The type has to be registered first; for an unknown name this call throws, as the last line of
  // the test checks.
  eng::Registry::Get().RequireLayer("PruebaCajon", 14);
  Write("templates/Levels/Cajon.json", R"({"name": "Cajon", "layer": 14, "components": [{"type": "PruebaCajon"}]})");
  struct Case {
    const char* scene;
    const char* where;  // "" = loads
  };
  // The child in the third scene gives no layer, and the missing key is still named as the place.
  // In the fourth the copy's layer 3 replaces the template's 14, so the error points to the
  // scene's object.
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
      // Reaching this line is right only for the scenes with an empty where.
      EXPECT_STREQ(c.where, "") << "loaded";
    } catch (const eng::ContentError& e) {
      // A scene that should load but throws fails here, since its expected place is empty.
      EXPECT_EQ(e.where(), c.where) << e.what();
      EXPECT_NE(e.expected().find("layer 14 for an object with PruebaCajon"), std::string::npos) << e.what();
      EXPECT_EQ(w.objectCount(), 0u);
    }
  }
  EXPECT_THROW(eng::Registry::Get().RequireLayer("PruebaNoRegistrado", 14), std::logic_error);
}

}  // namespace
