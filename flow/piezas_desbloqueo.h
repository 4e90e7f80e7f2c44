// Small animated pieces around the clipper models: the icons that pop when the customer leaves
// (the first of a run also asks the store for a rating), the next button that shrinks away
// before the first model is owned, the hub's first-upgrade hint, the pulsing start text and
// the unlock panel's elements that pop in.
#pragma once

#include <string>

#include "flow/senales.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "state/claves.h"

class TweenIconoesPF : public eng::Behaviour, public senales::TweenIconoesPF {
 public:
  static void Describe(eng::TypeBuilder<TweenIconoesPF>& t);

  float escalaX = 1, escalaY = 1, escalaZ = 1;
  float duracion = 0.5f, delay = 0, delayAchicar = 1;
  bool ultimoElemento = false;
  eng::Vec3 _escala{1, 1, 1};

  // The store's rating prompt is asked for once per run, at the first customer who leaves.
  static inline bool hasShownRate = false;

  void Animar();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Achicar();
};

class BotonNextPostDesbloqueo : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<BotonNextPostDesbloqueo>& t);

  float escalaX = 1, escalaY = 1, escalaZ = 1;
  float duracion = 0.5f, delay = 0, delayAchicar = 1;
  bool ultimoElemento = false;
  eng::Vec3 _escala{1, 1, 1};
  std::string herramientasListasPref = claves::herramientasListas.nombre;

  // Waits `delay` and, while no model is owned yet, shrinks the button away.
  void Achicar();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  eng::Sequence Encoger();
};

class PanelTTS : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<PanelTTS>& t);

  eng::Ref<eng::GameObject> botonTTS;
  eng::Ref<eng::GameObject> mano;
  eng::Ref<eng::GameObject> textoUpgrade;
  eng::Ref<eng::Button> botonUpgradeHerramienta;

  // The barbershop upgrade button has shown for the first time: point the player at it.
  void PrimerUpgrade();

 protected:
  void OnEnable() override;
};

// Pulses its object to 1.3 and back, forever.
class TweenTTTS : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<TweenTTTS>& t);

 protected:
  void Start() override;
};

class ElementosDelPanelDesbloqueo : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<ElementosDelPanelDesbloqueo>& t);
  float escala = 1, duracion = 0.4f, delay = 0;

 protected:
  void OnEnable() override;
};
