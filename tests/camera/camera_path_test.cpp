// The camera never passes through what the scene shows: every pose the grooming orbit can take,
// every blend between the level scenes' cameras (to the close-up and back, to the photo
// framing, to the counter and back) is sampled frame by frame, and the path between two frames
// too, against the solid shapes of the scene (the customer, the chair, the furniture).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cashier/senales.h"
#include "engine/render_model/render_model.h"
#include "grooming/senales.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "state/capas.h"
#include "tests/camera/camera_rig_support.h"

namespace {

using eng::Vec3;

// How close the camera may come to a surface: its near clip plane.
constexpr float kHolgura = 0.02f;

bool DentroDePrimitiva(eng::PrimitiveType tipo, Vec3 p) {
  switch (tipo) {
    case eng::PrimitiveType::Cube:
      return std::abs(p.x) <= 0.5f && std::abs(p.y) <= 0.5f && std::abs(p.z) <= 0.5f;
    case eng::PrimitiveType::Sphere:
      return glm::length(p) <= 0.5f;
    case eng::PrimitiveType::Cylinder:
      return p.x * p.x + p.z * p.z <= 0.25f && std::abs(p.y) <= 1.0f;
    case eng::PrimitiveType::Capsule: {
      const float y = std::max(0.0f, std::abs(p.y) - 0.5f);
      return p.x * p.x + y * y + p.z * p.z <= 0.25f;
    }
    default:
      return false;  // flat shapes have no inside
  }
}

// What a camera must stay out of in a built scene: every shown mesh but the tools in hand (they
// hang below the camera) and the loose hairs (smaller than the camera's margin).
struct Solidos {
  std::vector<const eng::Renderer*> piezas;

  explicit Solidos(eng::World& w) {
    eng::Camera* cam = eng::Camera::main();
    for (eng::Renderer* r : w.GetModule<eng::RenderModel>()->renderers()) {
      if (!r->isActiveAndEnabled() || r->hasGeneratedMesh()) continue;
      if (r->gameObject()->layer == capas::kPelo || r->gameObject()->layer == capas::kPeloCeja) continue;
      if (cam && r->transform()->IsChildOf(cam->transform())) continue;
      piezas.push_back(r);
    }
  }

  // The solid a point (with the camera's margin around it) is in, or "".
  std::string Donde(Vec3 p) const {
    const Vec3 lados[] = {{0, 0, 0}, {kHolgura, 0, 0}, {-kHolgura, 0, 0}, {0, kHolgura, 0},
                          {0, -kHolgura, 0}, {0, 0, kHolgura}, {0, 0, -kHolgura}};
    for (const eng::Renderer* r : piezas) {
      const eng::Mat4 inversa = glm::inverse(r->transform()->localToWorldMatrix());
      for (const Vec3& d : lados)
        if (DentroDePrimitiva(r->primitive, Vec3(inversa * eng::Vec4(p + d, 1)))) return r->gameObject()->name;
    }
    return {};
  }
};

class CaminoDeCamara {
 public:
  CaminoDeCamara(test_support::MundoDePrueba& m, const Solidos& s) : m_(m), s_(s) {}

  // One frame, and the camera's way from where it was.
  void Frame(const std::string& momento) {
    m_.Frame();
    Muestra(momento);
  }
  void Segundos(double t, const std::string& momento) {
    for (double hecho = 0; hecho < t; hecho += test_support::MundoDePrueba::dt) Frame(momento);
  }
  void Muestra(const std::string& momento) {
    const Vec3 p = eng::Camera::main()->transform()->position();
    const float largo = glm::length(p - ultima_);
    const int pasos = tiene_ ? std::max(1, static_cast<int>(std::ceil(largo / 0.01f))) : 1;
    for (int i = 1; i <= pasos; ++i) {
      const Vec3 q = tiene_ ? glm::mix(ultima_, p, static_cast<float>(i) / static_cast<float>(pasos)) : p;
      const std::string dentro = s_.Donde(q);
      if (!dentro.empty()) {
        ADD_FAILURE() << momento << ": the camera passes through " << dentro << " at (" << q.x << ", " << q.y
                      << ", " << q.z << ")";
        return;
      }
    }
    ultima_ = p;
    tiene_ = true;
  }
  void Corte() { tiene_ = false; }  // a cut: no path between the two poses

