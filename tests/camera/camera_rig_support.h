// A small world for the camera rig tests: the shared test world, a pointer to press and move,
// and the rigs' pieces built in code.
#pragma once

#include "platform/camera.h"
#include "platform/scenes.h"
#include "state/claves.h"
#include "tests/support/test_world.h"

// A level scene of the game's content as a player meets it, in a world built with content and
// no scene: the shared objects start-up leaves alive (they bring the barbershop) and the
// first-time panels already seen.
inline void CargarEscenaDelJuego(test_support::MundoDePrueba& m, int escena) {
  m.store.SetInt(claves::tutochek.nombre, 1);
  m.store.SetInt(claves::tutochekcamara.nombre, 1);
  if (auto t = eng::Resources::LoadTemplate("Boot/Compartidos")) eng::Instantiate(t);
  m.w.LoadSceneNow(escena);
  m.Segundos(0.5);
}

struct MundoDeCamaras : test_support::MundoDePrueba {
  explicit MundoDeCamaras(int escena = 4) : MundoDePrueba({.escena = escena}) {}

  eng::InputState& puntero() { return input(); }
  void Pantalla(int ancho, int alto = 1920) { puntero().SetScreenSize(ancho, alto); }

  // An orbiting virtual camera around a target at the origin.
  eng::VirtualCamera* Orbita(const char* nombre, int prioridad) {
    auto* g = w.CreateObject(nombre);
    auto* v = g->AddComponent<eng::VirtualCamera>();
    v->priority = prioridad;
    v->body = eng::CameraBody::Orbital;
    v->aim = eng::CameraAim::Composer;
    v->follow = Objetivo();
    v->lookAt = Objetivo();
    return v;
  }
  eng::VirtualCamera* Fija(const char* nombre, int prioridad) {
    auto* v = w.CreateObject(nombre)->AddComponent<eng::VirtualCamera>();
    v->priority = prioridad;
    return v;
  }
  eng::GameObject* Objetivo() {
    if (!objetivo_) objetivo_ = w.CreateObject("Cabeza");
    return objetivo_;
  }
  eng::Camera* Principal() {
    auto* g = w.CreateObject("Main Camera");
    g->tag = "MainCamera";
    return g->AddComponent<eng::Camera>();
  }

 private:
  eng::GameObject* objetivo_ = nullptr;
};
