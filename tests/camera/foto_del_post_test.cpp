// The post's picture is the photo: at the press of the photo button the view of the camera is
// taken into the post's image, as it is at that moment, whatever happens on screen after.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/boton_camara.h"
#include "camera/foto_del_post.h"
#include "engine/render/draw_list.h"
#include "engine/render/snapshot.h"
#include "grooming/senales.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "tests/camera/camera_rig_support.h"

namespace {

struct FotoDelJuego : ::testing::Test {
  test_support::MundoDePrueba m{{.escena = std::nullopt, .contenido = true, .sinAnuncios = true}};
  BotonCamara* boton = nullptr;
  FotoDelPost* foto = nullptr;
  eng::Image* imagen = nullptr;

  void SetUp() override {
    CargarEscenaDelJuego(m, 4);
    senales::CambiarDeHerramienta::UltimaTareaTerminada.Raise();
    m.Segundos(0.5);
    eng::GameObject* g = m.w.Find("BotonFoto", true);
    ASSERT_TRUE(g);
    boton = g->GetComponent<BotonCamara>();
    ASSERT_TRUE(boton && boton->fotoDelPost);
    foto = boton->fotoDelPost.get();
    imagen = foto->gameObject()->GetComponent<eng::Image>();
    ASSERT_TRUE(imagen);
  }
};

TEST_F(FotoDelJuego, ThePressTakesTheViewOfThatMomentIntoThePost) {
  EXPECT_FALSE(imagen->snapshot) << "no picture before the shot";
  eng::Camera* cam = eng::Camera::main();
  const eng::Vec3 dondeEstaba = cam->transform()->position();
  boton->Foto();
  ASSERT_TRUE(imagen->snapshot);
  const eng::CameraSnapshot& s = *imagen->snapshot;
  EXPECT_EQ(s.width, foto->ancho);
  EXPECT_EQ(s.height, foto->alto);
  EXPECT_TRUE(s.scene.hasCamera);
  EXPECT_EQ(s.scene.cameraPosition, dondeEstaba);
  EXPECT_GT(s.scene.instanceCount(), 10u) << "the customer and the shop are in the picture";
  EXPECT_TRUE(s.scene.ui.empty()) << "the interface is not part of the photo";
  // As wide as the screen shows, `acercamiento` times closer.
  const float mitadDePantalla = std::tan(cam->fieldOfView * eng::kDeg2Rad * 0.5f) * cam->aspect();
  EXPECT_NEAR(1.0f / s.scene.projection[0][0], mitadDePantalla / foto->acercamiento, 1e-4f);

  // The orbit turns, the flash comes and goes, the post shows: the picture stays the moment.
  const eng::Mat4 vista = s.scene.view;
  if (auto* v = m.w.Find("CamConRotacion", true)->GetComponent<eng::VirtualCamera>()) v->orbital.headingBias = 90;
  m.Segundos(1.0);
  EXPECT_NE(cam->transform()->position(), dondeEstaba);
  EXPECT_EQ(imagen->snapshot->scene.view, vista);

  // The post on screen draws that picture.
  const eng::DrawList lista = eng::BuildDrawList(m.w);
  int conFoto = 0;
  for (const eng::UiDraw& d : lista.ui) conFoto += d.snapshot == imagen->snapshot;
  EXPECT_EQ(conFoto, 1);
}

TEST(Foto, APictureKeepsItsOwnCopyOfWhatChangesAfterTheShot) {
  test_support::MundoDePrueba m{{.escena = 4}};
  auto* cam = m.w.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<eng::Camera>();
  auto* pieza = m.w.CreateObject("Pieza");
  pieza->transform()->SetPosition({0, 0, 3});
  auto* r = pieza->AddComponent<eng::MeshRenderer>();
  auto malla = std::make_shared<eng::MeshData>(eng::MakePrimitive(eng::PrimitiveType::Cube));
  r->SetMesh(malla);
  m.Frame();
  auto foto = eng::TakeSnapshot(*cam->GetComponent<eng::Camera>(), 64, 48, 100.0f);
  ASSERT_TRUE(foto);
  ASSERT_EQ(foto->scene.batches.size(), 1u);
  const eng::MeshBatch& b = foto->scene.batches[0];
  EXPECT_NE(b.mesh.data, malla.get()) << "a generated mesh is copied";
  EXPECT_EQ(b.mesh.data->positions, malla->positions);
  eng::Destroy(pieza);
  m.Frame();
  malla.reset();
  EXPECT_EQ(foto->scene.batches[0].mesh.data->positions.size(), eng::MakePrimitive(eng::PrimitiveType::Cube).positions.size());
  EXPECT_EQ(foto->scene.batches[0].instances[0].model[3], eng::Vec4(0, 0, 3, 1));
  // Out-of-range requests are brought into range rather than refused.
  auto grande = eng::TakeSnapshot(*cam->GetComponent<eng::Camera>(), 100000, -5, std::nanf(""));
  ASSERT_TRUE(grande);
  EXPECT_EQ(grande->width, 4096);
  EXPECT_EQ(grande->height, 1);
}

}  // namespace
