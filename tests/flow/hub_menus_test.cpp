// The hub's menus: the tools and daily menus, equipping and claiming clipper models, the
// settings panel's maintenance buttons, and the buttons that wait for the first level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/scenario.h"
#include "engine/services/services.h"
#include "flow/botones_hub.h"
#include "flow/tap_to_start_script.h"
#include "platform/ui.h"
#include "tests/flow/level_flow_support.h"

namespace {

// A hub controller with its nine pictures, equip and claim buttons, menus and settings panel.
struct Hub {
  MundoDeNivel m{1};
  TapToStartScript* hub = nullptr;
  // fotos and equipar are indexed by model, 0 to 8. reclamar holds models 1 to 7 at n - 1, because
  // neither the basic nor the special model has a claim button here.
  std::vector<eng::GameObject*> fotos, equipar, reclamar, botones;
  eng::GameObject *herramientas = nullptr, *daily = nullptr, *marco = nullptr, *ajustes = nullptr,
                  *pregunta = nullptr;
  eng::Image* fondoDaily = nullptr;
  std::vector<nlohmann::ordered_json> eventos;

  Hub() {
    // The callback captures this, so a Hub must stay where it was built. The destructor removes
    // the callback before eventos is destroyed.
    eng::SetServiceTracer([this](const nlohmann::ordered_json& j) {
      if (j["kind"] == "analytics") eventos.push_back(j);
    });
  }
  ~Hub() { eng::SetServiceTracer(nullptr); }

  // Kept apart from the constructor so that a test can fill the store first. The step at the end
  // lets the controller start before the test calls it.
  void Crear() {
    auto* raiz = m.w.CreateObject("Menu", nullptr, true);
    hub = raiz->AddComponent<TapToStartScript>();
    auto hijo = [&](std::string n, bool activo) {
      auto* o = m.w.CreateObject(std::move(n), raiz->transform());
      o->SetActive(activo);
      return o;
    };
    for (int n = 0; n <= 8; ++n) {
      fotos.push_back(hijo("Foto" + std::to_string(n), true));
      // The pictures differ in x by 10 per model, so comparing positions tells which model the
      // frame has moved to.
      fotos.back()->transform()->SetPosition({10.0f * n, 5, 0});
      equipar.push_back(hijo("Equipar" + std::to_string(n), false));
      hub->Afeitadoras.push_back(fotos.back());
      hub->botonesEquip.push_back(equipar.back());
      if (n >= 1 && n <= 7) {
        reclamar.push_back(hijo("Reclamar" + std::to_string(n), false));
        hub->botonesClaim.push_back(reclamar.back());
      }
    }
    for (int i = 0; i < 3; ++i) {
      botones.push_back(hijo("Boton" + std::to_string(i), true));
      hub->BotonesHerramientas.push_back(botones.back());
    }
    // The two menus are closed in different ways: the tools menu stays active at scale 0, while
    // the daily menu is also inactive. The tools test therefore looks at scale, and the daily test
    // at activeSelf too.
    hub->MenuHerramientas = herramientas = hijo("MenuHerramientas", true);
    herramientas->transform()->SetLocalScale(eng::Vec3(0));
    hub->MenuDaily = daily = hijo("MenuDaily", false);
    daily->transform()->SetLocalScale(eng::Vec3(0));
    auto* fondo = hijo("FondoDaily", true);
    hub->fondoPanelDaily = fondoDaily = fondo->AddComponent<eng::Image>();
    fondoDaily->SetEnabled(false);
    hub->ImagenEquipada = marco = hijo("Marco", true);
    hub->panelAjustes = ajustes = hijo("PanelAjustes", false);
    // As a child of the settings panel, the question is active in the hierarchy only while that
    // panel is open, which is why the erase test calls AbrirAjustes first.
    hub->preguntaBorrar = pregunta = m.w.CreateObject("Pregunta", ajustes->transform());
    pregunta->SetActive(false);
    m.w.FinishBuilding(raiz);
    m.w.Step(MundoDeNivel::dt);
  }
  // primero is the model number of slot 0, so the result reads as model numbers: for reclamar with
  // primero 1, active slots 0 and 2 give {1, 3}.
  std::vector<int> Mostrados(const std::vector<eng::GameObject*>& v, int primero) const {
    std::vector<int> out;
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i]->activeSelf()) out.push_back(static_cast<int>(i) + primero);
    return out;
  }
  // Joins name and value, so "menu tools" with the value "open" becomes "menu tools:open". Events
  // without a name are passed over, and a missing value leaves the text ending in a colon.
  std::vector<std::string> Diseno() const {
    std::vector<std::string> out;
    for (auto& e : eventos)
      if (e.contains("name")) out.push_back(e["name"].get<std::string>() + ":" + e.value("value", ""));
    return out;
  }
};

