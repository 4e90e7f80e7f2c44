// The beard set (the Grooming/Conjuntos/PasoBarba template): a beard of fifty pieces on
// the beard layer, the cream and the razor steps that work on it, each playable through the
// pointer from its place in front of the camera.
#include <gtest/gtest.h>

#include "engine/content/content_store.h"
#include "grooming/poner_crema_barba.h"
#include "grooming/usar_cuchilla.h"
#include "grooming_test_support.h"
#include "state/capas.h"

namespace {

using aseo_test::Mundo;
using aseo_test::Oyente;

class PasoBarbaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    contenido.Attach(m.w);
    raiz = eng::Instantiate(contenido.GetTemplate("Grooming/Conjuntos/PasoBarba"), eng::Vec3(0, 0, 0.6f),
                            eng::Quat(1, 0, 0, 0));
    ASSERT_NE(raiz, nullptr);
    barba = raiz->transform()->Find("Barba")->gameObject();
    m.Frame();
  }
  // Activates a step the way the sequencer does, and plays it: the finger goes down, the tool
  // is held still for a second, touches the beard until the circle is full, then passes over every beard piece in turn.
  void Jugar(const char* paso) {
    eng::GameObject* herramienta = m.w.Find(paso, true);
    ASSERT_NE(herramienta, nullptr);
    herramienta->SetActive(true);
    m.Frame();
    m.Tocar({540, 1200});
    m.Esperar(1.0);
    // Puts the tool's trigger volume on a piece.
    auto* volumen = herramienta->GetComponent<eng::BoxCollider>();
    auto llevar = [&](eng::GameObject* pieza) {
      const eng::Vec3 desvio = volumen->bounds().center() - herramienta->transform()->position();
      herramienta->transform()->SetPosition(pieza->transform()->position() - desvio);
      m.Frame();
    };
    // Pieces read null once shaved or creamed.
    std::vector<eng::Ref<eng::GameObject>> piezas;
    for (eng::Transform* t : barba->transform()->children()) piezas.emplace_back(t->gameObject());
    // The first touch of the beard starts the grab's circle; work counts once it is full.
    llevar(piezas[0].get());
    m.Esperar(0.6);
    for (auto& p : piezas) {
      if (!herramienta->activeSelf()) break;
      if (p) llevar(p.get());
    }
  }
  int EnCapa(int capa) {
    int n = 0;
    for (eng::GameObject* g : eng::AllObjects(false))
      if (g->layer == capa && !g->destroyed()) ++n;
    return n;
  }

  // The store outlives the world, whose templates it holds.
  eng::ContentStore contenido{eng::ContentStore::DefaultRoot()};
  Mundo m;
  eng::GameObject* raiz = nullptr;
  eng::GameObject* barba = nullptr;
};

TEST_F(PasoBarbaTest, FiftyBeardPiecesOnTheBeardLayer) {
  ASSERT_EQ(barba->transform()->childCount(), 50);
  for (eng::Transform* t : barba->transform()->children()) {
    EXPECT_EQ(t->gameObject()->layer, capas::kPiezaBarba);
    EXPECT_EQ(t->childCount(), 0);
  }
  // The tools wait for the sequencer; a tool put in hand hangs in front of the camera, the
  // beard stays on the customer.
  eng::GameObject* crema = raiz->transform()->Find("CremaBarba")->gameObject();
  EXPECT_FALSE(crema->activeSelf());
  EXPECT_FALSE(raiz->transform()->Find("Cuchilla")->gameObject()->activeSelf());
  crema->SetActive(true);
  EXPECT_EQ(crema->transform()->parent(), m.camara->transform());
  EXPECT_EQ(barba->transform()->parent(), raiz->transform());
}

TEST_F(PasoBarbaTest, TheCreamCoversTheBeardWithPreparedBlobsForTheClipper) {
  Oyente<> terminada(PonerCremaBarba::TareaTerminada);
  m.Esperar(1.0);  // the places to cover are recorded
  Jugar("CremaBarba");
  EXPECT_EQ(terminada.veces(), 1u);
  EXPECT_EQ(VariablesEstaticas::pelosBlancos, 50);
  // One blob per piece, where a following clipper cuts them as prepared hairs.
  EXPECT_EQ(EnCapa(capas::kPeloPreparado), 50);
  EXPECT_FALSE(barba->activeSelf());
}

TEST_F(PasoBarbaTest, TheRazorShavesTheBeard) {
  Oyente<int> progreso(UsarCuchilla::ProgresoCuchilla);
  Oyente<> terminada(UsarCuchilla::TareaTerminada);
  Jugar("Cuchilla");
  EXPECT_EQ(terminada.veces(), 1u);
  EXPECT_EQ(std::get<0>(progreso.oidos.back()), 100);
  EXPECT_EQ(progreso.veces(), 45u);
}

}  // namespace
