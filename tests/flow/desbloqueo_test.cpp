// The unlock panel at the end of a level (the offered clipper model and its progress bar), the
// hub's inventory of owned models and the small pieces around them.
#include <gtest/gtest.h>

#include "rewards/senales.h"

#include <nlohmann/json.hpp>

#include "cashier/cliente_pago.h"
#include "economy/senales_multiplicador.h"
#include "engine/services/services.h"
#include "flow/desbloqueo_herramienta.h"
#include "flow/inventario_de_herramientas.h"
#include "flow/panel_level_complete.h"
#include "flow/piezas_desbloqueo.h"
#include "flow/senales.h"
#include "platform/ui.h"
#include "tests/flow/level_flow_support.h"

namespace {

// Avanzar is called on the class itself, so the rule is checked without a world. A value up to 80
// gains 20 and 100 stays at 100, but a value strictly between them, such as 85, restarts at 20
// instead of becoming 105.
TEST(SliderDesbloqueoHerramienta, AdvancesTwentyPerLevelAndStartsAgainAboveEighty) {
  struct Caso {
    int antes, despues;
  };
  for (Caso c : {Caso{0, 20}, Caso{20, 40}, Caso{40, 60}, Caso{80, 100}, Caso{100, 100}, Caso{85, 20}, Caso{99, 20}}) {
    SCOPED_TRACE(c.antes);
    EXPECT_EQ(SliderDesbloqueoHerramienta::Avanzar(c.antes), c.despues);
  }
}

// An unlock panel with seven model panels (each with its bar and text) and the three buttons.
struct PanelDesbloqueo {
  MundoDeNivel m{5};
  DesbloqeoHerramienta* ctrl = nullptr;
  eng::GameObject *claim = nullptr, *noThanks = nullptr, *next = nullptr;
  std::vector<eng::GameObject*> modelos;
  std::vector<eng::Image*> barras;
  std::vector<eng::Text*> textos;