// A claim button needs a model number no higher than the offered count and a model not yet owned.
// With 3 offered and 2 owned, 1 and 3 remain.
TEST(TapToStartScript, ClaimButtonsShowForTheModelsOfferedButNotTaken) {
  struct Caso {
    const char* caso;
    int ofrecidos;
    std::vector<int> propios;
    std::vector<int> reclamables;
  };
  for (const Caso& c : {Caso{"fresh store", 0, {}, {}}, Caso{"three offered, two owned", 3, {2}, {1, 3}},
                        Caso{"all offered and owned", 7, {1, 2, 3, 4, 5, 6, 7}, {}}}) {
    SCOPED_TRACE(c.caso);
    Hub h;
    h.m.store.SetInt("herramientaDesbloqueableActual", c.ofrecidos);
    for (int n : c.propios) h.m.store.SetInt("herramientas" + std::to_string(n), 1);
    h.Crear();
    EXPECT_EQ(h.Mostrados(h.reclamar, 1), c.reclamables);
  }
}

// Model 0 counts as owned without a key, and the special model is 8. From {0, 2, 8}, equipping 0
// leaves {2, 8}, equipping 8 leaves {0, 2} and equipping 2 leaves {0, 8}, so the model equipped
// before must get its button back.
TEST(TapToStartScript, EquippingShowsTheEquipButtonsOfExactlyTheOtherOwnedModels) {
  Hub h;
  h.m.store.SetInt("herramientas2", 1);
  h.m.store.SetInt("herramientasEspecial", 1);
  h.m.store.SetInt("herramientasEquipada", 2);
  h.Crear();
  h.hub->UpgradeAfeitadora0();
  EXPECT_EQ(h.m.Int("herramientasEquipada"), 0);
  EXPECT_EQ(h.Mostrados(h.equipar, 0), (std::vector<int>{2, 8}));
  EXPECT_EQ(h.marco->transform()->position(), h.fotos[0]->transform()->position());

  h.hub->UpgradeAfeitadoraEspecial();
  EXPECT_EQ(h.m.Int("herramientasEquipada"), 8);
  EXPECT_EQ(h.Mostrados(h.equipar, 0), (std::vector<int>{0, 2}));
  EXPECT_EQ(h.marco->transform()->position(), h.fotos[8]->transform()->position());

  h.hub->UpgradeAfeitadora2();
  EXPECT_EQ(h.Mostrados(h.equipar, 0), (std::vector<int>{0, 8}));
}

TEST(TapToStartScript, AHubClaimUnlocksTheModelBehindAWatchedVideoWithoutEquippingIt) {
  Hub h;
  h.m.store.SetInt("herramientaDesbloqueableActual", 2);
  h.Crear();
  ASSERT_EQ(h.Mostrados(h.reclamar, 1), (std::vector<int>{1, 2}));
  int avisos = 0;
  auto id = TapToStartScript::OnHabilitarHerramienta2.Add([&] { ++avisos; });
  // Outcomes are used in this order, so the first claim meets the skipped video. The result comes
  // some frames after the call, hence the short advance before the checks.
  h.m.Videos({"skipped", "success"});
  h.hub->ClaimHerramienta2();
  h.m.w.Advance(0.1);
  EXPECT_EQ(h.m.Int("herramientas2"), 0) << "a video not watched grants nothing";
  EXPECT_EQ(h.m.Int("herramientasListas"), 0);
  EXPECT_EQ(h.Mostrados(h.reclamar, 1), (std::vector<int>{1, 2}));
  EXPECT_EQ(avisos, 0);

  // Both taps go in before a video has ended, so the model is still not owned at the second one.
  // The count and the notice must stay at 1 all the same, which means that ownership has to be
  // looked at when the reward arrives.
  h.hub->ClaimHerramienta2();
  h.hub->ClaimHerramienta2();  // a double tap: two videos, one model
  h.m.w.Advance(0.1);
  TapToStartScript::OnHabilitarHerramienta2.Remove(id);
  EXPECT_EQ(h.m.Int("herramientas2"), 1);
  EXPECT_EQ(h.m.Int("herramientasListas"), 1);
  EXPECT_EQ(h.m.Int("herramientasEquipada"), 0);
  EXPECT_EQ(h.Mostrados(h.reclamar, 1), (std::vector<int>{1}));
  EXPECT_EQ(avisos, 1);
}

