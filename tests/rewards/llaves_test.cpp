// The key of a grooming scene and the key holder on screen.
#include <gtest/gtest.h>

#include "grooming/senales.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "rewards/llaves.h"
#include "state/capas.h"
#include "tests/rewards/recompensas_support.h"

namespace {

// Builds a scene with three key images, their backgrounds and one key object, then touches the key
// or raises an event and checks the stored "llaves" count, the key's flags and the lit images. The
// saved count and the random seed are set before the key exists, because together they decide
// whether the level shows it. A touch changes the count within two frames, while OnAgarrarLlave
// comes only after the key's flight, and the next image lights by then.
struct EscenaConLlave : MundoRecompensas {
  LlaveGameplay* llave = nullptr;
  HolderLlavesUI* holder = nullptr;
  std::vector<eng::Image*> imagenes, fondos;

  // Builds the key with the random source at `semilla`, holding `llaves` keys.
  EscenaConLlave(uint64_t semilla, int llaves) : MundoRecompensas(4) {
    eng::PlayerPrefs::SetInt("llaves", llaves);
    eng::GameObject* h = w.CreateObject("Holder");
    for (int i = 0; i < 3; ++i) {
      imagenes.push_back(w.CreateObject("Llave" + std::to_string(i), h->transform())->AddComponent<eng::Image>());
      // Starting dark means that an image found lit was lit by the holder.
      imagenes.back()->SetEnabled(false);
      fondos.push_back(w.CreateObject("Fondo" + std::to_string(i), h->transform())->AddComponent<eng::Image>());
    }
    holder = h->AddComponent<HolderLlavesUI>();
    for (int i = 0; i < 3; ++i) {
      holder->llaves.push_back(imagenes[i]);
      holder->fondo.push_back(fondos[i]);
    }
    // Semilla judged the first draw after seeding, so another draw between this line and the key's
    // own flip would change the outcome.
    eng::Random::Seed(semilla);
    eng::GameObject* k = w.CreateObject("Llave");
    k->transform()->SetLocalScale(eng::Vec3(0));
    k->AddComponent<eng::SphereCollider>()->isTrigger = true;
    llave = k->AddComponent<LlaveGameplay>();
    llave->UILLaves = h;
    // Long enough for a shown key to grow from zero to its full `escala`.
    Segundos(0.4);
  }
  // A collider on `capa` comes over the key.
  eng::GameObject* Tocar(int capa) {
    eng::GameObject* t = w.CreateObject("Herramienta");
    t->layer = capa;
    t->AddComponent<eng::SphereCollider>()->radius = 0.1f;
    t->transform()->SetPosition(llave->transform()->position());
    // Two frames let the overlap be noticed and handled, yet are too short for the key's flight to
    // end.
    Frame();
    Frame();
    return t;
  }
  bool Encendida(int i) { return imagenes[i]->enabled() && !fondos[i]->enabled(); }
};

// A seed whose coin flip gives the level a key, and one that does not.
uint64_t Semilla(bool conLlave) {
  // Returns the first matching seed from 1 to 99. The search leaves the generator moved on, so the
  // constructor seeds again.
  for (uint64_t s = 1; s < 100; ++s) {
    eng::Random::Seed(s);
    if ((eng::Random::Range(0, 2) == 1) == conLlave) return s;
  }
  return 0;
}

TEST(Key, ShowsAtACoinFlipOnlyWhileFewerThanThreeAreHeld) {
  struct Caso {
    bool moneda;
    int llaves;
    bool muestra;
  };
  // Counts 2 and 3 with a winning coin sit on both sides of the limit; a losing coin hides the key
  // at either count tried.
  for (const Caso c : {Caso{true, 0, true}, Caso{true, 2, true}, Caso{true, 3, false}, Caso{false, 0, false},
                       Caso{false, 2, false}}) {
    SCOPED_TRACE(testing::Message() << "coin " << c.moneda << " keys " << c.llaves);
    EscenaConLlave e(Semilla(c.moneda), c.llaves);
    EXPECT_EQ(e.llave->_nivelConLlave, c.muestra);
    EXPECT_FLOAT_EQ(e.llave->transform()->localScale().x, c.muestra ? e.llave->escala : 0.0f);
  }
}

TEST(Key, TheToolCollectsItAndItFliesToTheHolder) {
  EscenaConLlave e(Semilla(true), 1);
  // One saved key already lights the first image, before any event.
  EXPECT_TRUE(e.Encendida(0));
  EXPECT_FALSE(e.Encendida(1));
  Contador<> agarrada(LlaveGameplay::OnAgarrarLlave);
  e.Tocar(capas::kColectorLlave);
  EXPECT_EQ(e.Int("llaves"), 2);
  EXPECT_TRUE(e.llave->_llaveRecolectada);
  EXPECT_EQ(agarrada.veces, 0);
  // Covers the flight. The count became 2 at the touch; the event, the hiding of the key and the
  // second image follow here.
  e.Segundos(0.55);
  EXPECT_EQ(agarrada.veces, 1);
  EXPECT_FALSE(e.llave->gameObject()->activeSelf());
  EXPECT_TRUE(e.Encendida(1));
  EXPECT_FALSE(e.Encendida(2));

  senales::AfeitarMaquina::TareaTerminada.Raise();  // the clipper's end changes nothing more
  EXPECT_EQ(agarrada.veces, 1);
  EXPECT_EQ(e.Int("llaves"), 2);
}

TEST(Key, OnlyTheCollectorLayerTakesItAndNeverFromALevelWithoutAKey) {
  {
    EscenaConLlave e(Semilla(true), 0);
    e.Tocar(capas::kPelo);
    EXPECT_FALSE(e.llave->_llaveRecolectada);
    EXPECT_EQ(e.Int("llaves"), 0);
  }
  {
    EscenaConLlave e(Semilla(false), 0);
    e.Tocar(capas::kColectorLlave);
    EXPECT_FALSE(e.llave->_llaveRecolectada);
    EXPECT_EQ(e.Int("llaves"), 0);
  }
}

TEST(Key, CollectedAtThreeTheCountStartsAgain) {
  EscenaConLlave e(Semilla(true), 2);
  // Set after the key appeared, since starting at 3 would have hidden it. Collecting now stores 0
  // instead of 4.
  eng::PlayerPrefs::SetInt("llaves", 3);  // the multiplier gave one meanwhile
  e.Tocar(capas::kColectorLlave);
  EXPECT_EQ(e.Int("llaves"), 0);
}

TEST(Key, TheClipperEndingPutsAwayAKeyNotCollected) {
  {
    EscenaConLlave e(Semilla(true), 1);
    Contador<> agarrada(LlaveGameplay::OnAgarrarLlave);
    // The key is put away within the raise itself: the event still fires, but the count stays 1.
    senales::AfeitarMaquina::TareaTerminada.Raise();
    EXPECT_EQ(agarrada.veces, 1);
    EXPECT_EQ(e.Int("llaves"), 1);
    EXPECT_FALSE(e.llave->gameObject()->activeSelf());
  }
  {
    EscenaConLlave e(Semilla(false), 1);
    Contador<> agarrada(LlaveGameplay::OnAgarrarLlave);
    // Without a key in the level the object is switched off just the same, but silently.
    senales::AfeitarMaquina::TareaTerminada.Raise();
    EXPECT_EQ(agarrada.veces, 0);
    EXPECT_FALSE(e.llave->gameObject()->activeSelf());
  }
}

TEST(KeyHolder, IgnoresAShowRequestWithNoKeyHeld) {
  EscenaConLlave e(Semilla(false), 0);
  LlaveGameplay::OnAgarrarLlave.Raise();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(e.Encendida(i));
  // The holder has three images, so a count of 9 must not be used to reach into its lists.
  eng::PlayerPrefs::SetInt("llaves", 9);  // out of range: nothing to light either
  LlaveGameplay::OnAgarrarLlave.Raise();
  EXPECT_FALSE(e.Encendida(2));
}

}  // namespace