  // A zero argument leaves its key out of the store, so PanelDesbloqueo(0, 40) is a player with no
  // offer recorded yet. The keys are written before the controller exists, so its start-up already
  // finds them.
  explicit PanelDesbloqueo(int ofrecido, int porcentaje) {
    if (ofrecido) m.store.SetInt("herramientaDesbloqueableActual", ofrecido);
    if (porcentaje) m.store.SetInt("porcentaje", porcentaje);
    auto* raiz = m.w.CreateObject("Panel", nullptr, true);
    auto* fondo = raiz->AddComponent<eng::Image>();
    fondo->SetEnabled(false);
    ctrl = raiz->AddComponent<DesbloqeoHerramienta>();
    // The slot is one less than the model's number: modelos[2] is "Modelo3". With 2 stored as the
    // offer, the panel therefore shows slot 2, the third model.
    for (int i = 0; i < 7; ++i) {
      auto* modelo = m.w.CreateObject("Modelo" + std::to_string(i + 1), raiz->transform());
      // Hidden at first, so whatever ActivosModelos counts later was switched on by the
      // controller.
      modelo->SetActive(false);
      auto* barra = m.w.CreateObject("Barra", modelo->transform());
      auto* relleno = barra->AddComponent<eng::Image>();
      relleno->SetFillAmount(0);
      auto* texto = barra->AddComponent<eng::Text>();
      auto* slider = barra->AddComponent<SliderDesbloqueoHerramienta>();
      slider->desbloqueoHerramienta = relleno;
      slider->texto = texto;
      modelos.push_back(modelo);
      barras.push_back(relleno);
      textos.push_back(texto);
      ctrl->panel.push_back(modelo);
    }
    auto boton = [&](const char* n) {
      auto* b = m.w.CreateObject(n, raiz->transform());
      b->SetActive(false);
      return b;
    };
    ctrl->claimNow = claim = boton("ClaimNow");
    ctrl->NOThanks = noThanks = boton("NoThanks");
    ctrl->Next = next = boton("Next");
    // The list and the buttons are filled in before this call and the first frame, so the
    // controller starts with its references set. Tests raise their signals after that frame.
    m.w.FinishBuilding(raiz);
    m.w.Step(MundoDeNivel::dt);
  }
  int ActivosModelos() const {
    int n = 0;
    for (auto* o : modelos) n += o->activeSelf() ? 1 : 0;
    return n;
  }
};

// An offer of 2 selects slot 2, and 80 + 20 reaches 100, the value that brings out the claim
// button. Times run from the signal: the bar is full by 1.05 s, with the decline button still
// hidden, and that button is visible at 2.05 s.
TEST(DesbloqeoHerramienta, At80TheBarFillsTo100WithClaimAtOnceAndDeclineTwoSecondsLater) {
  PanelDesbloqueo p(2, 80);
  senales::MultiplierCtrl::OnMostrarDesbloqueo.Raise();
  EXPECT_TRUE(p.modelos[2]->activeSelf());
  EXPECT_EQ(p.ActivosModelos(), 1);
  // The stored progress jumps to 100 with the signal, before the bar has moved; the animation then
  // catches up with it.
  EXPECT_EQ(p.m.Int("porcentaje"), 100);
  EXPECT_TRUE(p.claim->activeSelf());
  EXPECT_FALSE(p.noThanks->activeSelf());
  EXPECT_FALSE(p.next->activeSelf());
  // Half of the fill should give 0.5, and the tolerance of 0.02 absorbs the rounding to whole
  // frames. The number in the text is still running here, so just its percent sign is checked.
  p.m.w.Advance(0.5);
  EXPECT_NEAR(p.barras[2]->fillAmount(), 0.5f, 0.02f) << "the bar fills from empty over 1 s";
  EXPECT_EQ(p.textos[2]->text.back(), '%');
  p.m.w.Advance(0.55);
  EXPECT_FLOAT_EQ(p.barras[2]->fillAmount(), 1.0f);
  EXPECT_EQ(p.textos[2]->text, "100%");
  EXPECT_FALSE(p.noThanks->activeSelf());
  p.m.w.Advance(1.0);
  EXPECT_TRUE(p.noThanks->activeSelf());
  EXPECT_FALSE(p.next->activeSelf());
}

TEST(DesbloqeoHerramienta, At40TheBarGoesTo60AndOnlyNextShows) {
  PanelDesbloqueo p(0, 40);
  senales::MultiplierCtrl::OnMostrarDesbloqueo.Raise();
  p.m.w.Advance(1.05);
  EXPECT_TRUE(p.modelos[0]->activeSelf());
  EXPECT_EQ(p.m.Int("porcentaje"), 60);
  EXPECT_FLOAT_EQ(p.barras[0]->fillAmount(), 0.6f);
  EXPECT_EQ(p.textos[0]->text, "60%");
  EXPECT_TRUE(p.next->activeSelf());
  // This is 3.55 s after the signal, well past the moment when the decline button comes out in the
  // 80 case. At 60 the bar is not full, so there is nothing to claim or decline.
  p.m.w.Advance(2.5);
  EXPECT_FALSE(p.claim->activeSelf());
  EXPECT_FALSE(p.noThanks->activeSelf());
}

// Slots run from 0 to 6, so 7 is the first value with no panel, 9 lies further out and -1 lies
// below the range. Such a value must be turned away before it indexes the list, and the player
// still needs Next to leave.
TEST(DesbloqeoHerramienta, WithEveryModelOfferedOnlyNextShows) {
  for (int ofrecido : {7, 9, -1}) {
    SCOPED_TRACE(ofrecido);
    PanelDesbloqueo p(ofrecido, 100);
    senales::MultiplierCtrl::OnMostrarDesbloqueo.Raise();
    p.m.w.Advance(2.5);
    EXPECT_EQ(p.ActivosModelos(), 0);
    EXPECT_EQ(p.m.Int("porcentaje"), 100) << "no bar, no progress";
    EXPECT_TRUE(p.next->activeSelf());
    EXPECT_FALSE(p.claim->activeSelf());
    EXPECT_FALSE(p.noThanks->activeSelf());
  }
}

// Two signals drive this panel: PanelLevelComplete's turns on the background, while
// MultiplierCtrl's, raised in the tests above, brings out the model and the buttons.
TEST(DesbloqeoHerramienta, TheBackgroundComesOnWhenTheLevelCompletePanelHandsOver) {
  PanelDesbloqueo p(0, 0);
  auto* fondo = p.ctrl->gameObject()->GetComponent<eng::Image>();
  EXPECT_FALSE(fondo->enabled());
  PanelLevelComplete::OnMostrarDesbloqueo.Raise();
  EXPECT_TRUE(fondo->enabled());
}

// ---------------------------------------------------------------------------------------------
// The hub's inventory

struct Inventario {
  MundoDeNivel m{1};
  InventarioDeHerramientas* inv = nullptr;
  std::vector<eng::GameObject*> fotos, botones, falsos, sombras;
  eng::GameObject* marco = nullptr;

