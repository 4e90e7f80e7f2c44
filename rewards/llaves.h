// Keys in the grooming scenes. At a coin flip, while fewer than three keys are held, a level
// shows a floating key; touching it with the tool (a collider on the key-collector layer)
// collects it, and it flies to the key holder on screen. The holder shows the keys held.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "rewards/senales.h"
#include "state/claves.h"

class LlaveGameplay : public eng::Behaviour, public senales::LlaveGameplay {
 public:
  static void Describe(eng::TypeBuilder<LlaveGameplay>& t);

  float escala = 0.15f;
  eng::Ref<eng::GameObject> UILLaves;
  bool _nivelConLlave = false;
  int _random = 0;
  bool _llaveRecolectada = false;
  std::string llavesPref = claves::llaves.nombre;

  static constexpr int kMaximoLlaves = 3;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  void TareaTerminada();
  eng::Vec3 DestinoEnElMundo() const;
};

// The key's idle animation: it pops up and bobs up and down for ever.
class TweeLlaveGamePlay : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<TweeLlaveGamePlay>& t);

  float escala = 50.0f;
  float bajada = -0.5f;

 protected:
  void OnEnable() override;
};

class HolderLlavesUI : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<HolderLlavesUI>& t);

  // Index = key number - 1.
  std::vector<eng::Ref<eng::Image>> llaves;
  std::vector<eng::Ref<eng::Image>> fondo;
  std::string llavesPref = claves::llaves.nombre;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Encender(int k, bool animar);
};
