// A small world for the camera rig tests: the shared test world, a pointer to press and move,
// and the rigs' pieces built in code.
#pragma once

#include "platform/camera.h"
#include "tests/support/test_world.h"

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
