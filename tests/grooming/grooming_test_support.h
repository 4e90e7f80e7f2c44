// A small grooming scene built in code: the shared test world with a main camera at the origin
// looking along +Z, the sound player (its sounds written down), and the pointer. Tests add the
// steps they need.
#pragma once

#include <string>
#include <vector>

#include "grooming/afeitar_maquina.h"
#include "grooming/manipular_afeitadora.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/events.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "presentation/sound_fx.h"
#include "state/capas.h"
#include "tests/support/registro.h"
#include "tests/support/test_world.h"

namespace aseo_test {

using test_support::Oyente;

struct Mundo : test_support::MundoDePrueba {
  eng::Camera* camara = nullptr;
  SoundFX* sonido = nullptr;
  std::vector<std::string> sonidos;

  Mundo() {
    eng::SetSoundTracer([this](std::string_view op) { sonidos.emplace_back(op); });
    auto* cam = w.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    camara = cam->AddComponent<eng::Camera>();
    auto* s = w.CreateObject("SoundFX", nullptr, /*building=*/true);
    s->AddComponent<eng::AudioSource>();
    s->AddComponent<eng::AudioSource>();
    sonido = s->AddComponent<SoundFX>();
    sonido->trim = "trim";
    sonido->objectiveCompleted = "objectiveCompleted";
    w.FinishBuilding(s);
  }
  ~Mundo() { eng::SetSoundTracer(nullptr); }

  void Esperar(double s) { Segundos(s); }
  void Tocar(eng::Vec2 p) { Bajar(p); }
  void Soltar() { Subir(); }
  bool Sono(const std::string& op) const {
    for (auto& s : sonidos)
      if (s == op) return true;
    return false;
  }
};

// The clipper step as scenes author it: handle, work and trigger volume on one object (left
// inactive, as the sequencer finds it), with its particles and progress circle.
struct Maquinita {
  eng::GameObject* obj = nullptr;
  ManipularAfeitadora* manija = nullptr;
  AfeitarMaquina* maquina = nullptr;
  eng::BoxCollider* caja = nullptr;
  eng::ParticleSystem* particulas = nullptr;
  eng::Image* circulo = nullptr;
  eng::GameObject* cabello = nullptr;

  // `pelos` hairs on layer 8 under a `Cabello` object, parked far away until a test moves
  // them into the clipper.
  Maquinita(eng::World& w, int pelos, bool conCabello = true) {
    if (conCabello) {
      cabello = w.CreateObject("Cabello");
      for (int i = 0; i < pelos; ++i) Pelo(w, "Pelo" + std::to_string(i), capas::kPelo, cabello);
    }
    auto* ui = w.CreateObject("Circulo");
    ui->AddComponent<eng::Canvas>();
    circulo = ui->AddComponent<eng::Image>();
    circulo->fillMethod = eng::FillMethod::Radial;
    circulo->SetEnabled(false);

    obj = w.CreateObject("Maquina", nullptr, /*building=*/true);
    obj->SetActive(false);
    caja = obj->AddComponent<eng::BoxCollider>();
    caja->isTrigger = true;
    caja->size = eng::Vec3(0.1f);
    particulas = obj->AddComponent<eng::ParticleSystem>();
    particulas->playOnAwake = false;
    particulas->loop = true;
    manija = obj->AddComponent<ManipularAfeitadora>();
    manija->_hitboxCorte = caja;
    maquina = obj->AddComponent<AfeitarMaquina>();
    maquina->Cabello = cabello;
    maquina->relleno = circulo;
    maquina->efectoParticula = particulas;
    w.FinishBuilding(obj);
  }

  static eng::GameObject* Pelo(eng::World& w, const std::string& nombre, int capa, eng::GameObject* padre = nullptr) {
    auto* g = w.CreateObject(nombre, padre ? padre->transform() : nullptr);
    g->layer = capa;
    g->transform()->SetPosition(eng::Vec3(50, 0, 0));
    g->AddComponent<eng::SphereCollider>()->radius = 0.005f;
    return g;
  }
  eng::Vec3 punta() const { return obj->transform()->position(); }
  // Puts a hair inside the clipper's volume; the contact is heard at the next frame.
  void Acercar(eng::GameObject* pelo) const { pelo->transform()->SetPosition(punta()); }
  eng::GameObject* PeloDeCabello(int i) const { return cabello->transform()->GetChild(i)->gameObject(); }
};

// A template made in code: an object of that name and layer, with a renderer, optionally with a
// child (a blob of cream is such an object).
struct PlantillaSimple : eng::Template {
  std::string nombre;
  int capa = 0;
  bool conHijo = false;
  PlantillaSimple(std::string n, int c = 0, bool hijo = false) : nombre(std::move(n)), capa(c), conHijo(hijo) {}
  std::string_view path() const override { return nombre; }
  eng::GameObject* Build(eng::World& w, eng::Transform* parent) const override {
    auto* g = w.CreateObject(nombre, parent, true);
    g->layer = capa;
    g->AddComponent<eng::MeshRenderer>();
    if (conHijo) w.CreateObject("Hijo", g->transform(), true);
    return g;
  }
};

// A piece of hair or beard as the scenes have them: a small sphere with a collider and a
// renderer, parked far away until a test moves it into a tool.
inline eng::GameObject* Pieza(eng::World& w, const std::string& nombre, int capa, eng::GameObject* padre = nullptr) {
  auto* g = w.CreateObject(nombre, padre ? padre->transform() : nullptr);
  g->layer = capa;
  g->transform()->SetPosition(eng::Vec3(50, 0, 0));
  g->transform()->SetLocalScale(eng::Vec3(0.01f));
  g->AddComponent<eng::SphereCollider>()->radius = 0.5f;
  g->AddComponent<eng::MeshRenderer>()->primitive = eng::PrimitiveType::Sphere;
  return g;
}

// A radial-fill progress circle, hidden until a grab starts it.
inline eng::Image* Circulo(eng::World& w) {
  auto* ui = w.CreateObject("Circulo");
  ui->AddComponent<eng::Canvas>();
  auto* c = ui->AddComponent<eng::Image>();
  c->fillMethod = eng::FillMethod::Radial;
  c->SetEnabled(false);
  return c;
}

// A tool step as the sequencer finds it: inactive, with a small trigger volume; the test adds
// the handle and the task component and then calls Listo().
struct PasoHerramienta {
  eng::World& w;
  eng::GameObject* obj;
  eng::BoxCollider* caja;
  explicit PasoHerramienta(eng::World& mundo, const std::string& nombre) : w(mundo) {
    obj = w.CreateObject(nombre, nullptr, /*building=*/true);
    obj->SetActive(false);
    caja = obj->AddComponent<eng::BoxCollider>();
    caja->isTrigger = true;
    caja->size = eng::Vec3(0.1f);
  }
  void Listo() { w.FinishBuilding(obj); }
  eng::Vec3 punta() const { return obj->transform()->position(); }
  // The contact is heard at the next frame.
  void Acercar(eng::GameObject* g) const { g->transform()->SetPosition(punta()); }
  // The tool goes to the piece instead (a held tool is put back under the finger by its
  // handle after the contact, in the same frame).
  void IrA(eng::GameObject* g) const { obj->transform()->SetPosition(g->transform()->position()); }
};

}  // namespace aseo_test
