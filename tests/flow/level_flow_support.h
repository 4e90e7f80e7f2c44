// A small world for the level-flow tests: engine modules, a store in memory, and a record of
// every scene the game asks to load (the scene builder builds nothing; each test places the
// objects it needs into the scene it pretends to be in).
#pragma once

#include <string>
#include <vector>

#include "app/game.h"
#include "engine/modules.h"
#include "engine/prefs/memory_store.h"
#include "engine/services/services.h"
#include "engine/world.h"
#include "platform/prefs.h"
#include "platform/shared_instance.h"
#include "services/ads_manager.h"
#include "state/variables_estaticas.h"

struct MundoDeNivel {
  eng::World w;
  eng::MemoryStore store;
  std::vector<int> cargadas;  // scene loads, in order
  static constexpr float dt = 1.0f / 60.0f;

  explicit MundoDeNivel(int escena) {
    app::RegisterAllComponents();  // delayed calls find their handlers by name
    VariablesEstaticas::ReiniciarProceso();
    eng::SharedInstance<AdsManager>::Reset();
    eng::SetCurrentPrefStore(&store);
    eng::InstallEngineModules(w);
    w.LoadSceneNow(escena);
    w.onSceneLoaded = [this](int i) { cargadas.push_back(i); };
  }
  ~MundoDeNivel() {
    eng::SetCurrentPrefStore(nullptr);
    eng::SharedInstance<AdsManager>::Reset();
  }
  MundoDeNivel(const MundoDeNivel&) = delete;
  MundoDeNivel& operator=(const MundoDeNivel&) = delete;

  template <class T>
  T* Con(const char* nombre) {
    return w.CreateObject(nombre)->AddComponent<T>();
  }
  void Videos(std::vector<std::string> resultados) {
    w.GetModule<eng::ServicesModule>()->SetVideoOutcomes(std::move(resultados));
  }
  // The scene load requested so far this frame, run through the end of the frame: -1 if none.
  int Cargada() {
    w.Step(dt);
    return cargadas.empty() ? -1 : cargadas.back();
  }
  int Int(const char* clave, int def = 0) { return store.GetInt(clave, def); }
};
