// The small touch components: cream blobs where the finger holds on the beard, a pointer beam
// that destroys what it is tapped on, and click-to-carry.
#include <gtest/gtest.h>

#include "grooming/grabber.h"
#include "grooming/paintable.h"
#include "grooming/ray_casting.h"
#include "grooming_test_support.h"
#include "platform/input.h"

namespace {

using aseo_test::Mundo;
using aseo_test::PlantillaSimple;

// A box straight ahead of the camera, under the middle of the screen.
eng::GameObject* Delante(Mundo& m, const char* nombre, float z = 2.0f) {
  auto* g = m.w.CreateObject(nombre);
  g->transform()->SetPosition(eng::Vec3(0, 0, z));
  g->AddComponent<eng::BoxCollider>()->size = eng::Vec3(1, 1, 0.2f);
  return g;
}

int Contar(const std::string& nombre) {
  int n = 0;
  for (eng::GameObject* g : eng::AllObjects(false)) n += g->name == nombre && !g->destroyed();
  return n;
}

TEST(Paintable, BlobsGoWhereTheFingerHoldsOnTheBeardOnly) {
  Mundo m;
  eng::GameObject* barba = Delante(m, "beard");
  auto* p = m.w.CreateObject("Pintable")->AddComponent<Paintable>();
  p->nonVRCamera = m.camara;
  p->creams = {std::make_shared<PlantillaSimple>("Crema")};
  m.Frame();
  EXPECT_EQ(Contar("Crema"), 0);  // not held
  m.Tocar({540, 960});
  m.Frame();
  EXPECT_EQ(Contar("Crema"), 2);  // one a frame while held
  for (eng::GameObject* g : eng::AllObjects(false)) {
    if (g->name == "Crema") {
      EXPECT_LT(glm::distance(g->transform()->position(), eng::Vec3(0, 0, 1.9f)), 0.011f);
    }
  }
  barba->name = "cara";
  m.Frame();
  EXPECT_EQ(Contar("Crema"), 2);
}

TEST(RayCasting, TheBeamFollowsThePointerAndATapDestroysWhatItMeets) {
  Mundo m;
  eng::Ref<eng::GameObject> blanco = Delante(m, "Blanco");
  auto* aim = m.w.CreateObject("Mira");
  aim->transform()->SetPosition(eng::Vec3(0.3f, -0.2f, 0.5f));
  auto* g = m.w.CreateObject("Rayo");
  auto* rayo = g->AddComponent<RayCasting>();
  rayo->lineRend = g->AddComponent<eng::LineRenderer>();
  rayo->gunAim = aim;
  m.input().PointerMove({540, 960});
  m.Frame();
  EXPECT_TRUE(rayo->lineRend->enabled());
  EXPECT_EQ(rayo->lineRend->GetPosition(0), aim->transform()->position());
  EXPECT_NEAR(rayo->lineRend->GetPosition(1).z, 1.9f, 1e-3f);
  m.Tocar({540, 960});
  m.Frame();
  EXPECT_FALSE(blanco);
  m.Frame();
  EXPECT_FALSE(rayo->lineRend->enabled());  // pointing at nothing
}

TEST(Grabber, AClickLiftsADragObjectTheNextPutsItDownAndTheOtherButtonTurnsIt) {
  Mundo m;
  eng::GameObject* caja = Delante(m, "Caja", 4.0f);
  caja->tag = "drag";
  eng::GameObject* fija = Delante(m, "Fija", 3.0f);
  fija->transform()->SetPosition(eng::Vec3(2, 0, 3));
  auto* g = m.w.CreateObject("Mano", nullptr, /*building=*/true);
  g->transform()->SetPosition(eng::Vec3(0, -0.5f, 0));
  auto* grabber = g->AddComponent<Grabber>();
  grabber->altura = 0.3f;  // as the scene sets it, before the Grabber is created
  m.w.FinishBuilding(g);
  m.Frame();
  EXPECT_FLOAT_EQ(grabber->_posicionSeleccion, -0.2f);

  m.Tocar({540, 960});
  m.Soltar();
  ASSERT_EQ(grabber->selectedObject.get(), caja);
  EXPECT_FALSE(eng::Cursor::visible());
  EXPECT_FLOAT_EQ(caja->transform()->position().y, -0.2f);  // carried at the lifted height
  m.input().PointerDown(1, {540, 960});
  m.Frame();
  EXPECT_NEAR(caja->transform()->eulerAngles().y, 90.0f, 0.01f);
  m.input().PointerUp(1, {540, 960});
  m.Frame();

  m.Tocar({700, 960});
  m.Soltar();
  EXPECT_EQ(grabber->selectedObject.get(), nullptr);
  EXPECT_TRUE(eng::Cursor::visible());
  EXPECT_FLOAT_EQ(caja->transform()->position().y, -0.5f);  // down at the resting height
  EXPECT_GT(caja->transform()->position().x, 0.0f);
}

TEST(Grabber, AClickOnAnythingNotTaggedDragPicksNothing) {
  Mundo m;
  Delante(m, "Fija");
  auto* grabber = m.w.CreateObject("Mano")->AddComponent<Grabber>();
  m.Frame();
  m.Tocar({540, 960});
  EXPECT_EQ(grabber->selectedObject.get(), nullptr);
}

}  // namespace