// The repeated calls stand for double taps, and the event list at the end would show one that got
// through. Opening has the hub's buttons at 0 by 0.25 s and the menu at full size by 0.75 s;
// closing reverses both.
TEST(TapToStartScript, TheToolsMenuOpensAndClosesOnceWithItsTweensAndDesignEvents) {
  Hub h;
  h.Crear();
  h.hub->AbirMenuHerramientas();
  h.hub->AbirMenuHerramientas();
  h.m.w.Advance(0.25);
  EXPECT_FLOAT_EQ(h.botones[0]->transform()->localScale().x, 0.0f);
  h.m.w.Advance(0.5);
  EXPECT_FLOAT_EQ(h.herramientas->transform()->localScale().x, 1.0f);
  EXPECT_TRUE(h.hub->menuHerramientasAbierto);
  h.hub->CerrarMenuHerramientas();
  h.hub->CerrarMenuHerramientas();
  h.m.w.Advance(0.75);
  EXPECT_FLOAT_EQ(h.herramientas->transform()->localScale().x, 0.0f);
  EXPECT_FLOAT_EQ(h.botones[2]->transform()->localScale().y, 1.0f);
  EXPECT_FALSE(h.hub->menuHerramientasAbierto);
  EXPECT_EQ(h.Diseno(), (std::vector<std::string>{"menu tools:open", "menu tools:closed"}));
}

// Opening is animated, but closing takes effect inside the call, so no time is advanced before its
// checks. Unlike the tools menu, a second CerrarDaily reports again, which gives two closed
// events.
TEST(TapToStartScript, TheDailyMenuShowsWithItsBackgroundAndAlwaysReportsClosing) {
  Hub h;
  h.Crear();
  h.hub->AbrirDaily();
  EXPECT_TRUE(h.daily->activeSelf());
  EXPECT_TRUE(h.fondoDaily->enabled());
  h.m.w.Advance(0.75);
  EXPECT_FLOAT_EQ(h.daily->transform()->localScale().x, 1.0f);
  h.hub->CerrarDaily();
  EXPECT_FALSE(h.daily->activeSelf());
  EXPECT_FALSE(h.fondoDaily->enabled());
  h.hub->CerrarDaily();
  EXPECT_EQ(h.Diseno(), (std::vector<std::string>{"menu daily:open", "menu daily:closed", "menu daily:closed"}));
}

TEST(TapToStartScript, TheEraseAsksFirstAndOnlyTheConfirmationErases) {
  Hub h;
  h.m.store.SetInt("dineroBarberShop12", 500);
  h.m.store.SetInt("herramientas3", 1);
  h.Crear();
  int borrados = 0;
  auto id = TapToStartScript::Reset.Add([&] {
    ++borrados;
    // The default of -1 tells a missing key from a stored 0. The erase has to come before the
    // signal, or a listener that reads the store again would pick up the old values.
    EXPECT_EQ(h.m.Int("dineroBarberShop12", -1), -1) << "the store is empty when Reset is heard";
  });
  h.hub->AbrirAjustes();
  h.hub->BorrarTodo();
  EXPECT_TRUE(h.pregunta->activeInHierarchy());
  EXPECT_EQ(h.m.Int("dineroBarberShop12"), 500);
  h.hub->CancelarBorrarTodo();
  EXPECT_FALSE(h.pregunta->activeSelf());
  EXPECT_EQ(h.m.Int("herramientas3"), 1);
  h.hub->BorrarTodo();
  h.hub->ConfirmarBorrarTodo();
  TapToStartScript::Reset.Remove(id);
  EXPECT_EQ(borrados, 1);
  EXPECT_FALSE(h.m.store.HasKey("herramientas3"));
}

