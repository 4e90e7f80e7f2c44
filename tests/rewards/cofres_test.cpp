// The chest room as the game's content builds it, played through the pointer.
#include <gtest/gtest.h>

#include <set>

#include "platform/prefs.h"
#include "platform/random.h"
#include "rewards/cofres.h"
#include "state/escenas.h"
#include "tests/cashier/caja_test_support.h"
#include "tests/rewards/recompensas_support.h"

namespace {

// Plays the chest room by tapping its buttons and reading back what the player would see, along
// with the stored keys and money. The constructor stores the keys, loads the room and then records
// later scene loads, so an entry in cargadas means the room was left. Objects are found by path,
// and each tap takes two frames. Waits follow the room's timing: a chest is open within a second
// of its tap, and the other buttons work again within two.
struct SalaDeCofres : RelojYContenido, caja_test::Escena {
  std::vector<int> cargadas;
  // Enters the room holding `llaves` keys.
  explicit SalaDeCofres(int llaves) : Escena(escenas::kHub) {
    eng::PlayerPrefs::SetInt("llaves", llaves);
    w.LoadSceneNow(escenas::kSalaDeCofres);
    w.onSceneLoaded = [this](int i) { cargadas.push_back(i); };
    Frame();
  }
  // An object by its path from a root ("UI/Cofres/Cofre1").
  eng::GameObject* En(const std::string& ruta) {
    // Splits "UI/Cofres/Cofre1" into the root "UI" and the rest, "Cofres/Cofre1", which is looked
    // up below it. A name without a slash is the root itself.
    const size_t barra = ruta.find('/');
    eng::GameObject* raiz = Objeto(ruta.substr(0, barra));
    if (!raiz || barra == std::string::npos) return raiz;
    eng::Transform* t = raiz->transform()->Find(ruta.substr(barra + 1));
    EXPECT_NE(t, nullptr) << "no object " << ruta;
    return t ? t->gameObject() : nullptr;
  }
  // A tap on a button: down and up over its centre, a frame each.
  void Tocar(const std::string& nombre) {
    const eng::Vec2 p = eng::ScreenCenterOf(En(nombre));
    ASSERT_GE(p.x, 0) << nombre << " is not on screen";
    input().PointerMove(p);
    input().PointerDown(0, p);
    Frame();
    input().PointerUp(0, p);
    Frame();
  }
  int Llaves() { return eng::PlayerPrefs::GetInt("llaves", 0); }
  int Dinero() { return eng::PlayerPrefs::GetInt("dineroBarberShop12", 0); }
  // A chest counts as open once its "Cerrado" child is hidden.
  bool Abierto(int i) { return !En("UI/Cofres/Cofre" + std::to_string(i) + "/Cerrado")->activeSelf(); }
  bool Activo(const std::string& n) { return En(n)->activeSelf(); }
  bool Pulsable(int i) {
    return En("UI/Cofres/Cofre" + std::to_string(i))->GetComponent<eng::Button>()->interactable;
  }
};

TEST(ChestRoom, EnteringGivesThreeKeysAndEachOpensOneChest) {
  // Fewer keys, exactly three and more than three all end at 3: entering sets the count rather
  // than adding to it.
  for (int llaves : {0, 1, 3, 7}) {
    SCOPED_TRACE(llaves);
    SalaDeCofres sala(llaves);
    EXPECT_EQ(sala.Llaves(), 3);
    int antes = sala.Dinero();
    for (int i = 1; i <= 3; ++i) {
      sala.Tocar("UI/Cofres/Cofre" + std::to_string(i));
      // Long enough for the chest to open and for the other buttons to come back, so the next tap
      // is accepted.
      sala.Segundos(2.1);
      EXPECT_TRUE(sala.Abierto(i));
      EXPECT_TRUE(sala.Activo("UI/Llaves/LlaveOff" + std::to_string(i)));
      EXPECT_FALSE(sala.Activo("UI/Llaves/Llave" + std::to_string(i)));
    }
    EXPECT_EQ(sala.Llaves(), 0);
    EXPECT_GT(sala.Dinero(), antes);
    EXPECT_EQ(sala.En("UI/Dinero")->GetComponent<eng::Text>()->text, std::to_string(sala.Dinero()) + " $");
    EXPECT_TRUE(sala.Activo("UI/OfertaLlaves"));

    // No key left: a press only taps.
    sala.Tocar("UI/Cofres/Cofre4");
    sala.Segundos(1);
    EXPECT_FALSE(sala.Abierto(4));
    EXPECT_EQ(sala.Llaves(), 0);
  }
}

TEST(ChestRoom, ASecondChestWaitsWhileTheFirstShakes) {
  SalaDeCofres sala(3);
  sala.Tocar("UI/Cofres/Cofre1");
  EXPECT_FALSE(sala.Pulsable(1));
  EXPECT_FALSE(sala.Pulsable(2));
  sala.Tocar("UI/Cofres/Cofre2");  // refused: its button is off
  // The key is spent on the tap, before the chest opens: 3 becomes 2, and the refused second tap
  // takes nothing.
  EXPECT_EQ(sala.Llaves(), 2);
  sala.Segundos(1.0);
  EXPECT_TRUE(sala.Abierto(1));
  EXPECT_FALSE(sala.Abierto(2));
  sala.Segundos(1.0);
  EXPECT_TRUE(sala.Pulsable(2));
  EXPECT_FALSE(sala.Pulsable(1)) << "an opened chest stays off";
}

TEST(ChestRoom, OneRefillThenBackToTheHubAfterTheLastChest) {
  SalaDeCofres sala(3);
  for (int i = 1; i <= 3; ++i) {
    sala.Tocar("UI/Cofres/Cofre" + std::to_string(i));
    sala.Segundos(2.1);
  }
  EXPECT_FALSE(sala.Activo("UI/NoThanks"));
  // Together with the 2.1 s above this makes 3.9 s since the third tap; the offer itself came
  // within the first second.
  sala.Segundos(1.8);  // 3 s after the offer
  EXPECT_TRUE(sala.Activo("UI/NoThanks"));
  sala.Tocar("UI/OfertaLlaves/Video");
  sala.Segundos(0.2);
  EXPECT_EQ(sala.Llaves(), 3);
  EXPECT_FALSE(sala.Activo("UI/OfertaLlaves"));
  EXPECT_FALSE(sala.Activo("UI/NoThanks"));
  EXPECT_TRUE(sala.Activo("UI/Llaves/Llave1"));
  EXPECT_FALSE(sala.Activo("UI/Llaves/LlaveOff1"));
  for (int i = 4; i <= 6; ++i) {
    sala.Tocar("UI/Cofres/Cofre" + std::to_string(i));
    // The last wait is cut to 0.9 s to look between the sixth chest opening and the room being
    // left; the 1.05 s below covers the leaving.
    sala.Segundos(i < 6 ? 2.1 : 0.9);
  }
  EXPECT_TRUE(sala.Abierto(6));
  EXPECT_TRUE(sala.cargadas.empty());
  EXPECT_FALSE(sala.Activo("UI/OfertaLlaves")) << "no second offer";
  sala.Segundos(1.05);
  ASSERT_EQ(sala.cargadas.size(), 1u);
  EXPECT_EQ(sala.cargadas[0], 1);
}

TEST(ChestRoom, TheRefillBeforeTheNoThanksButtonKeepsItHidden) {
  SalaDeCofres sala(3);
  for (int i = 1; i <= 3; ++i) {
    sala.Tocar("UI/Cofres/Cofre" + std::to_string(i));
    // After the third chest, 1 s is enough for the offer but too early for the no-thanks button.
    sala.Segundos(i < 3 ? 2.1 : 1.0);
  }
  ASSERT_TRUE(sala.Activo("UI/OfertaLlaves"));
  sala.Tocar("UI/OfertaLlaves/Video");
  // Runs past the moment the button would have appeared, so a delayed show that was not cancelled
  // would be caught.
  sala.Segundos(3.5);
  EXPECT_FALSE(sala.Activo("UI/NoThanks"));
}

TEST(ChestRoom, NoThanksLeavesForTheHubWithNoKeys) {
  SalaDeCofres sala(3);
  sala.w.GetModule<eng::ServicesModule>()->SetVideoOutcomes({"skipped"});
  for (int i = 1; i <= 3; ++i) {
    sala.Tocar("UI/Cofres/Cofre" + std::to_string(i));
    sala.Segundos(2.1);
  }
  sala.Tocar("UI/OfertaLlaves/Video");
  // Now over 4 s since the third tap, so the no-thanks button is there to be pressed.
  sala.Segundos(2.0);
  EXPECT_EQ(sala.Llaves(), 0) << "a skipped video gives nothing";
  sala.Tocar("UI/NoThanks");
  sala.Frame();
  ASSERT_EQ(sala.cargadas.size(), 1u);
  EXPECT_EQ(sala.cargadas[0], 1);
  EXPECT_EQ(sala.Llaves(), 0);
}

TEST(ChestRoom, AChestHoldsOnlyTheTablesAmounts) {
  RelojYContenido contenido;
  MundoDeNivel mundo(escenas::kSalaDeCofres);
  std::set<int> vistos;
  // Enough draws for all five amounts to turn up; comparing sets fails both on a foreign amount
  // and on one never drawn.
  for (int i = 0; i < 200; ++i) {
    eng::GameObject* g = mundo.w.CreateObject("Dinero");
    // The amount is drawn as the component is added, so it can be read without a step.
    auto* r = g->AddComponent<RecompensaCofres>();
    vistos.insert(r->montoRecompensa);
  }
  EXPECT_EQ(vistos, (std::set<int>{10, 30, 60, 100, 200}));
  EXPECT_EQ(mundo.Int("dineroBarberShop12"), 0) << "only the room's money text credits";
}

}  // namespace