  // Building is separate from construction so that a test can first put owned and equipped models
  // in the store.
  void Crear() {
    auto* raiz = m.w.CreateObject("MenuHerramientas", nullptr, true);
    inv = raiz->AddComponent<InventarioDeHerramientas>();
    auto hijo = [&](std::string n, bool activo, float x = 0) {
      auto* o = m.w.CreateObject(std::move(n), raiz->transform());
      o->transform()->SetLocalPosition({x, 0, 0});
      o->SetActive(activo);
      return o;
    };
    // Slot n belongs to model n: 0 is the basic model and 8 the special one. Model 0 has no
    // placeholder, so in falsos and sombras model n sits at n - 1.
    for (int n = 0; n <= 8; ++n) {
      // The pictures stand 100 apart, so the frame's x tells which model it surrounds: 300 means
      // model 3.
      fotos.push_back(hijo("Foto" + std::to_string(n), n == 0, 100.0f * n));
      botones.push_back(hijo("Equipar" + std::to_string(n), n == 0));
      inv->Herramientas.push_back(fotos.back());
      inv->Botones.push_back(botones.back());
      if (n >= 1) {
        falsos.push_back(hijo("Falso" + std::to_string(n), true));
        sombras.push_back(hijo("Sombra" + std::to_string(n), true));
        inv->BotonesFalsos.push_back(falsos.back());
        inv->SombrasHerramientas.push_back(sombras.back());
      }
    }
    marco = hijo("Marco", true);
    inv->MarcoEquipped = marco;
    m.w.FinishBuilding(raiz);
  }
};

TEST(InventarioDeHerramientas, ShowsTheOwnedModelsAndHidesTheirPlaceholders) {
  Inventario i;
  i.m.store.SetInt("herramientas1", 1);
  i.m.store.SetInt("herramientas3", 1);
  i.m.store.SetInt("herramientasEspecial", 1);
  i.Crear();
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    const bool propio = n == 1 || n == 3 || n == 8;
    EXPECT_EQ(i.fotos[n]->activeSelf(), propio);
    EXPECT_EQ(i.botones[n]->activeSelf(), propio);
    EXPECT_EQ(i.falsos[n - 1]->activeSelf(), !propio);
    EXPECT_EQ(i.sombras[n - 1]->activeSelf(), !propio);
  }
  EXPECT_FALSE(i.botones[0]->activeSelf()) << "the basic model is equipped";
  EXPECT_FLOAT_EQ(i.marco->transform()->localPosition().x, 0.0f);
}

TEST(InventarioDeHerramientas, TheEquippedModelHasTheFrameAndNoEquipButton) {
  Inventario i;
  i.m.store.SetInt("herramientas3", 1);
  i.m.store.SetInt("herramientasEquipada", 3);
  i.Crear();
  EXPECT_FLOAT_EQ(i.marco->transform()->localPosition().x, 300.0f);
  EXPECT_TRUE(i.fotos[3]->activeSelf());
  EXPECT_FALSE(i.botones[3]->activeSelf());
  EXPECT_TRUE(i.botones[0]->activeSelf()) << "the basic model can be equipped again";
}

// The signal alone has to reveal the model, because the test writes nothing to the store. Model
// 5's placeholder is falsos[4]; fotos[4] is checked as well to catch a slip by one.
TEST(InventarioDeHerramientas, AModelClaimedDuringTheVisitShowsAtOnce) {
  Inventario i;
  i.Crear();
  senales::TapToStartScript::OnHabilitarHerramienta5.Raise();
  EXPECT_TRUE(i.fotos[5]->activeSelf());
  EXPECT_TRUE(i.botones[5]->activeSelf());
  EXPECT_FALSE(i.falsos[4]->activeSelf());
  EXPECT_FALSE(i.fotos[4]->activeSelf());
  i.inv->MostrarEspecial();
  EXPECT_TRUE(i.fotos[8]->activeSelf());
  EXPECT_FALSE(i.sombras[7]->activeSelf());
}

TEST(InventarioDeHerramientas, TheDailyTracksThirdRewardShowsTheSpecialModel) {
  Inventario i;
  i.Crear();
  senales::BotonesDailyReward::OnRecompensa3.Raise();
  EXPECT_TRUE(i.fotos[8]->activeSelf());
}

// ---------------------------------------------------------------------------------------------
// The pieces around the models

