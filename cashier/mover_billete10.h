// Tap to pick a bill up, tap again to put it down: MoverBillete10 carries bills tagged
// "drag10", MoverBillete100 those tagged "drag" (and hides the cursor while carrying). Both
// poll the pointer every frame and cast their own ray; the secondary button turns the carried
// bill a quarter turn.
#pragma once

#include "platform/events.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/registry.h"

class MoverBillete10 : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<MoverBillete10>& t);

  float altura = 0.0f;
  float _posicionOriginal = 0.0f;
  float _posicionSeleccion = 0.0f;
  eng::Ref<eng::GameObject> selectedObject;
  bool _apagarBrillar = false;

  // The first carry by this component (nothing listens).
  static inline eng::Event<> onApagarBrillo{"MoverBillete10.onApagarBrillo"};

  // The pointer's ray; false when it hits nothing.
  bool CastRay(eng::RaycastHit& hit);

 protected:
  void Awake() override;
  void Update() override;
};

class MoverBillete100 : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<MoverBillete100>& t);

  float altura = 0.0f;
  float _posicionOriginal = 0.0f;
  float _posicionSeleccion = 0.0f;
  eng::Ref<eng::GameObject> selectedObject;

  bool CastRay(eng::RaycastHit& hit);

 protected:
  void Awake() override;
  void Update() override;
};
