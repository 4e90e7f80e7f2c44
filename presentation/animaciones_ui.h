// The small animated pieces of the interface: a pop-in, an endless pulse, a slow spin, a
// count-up, confetti when the change is complete, a blinking animation, a bubble that follows a
// point of the scene. Each one is a component on the element it moves.
#pragma once

#include <string>

#include "platform/camera.h"
#include "presentation/senales.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scenes.h"
#include "platform/ui.h"

// A level-complete star: pops in when the customer leaves; with invertirTween it shrinks away
// at once afterwards and takes no later trigger.
class TweenNivelCompletado : public eng::Behaviour, public senales::TweenNivelCompletado {
 public:
  static void Describe(eng::TypeBuilder<TweenNivelCompletado>& t);
  float escala = 1, duracion = 0.5f, delay = 0;
  bool invertirTween = false;
  bool ultimaEstrella = false;
  bool seInvirtioTween = false;

  void Animar();

 protected:
  void OnEnable() override;
};

// Counts a price up from _min to _max over 3 s in its text, then pops the Start object in.
class TweenPrecio : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<TweenPrecio>& t);
  eng::Ref<eng::Text> precio;
  eng::Ref<eng::GameObject> Start_;  // scene field "Start"
  int _min = 0;
  int _max = 120;

 protected:
  void OnEnable() override;
};

// A tiny world-space icon that bounces in when it shows.
class TweenIconos : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<TweenIconos>& t);
  float delay = 0;
  static constexpr float kEscala = 0.0016f;

 protected:
  void OnEnable() override;
};

// Pulses to 1.2 and back forever, from 0.2 s after the level-complete panel hands over.
class BotonSizeLoop : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<BotonSizeLoop>& t);
  void Pulsar();

 protected:
  void OnEnable() override;
};

// Pulses to 1.1 and back forever, quickly.
class AnimacionClaimCustomer : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<AnimacionClaimCustomer>& t);

 protected:
  void Start() override;
};

// Spins once every 10 s about its forward axis, forever.
class RotarBrillo : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<RotarBrillo>& t);

 protected:
  void OnEnable() override;
};

// Confetti where it stands, 0.8 s after the change is complete.
class ConfettiController : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<ConfettiController>& t);
  eng::TemplateRef confetti;
  eng::Ref<eng::GameObject> _instanciaConfetti;

  void LanzarConfetti();

 protected:
  void OnEnable() override;
};

// Sets its animator's "speed" to 2 when it starts; StopBlinking sets it to 0.
class Blink : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<Blink>& t);
  void StopBlinking();

 protected:
  void Start() override;
};

// Keeps the `dialogo` image on the screen point of this object, as the main camera (the one of
// the moment it starts) sees it.
class FijarCirculo : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<FijarCirculo>& t);
  eng::Ref<eng::GameObject> dialogo;

 protected:
  void Start() override;
  void Update() override;

 private:
  eng::Ref<eng::Camera> camara_;
};

// Marks a money text; it has no behaviour of its own.
class TextoMonto : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<TextoMonto>& t);
};
