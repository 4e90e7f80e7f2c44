// The one world the tests build: every component type registered, the run-time variables
// reset, a store in memory, the engine's modules, the developer log written down, and frames
// of the fixed step. A test world either loads a scene of the game's content or starts on an
// empty scene of a given index and has its objects made in code; it records the scene loads
// asked for after it was built.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/content/content_store.h"
#include "engine/fixed_step.h"
#include "engine/input_state.h"
#include "engine/modules.h"
#include "engine/prefs/memory_store.h"
#include "engine/world.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/shared_instance.h"
#include "services/ads_manager.h"
#include "state/variables_estaticas.h"

namespace test_support {

struct Opciones {
  std::optional<int> escena;  // the scene it starts in (none: the world's own first scene)
  bool contenido = false;     // build that scene from the game's content
  bool sinAnuncios = false;   // no ad manager left over from another test, before and after
};

class MundoDePrueba {
 public:
  static constexpr float dt = eng::kFixedStep;

  // `raizContenido`: with `contenido`, another content folder (a test's copy); empty: the game's own.
  explicit MundoDePrueba(const Opciones& o = {}, const std::filesystem::path& raizContenido = {})
      : sinAnuncios_(o.sinAnuncios) {
    app::RegisterAllComponents();  // scenes and delayed calls find types and handlers by name
    VariablesEstaticas::ReiniciarProceso();
    if (sinAnuncios_) eng::SharedInstance<AdsManager>::Reset();
    eng::SetLogSink([this](std::string_view line) { logs.emplace_back(line); });
    eng::SetCurrentPrefStore(&store);
    eng::InstallEngineModules(w);
    if (o.contenido) {
      content_ = std::make_unique<eng::ContentStore>(raizContenido.empty() ? eng::ContentStore::DefaultRoot()
                                                                           : raizContenido);
      content_->LoadBuildList();
      content_->Attach(w);
    }
    if (o.escena) w.LoadSceneNow(*o.escena);
    w.onSceneLoaded = [this](int i) { cargadas.push_back(i); };
  }
  ~MundoDePrueba() {
    eng::SetCurrentPrefStore(nullptr);
    eng::SetLogSink(nullptr);
    if (sinAnuncios_) eng::SharedInstance<AdsManager>::Reset();
  }
  MundoDePrueba(const MundoDePrueba&) = delete;
  MundoDePrueba& operator=(const MundoDePrueba&) = delete;

  eng::InputState& input() { return *w.GetModule<eng::InputState>(); }
  void Frame() { stepper_.Frame(); }
  void Frames(long n) { stepper_.Frames(n); }
  void Segundos(double s) { stepper_.Run(s); }

  // The finger, a frame each: down at a point, moved to another, up where it is.
  void Bajar(eng::Vec2 p) {
    input().PointerDown(0, p);
    Frame();
  }
  void Mover(eng::Vec2 p) {
    input().PointerMove(p);
    Frame();
  }
  void Subir() {
    input().PointerUp(0, input().position());
    Frame();
  }

  // A new object with one component.
  template <class T>
  T* Con(const char* nombre) {
    return w.CreateObject(nombre)->AddComponent<T>();
  }
  int Int(const char* clave, int def = 0) { return store.GetInt(clave, def); }

  eng::World w;
  eng::MemoryStore store;
  std::vector<int> cargadas;      // scene loads, in order
  std::vector<std::string> logs;  // the developer log lines

 private:
  bool sinAnuncios_;
  std::unique_ptr<eng::ContentStore> content_;
  eng::FixedStepper stepper_{w};
};

// A template that builds one empty object, for scenes whose spawned pieces do not matter.
struct PlantillaVacia : eng::Template {
  PlantillaVacia(std::string ruta, std::string nombre) : ruta_(std::move(ruta)), nombre_(std::move(nombre)) {}
  std::string_view path() const override { return ruta_; }
  eng::GameObject* Build(eng::World& w, eng::Transform* parent) const override {
    return w.CreateObject(nombre_, parent, true);
  }

 private:
  std::string ruta_, nombre_;
};

}  // namespace test_support