TEST(TapToStartScript, TheMoneyButtonSetsALotOfMoneyAndSaysSo) {
  Hub h;
  h.Crear();
  int avisos = 0;
  auto id = TapToStartScript::Money.Add([&] { ++avisos; });
  h.hub->DineroInfinito();
  TapToStartScript::Money.Remove(id);
  EXPECT_EQ(h.m.Int("dineroBarberShop12"), 99999999);
  EXPECT_EQ(avisos, 1);
}

TEST(TapToStartScript, UpgradeLevelOpensTheBarbershopUpgradeScene) {
  Hub h;
  h.Crear();
  h.hub->UpgradeLevel();
  EXPECT_EQ(h.m.Cargada(), 2);
  EXPECT_EQ(h.Diseno(), (std::vector<std::string>{"menu upgrades:open"}));
}

// Choosing a VIP level sets Nivelespasados back to 0, so the count alone cannot tell that a level
// was ever finished. The flag keeps that answer: the second case checks that it is written from
// the count, the third that it shows the button when the count is 0.
TEST(BotonToolController, StaysHiddenUntilTheFirstLevelAndThenForGood) {
  struct Caso {
    const char* caso;
    int niveles, bandera;
    bool visible;
  };
  for (const Caso& c : {Caso{"fresh store", 0, 0, false}, Caso{"after a level", 1, 0, true},
                        Caso{"after a VIP level reset the count", 0, 1, true}}) {
    SCOPED_TRACE(c.caso);
    MundoDeNivel m(1);
    m.store.SetInt("Nivelespasados", c.niveles);
    if (c.bandera) m.store.SetInt("dailyRewardCheckBoton1", c.bandera);
    auto* o = m.w.CreateObject("BotonTools", nullptr, true);
    auto* imagen = o->AddComponent<eng::Image>();
    auto* boton = o->AddComponent<eng::Button>();
    // Both components start disabled, so a visible button is the controller's doing.
    imagen->SetEnabled(false);
    boton->SetEnabled(false);
    o->AddComponent<BotonToolController>();
    m.w.FinishBuilding(o);
    m.w.Step(MundoDeNivel::dt);
    EXPECT_EQ(imagen->enabled(), c.visible);
    EXPECT_EQ(boton->enabled(), c.visible);
    EXPECT_EQ(m.Int("dailyRewardCheckBoton1"), c.visible ? 1 : 0);
  }
}

// The hub as built from its scene file, driven by presses on its buttons.
std::vector<nlohmann::json> CorrerHub(const std::string& prefs, const std::string& pasos) {
  // Both arguments are pasted in as JSON text: prefs must be an object and pasos an array, or the
  // parse throws.
  const nlohmann::json scenario =
      nlohmann::json::parse(R"({"start_scene": 1, "prefs": )" + prefs + R"(, "steps": )" + pasos + "}");
  std::ostringstream out, err;
  const int rc = app::RunScenario(scenario, "hub.json", {}, out, err);
  EXPECT_EQ(rc, 0) << err.str();
  std::vector<nlohmann::json> lines;
  std::istringstream in(out.str());
  // The runner's output is one JSON document per line. The check of rc above does not stop the
  // test, so callers assert that lines came back before they use back().
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(HubMenus, TheSceneEquipsAModelThroughTheToolsMenu) {
  // The day's reward already claimed, so the daily panel does not open over the menu by itself.
  const auto lines = CorrerHub(R"({"Nivelespasados": 2, "herramientas3": 1, "herramientasListas": 1,
                                   "dailyrewardcobrada": 1, "finEspera": 0})",
                               R"([{"wait": 0.3}, {"press": "BotonHerramientas"}, {"wait": 0.8},
                                   {"press": "Equipar3"}, {"wait": 0.1}])");
  ASSERT_FALSE(lines.empty());
  // The last line of output carries the store as the steps left it.
  EXPECT_EQ(lines.back()["prefs"]["herramientasEquipada"], 3);
}

TEST(HubMenus, TheSceneErasesOnlyAfterTheQuestion) {
  const auto lines = CorrerHub(R"({"dineroBarberShop12": 700})",
                               R"([{"wait": 0.3}, {"press": "BotonAjustes"}, {"wait": 0.1}, {"press": "Borrar"},
                                   {"wait": 0.1}, {"press": "Si"}, {"wait": 0.1}])");
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back()["prefs"].empty());
  bool reset = false;
  for (auto& l : lines) reset |= l["kind"] == "event" && l["name"] == "TapToStartScript.Reset";
  EXPECT_TRUE(reset);
}

}  // namespace
