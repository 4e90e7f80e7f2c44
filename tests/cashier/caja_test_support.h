// What the cashier tests share: the level's real cashier (or intro) scene built from content
// in the shared test world, the shared record of static events, and pointer moves as a finger
// makes them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/cashier_bot.h"
#include "cashier/billete.h"
#include "cashier/billete_vuelto.h"
#include "cashier/cajonde100.h"
#include "cashier/vuelto.h"
#include "platform/camera.h"
#include "platform/events.h"
#include "platform/physics.h"
#include "tests/support/registro.h"
#include "tests/support/test_world.h"

namespace caja_test {

using test_support::Evento;
using test_support::Registro;

// A scene of the game's content in a world of its own, with a store in memory.
class Escena : public test_support::MundoDePrueba {
 public:
  // `contenido`: another content folder (a test's copy); empty: the game's own.
  explicit Escena(int buildIndex, const std::filesystem::path& contenido = {})
      : MundoDePrueba({.escena = buildIndex, .contenido = true}, contenido) {}

  eng::GameObject* Objeto(const std::string& nombre) {
    eng::GameObject* g = w.Find(nombre, true);
    EXPECT_NE(g, nullptr) << "no object " << nombre;
    return g;
  }
  template <class T>
  T* De(const std::string& nombre) {
    eng::GameObject* g = Objeto(nombre);
    return g ? g->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* Primero() {
    for (eng::GameObject* g : w.AllObjects(true))
      if (T* c = g->GetComponent<T>()) return c;
    return nullptr;
  }

  // Where a world point shows on screen.
  eng::Vec2 Pantalla(eng::Vec3 p) {
    const eng::Vec3 s = eng::Camera::main()->WorldToScreenPoint(p);
    return {s.x, s.y};
  }

  // The finger: down on an object, moves, up.
  void Presionar(eng::GameObject* g) {
    dedo_ = Pantalla(g->transform()->position());
    input().PointerMove(dedo_);
    input().PointerDown(0, dedo_);
    Frame();
  }
  // The finger point that puts a bill carried at its current depth right over `destino`: the
  // drags place the bill where the pointer's ray crosses that depth, so aim at the point above
  // or below `destino` that lies at the same depth.
  eng::Vec2 DedoPara(eng::GameObject* g, eng::Vec3 destino) {
    eng::Camera* cam = eng::Camera::main();
    const float depth = cam->WorldToScreenPoint(g->transform()->position()).z;
    const eng::Vec3 origen = cam->transform()->position(), fwd = cam->transform()->forward();
    const eng::Vec3 suelo(destino.x, 0, destino.z);
    const float y = (depth - glm::dot(suelo - origen, fwd)) / fwd.y;
    return Pantalla(eng::Vec3(destino.x, y, destino.z));
  }
  // Moves the finger so the carried object comes over `destino`; the frames after the first
  // let the physics see it there.
  void LlevarA(eng::GameObject* g, eng::Vec3 destino, int frames = 2) {
    for (int i = 0; i < frames; ++i) {
      dedo_ = DedoPara(g, destino);
      input().PointerMove(dedo_);
      Frame();
    }
  }
  void Soltar() {
    input().PointerUp(0, dedo_);
    Frame();
  }
  // Picks an object up, carries it over `destino` and lets go.
  void Arrastrar(eng::GameObject* g, eng::Vec3 destino) {
    Presionar(g);
    LlevarA(g, destino);
    Soltar();
  }

 private:
  eng::Vec2 dedo_{0, 0};
};

// The level-1 cashier scene, played up to the moment the change can be given.
class Caja : public Escena {
 public:
  Caja() : Escena(5) {}

  Vuelto* bandeja() { return Primero<Vuelto>(); }
  eng::Vec3 CentroBandeja() { return Objeto("Bandeja")->GetComponent<eng::Collider>()->bounds().center(); }
  eng::Vec3 CentroCaja() { return Objeto("VolumenCaja")->GetComponent<eng::Collider>()->bounds().center(); }
  eng::GameObject* BilleteCliente() { return Objeto("Billete100"); }
  eng::GameObject* Cambio(const std::string& nombre) { return Objeto(nombre); }

  // The customer walks in (2.5 s) and lays the bill down (1 s later it shows).
  void HastaQueElBilleteSeVea() { Segundos(3.6); }
  // Pays in and waits the second the till takes to open.
  void HastaAbrirLaCaja() {
    HastaQueElBilleteSeVea();
    Arrastrar(BilleteCliente(), CentroCaja());
    Segundos(1.1);
  }
};

inline bool ColliderEncendido(eng::GameObject* g) {
  auto* c = g->GetComponent<eng::Collider>();
  return c && c->enabled();
}

}  // namespace caja_test
