// A small world for the camera rig tests: engine modules, a store in memory, a pointer to press
// and move, and the rigs' pieces built in code.
#pragma once

#include <vector>

#include "engine/input_state.h"
#include "app/game.h"
#include "engine/modules.h"
#include "engine/prefs/memory_store.h"
#include "engine/world.h"
#include "platform/camera.h"
#include "platform/prefs.h"
#include "state/variables_estaticas.h"

struct MundoDeCamaras {
  eng::World w;
  eng::MemoryStore store;
  std::vector<int> cargadas;
  static constexpr float dt = 1.0f / 60.0f;

  explicit MundoDeCamaras(int escena = 4) {
    app::RegisterAllComponents();  // delayed calls find their handlers by name
    VariablesEstaticas::ReiniciarProceso();
    eng::SetCurrentPrefStore(&store);
    eng::InstallEngineModules(w);
    w.LoadSceneNow(escena);
    w.onSceneLoaded = [this](int i) { cargadas.push_back(i); };
  }
  ~MundoDeCamaras() { eng::SetCurrentPrefStore(nullptr); }
  MundoDeCamaras(const MundoDeCamaras&) = delete;
  MundoDeCamaras& operator=(const MundoDeCamaras&) = delete;

  eng::InputState& puntero() { return *w.GetModule<eng::InputState>(); }
  void Pantalla(int ancho, int alto = 1920) { puntero().SetScreenSize(ancho, alto); }
  void Bajar(eng::Vec2 p) {
    puntero().PointerDown(0, p);
    w.Step(dt);
  }
  void Mover(eng::Vec2 p) {
    puntero().PointerMove(p);
    w.Step(dt);
  }
  void Subir() {
    puntero().PointerUp(0, puntero().position());
    w.Step(dt);
  }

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