 private:
  test_support::MundoDePrueba& m_;
  const Solidos& s_;
  Vec3 ultima_{0};
  bool tiene_ = false;
};

eng::VirtualCamera* Camara(eng::World& w, const char* nombre) {
  eng::GameObject* g = w.Find(nombre, true);
  return g ? g->GetComponent<eng::VirtualCamera>() : nullptr;
}

struct EscenaDeCorte : ::testing::Test {
  test_support::MundoDePrueba m{{.escena = std::nullopt, .contenido = true, .sinAnuncios = true}};
  void SetUp() override { CargarEscenaDelJuego(m, 4); }
};

TEST_F(EscenaDeCorte, TheOrbitAroundTheCustomerNeverEntersTheChairOrTheHead) {
  eng::VirtualCamera* orbita = Camara(m.w, "CamConRotacion");
  ASSERT_TRUE(orbita && orbita->GetOrbitalBody());
  const Solidos solidos(m.w);
  ASSERT_GT(solidos.piezas.size(), 20u) << "the barbershop is not there";
  CaminoDeCamara camino(m, solidos);
  for (int grados = 0; grados <= 720; grados += 3) {
    orbita->GetOrbitalBody()->headingBias = static_cast<float>(grados);
    camino.Frame("orbit at " + std::to_string(grados) + " degrees");
  }
}

TEST_F(EscenaDeCorte, TheBlendsToTheCloseUpAndBackGoAroundTheHeadFromEveryAngle) {
  eng::VirtualCamera* orbita = Camara(m.w, "CamConRotacion");
  ASSERT_TRUE(orbita && orbita->GetOrbitalBody());
  const Solidos solidos(m.w);
  for (float desde : {0.0f, 60.0f, 120.0f, 180.0f, 240.0f, 300.0f}) {
    const std::string angulo = " from " + std::to_string(static_cast<int>(desde)) + " degrees";
    orbita->GetOrbitalBody()->headingBias = desde;
    m.Segundos(1.5);
    CaminoDeCamara camino(m, solidos);
    camino.Muestra("orbit" + angulo);
    senales::UsarPinza::AcercarCamara.Raise();
    camino.Segundos(1.5, "blend to the close-up" + angulo);
    senales::UsarPinza::TareaTerminada.Raise();
    camino.Segundos(1.5, "blend back out" + angulo);
  }
}

TEST_F(EscenaDeCorte, ThePhotoFramesTheCustomersFaceWhereverTheOrbitWas) {
  eng::VirtualCamera* orbita = Camara(m.w, "CamConRotacion");
  ASSERT_TRUE(orbita && orbita->GetOrbitalBody());
  eng::GameObject* cabeza = m.w.Find("Cabeza", false);
  eng::GameObject* nariz = m.w.Find("Nariz", false);
  ASSERT_TRUE(cabeza && nariz);
  const Solidos solidos(m.w);
  orbita->GetOrbitalBody()->headingBias = 170;  // the player turned him round while cutting
  m.Segundos(0.5);
  CaminoDeCamara camino(m, solidos);
  camino.Muestra("grooming");
  senales::CambiarDeHerramienta::UltimaTareaTerminada.Raise();
  // A cut: the camera does not travel from the back of the head to the face.
  camino.Corte();
  camino.Frame("the photo framing");
  eng::Camera* cam = eng::Camera::main();
  auto* brain = cam->gameObject()->GetComponent<eng::CameraBrain>();
  ASSERT_TRUE(brain);
  EXPECT_FALSE(brain->isBlending());
  camino.Segundos(1.0, "the photo framing");
  const Vec3 c = cam->transform()->position();
  // Seen from the front: the nose is nearer the camera than the centre of the head is.
  EXPECT_LT(glm::length(nariz->transform()->position() - c), glm::length(cabeza->transform()->position() - c));
  const Vec3 v = cam->WorldToViewportPoint(cabeza->transform()->position());
  EXPECT_GT(v.z, 0);
  EXPECT_NEAR(v.x, 0.5f, 0.15f);
  EXPECT_GT(v.y, 0.3f);
  EXPECT_LT(v.y, 0.8f);
}

TEST(EscenaDeCaja, TheBlendsToTheCounterAndBackStayInTheRoom) {
  test_support::MundoDePrueba m{{.escena = std::nullopt, .contenido = true, .sinAnuncios = true}};
  CargarEscenaDelJuego(m, 5);
  const Solidos solidos(m.w);
  ASSERT_GT(solidos.piezas.size(), 10u);
  CaminoDeCamara camino(m, solidos);
  camino.Muestra("main view");
  senales::ClientePago::LlegaAlMostrador.Raise();
  camino.Segundos(2.5, "blend to the counter");
  senales::Vuelto::terminoVuelto.Raise();
  camino.Segundos(2.5, "blend back to the main view");
}

}  // namespace
