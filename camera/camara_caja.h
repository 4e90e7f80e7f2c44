// The two virtual cameras of the cashier scene. When the customer reaches the counter the view
// blends to the counter (CamaraCaja up, CamaraPrincipal down); when the change is complete it
// returns to the main view while the customer dances and leaves.
#pragma once

#include "platform/camera.h"
#include "platform/object.h"
#include "platform/registry.h"

// What both share: a virtual camera whose priority goes up to 1 or down to 0.
class CamaraDeCaja : public eng::Behaviour {
 public:
  eng::Ref<eng::VirtualCamera> _camara;  // the one on this object unless the scene names another

  void SubirPrioridad();
  void BajarPrioridad();

 protected:
  void Awake() override;

  template <class T>
  static void DescribirCamara(eng::TypeBuilder<T>& t) {
    t.Field("_camara", &T::_camara)
        .Handler("SubirPrioridad", &T::SubirPrioridad)
        .Handler("BajarPrioridad", &T::BajarPrioridad);
  }
};

// The counter view: shown while the customer pays and the player gives change.
class CamaraCaja : public CamaraDeCaja {
 public:
  static void Describe(eng::TypeBuilder<CamaraCaja>& t) { DescribirCamara(t); }

 protected:
  void OnEnable() override;
};

// The main view of the cashier scene.
class CamaraPrincipal : public CamaraDeCaja {
 public:
  static void Describe(eng::TypeBuilder<CamaraPrincipal>& t) { DescribirCamara(t); }

 protected:
  void OnEnable() override;
};