TEST(TweenIconoesPF, PopsShrinksAndAsksForTheRatingOncePerRun) {
  // This flag is static and outlives a test; left true by an earlier one, it would suppress the
  // request counted below.
  TweenIconoesPF::hasShownRate = false;
  MundoDeNivel m(5);
  std::vector<nlohmann::ordered_json> vistos;
  // The tracer refers to vistos, and the listener added below refers to avisos, so both are
  // removed before these locals go out of scope.
  eng::SetServiceTracer([&](const nlohmann::ordered_json& j) { vistos.push_back(j); });
  auto crear = [&](const char* n, bool ultimo) {
    auto* o = m.w.CreateObject(n, nullptr, true);
    o->transform()->SetLocalScale(eng::Vec3(0));
    auto* t = o->AddComponent<TweenIconoesPF>();
    t->escalaX = t->escalaY = t->escalaZ = 0.5f;
    t->duracion = 0.2f;
    t->delay = 0.1f;
    t->delayAchicar = 0.5f;
    t->ultimoElemento = ultimo;
    m.w.FinishBuilding(o);
    return o;
  };
  auto* primero = crear("Icono1", false);
  auto* ultimo = crear("Icono2", true);
  int avisos = 0;
  auto id = TweenIconoesPF::mostrarDesblqueo.Add([&] { ++avisos; });
  m.w.Step(MundoDeNivel::dt);

  // Growth ends at 0.1 + 0.2 = 0.3 s, so both icons are at 0.5 by 0.35 s. No notice has come by
  // 0.95 s; by 1.25 s the first icon is back at 0 and the one marked ultimoElemento has raised the
  // notice.
  ClientePago::SeVadelMostrador.Raise();
  m.w.Advance(0.35);
  EXPECT_FLOAT_EQ(primero->transform()->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(ultimo->transform()->localScale().y, 0.5f);
  m.w.Advance(0.6);
  EXPECT_EQ(avisos, 0);
  m.w.Advance(0.3);
  EXPECT_FLOAT_EQ(primero->transform()->localScale().x, 0.0f);
  EXPECT_EQ(avisos, 1) << "only the last icon tells";
  ClientePago::SeVadelMostrador.Raise();
  m.w.Advance(1.5);
  TweenIconoesPF::mostrarDesblqueo.Remove(id);
  eng::SetServiceTracer(nullptr);
  int pedidos = 0;
  for (auto& j : vistos) pedidos += j["kind"] == "review" ? 1 : 0;
  EXPECT_EQ(pedidos, 1);
  EXPECT_TRUE(TweenIconoesPF::hasShownRate);
}

// With nothing owned the button waits 0.5 s and shrinks for 0.2 s, so it is whole at 0.4 s and
// gone at 0.8 s. With herramientasListas at 1 the same call leaves its scale at 1.
TEST(BotonNextPostDesbloqueo, ShrinksAwayOnlyWhileNoModelIsOwned) {
  for (int listas : {0, 1}) {
    SCOPED_TRACE(listas);
    MundoDeNivel m(5);
    if (listas) m.store.SetInt("herramientasListas", listas);
    auto* b = m.Con<BotonNextPostDesbloqueo>("Next");
    b->delay = 0.5f;
    b->duracion = 0.2f;
    b->Achicar();
    m.w.Advance(0.4);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.0f);
    m.w.Advance(0.4);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, listas ? 1.0f : 0.0f);
  }
}

// PrimerUpgrade disables just the Button component of the upgrade object, whereas the start
// button's whole object is switched off.
TEST(PanelTTS, TheFirstUpgradeHintReplacesTheStartButton) {
  MundoDeNivel m(1);
  auto* tts = m.w.CreateObject("TTS");
  auto* mano = m.w.CreateObject("Mano");
  mano->SetActive(false);
  auto* texto = m.w.CreateObject("Texto");
  texto->SetActive(false);
  auto* boton = m.w.CreateObject("Upgrade")->AddComponent<eng::Button>();
  auto* panel = m.Con<PanelTTS>("PanelTTS");
  panel->botonTTS = tts;
  panel->mano = mano;
  panel->textoUpgrade = texto;
  panel->botonUpgradeHerramienta = boton;
  panel->PrimerUpgrade();
  EXPECT_FALSE(tts->activeSelf());
  EXPECT_FALSE(boton->enabled());
  EXPECT_TRUE(mano->activeSelf());
  EXPECT_TRUE(texto->activeSelf());
}

}  // namespace
