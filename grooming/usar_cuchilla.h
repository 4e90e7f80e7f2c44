// The straight razor's work: every beard piece (layer 6) that the open blade touches, once the
// grab's progress circle is full, is shaved off with a small effect and the blade's sound. The
// step ends when 90 % of the pieces are gone.
#pragma once

#include "grooming/progreso.h"
#include "grooming/senales.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scenes.h"

namespace eng {
class BoxCollider;
class Image;
}  // namespace eng

class UsarCuchilla : public eng::Behaviour, public senales::UsarCuchilla {
 public:
  static constexpr float kPorcentaje = 0.9f;

  eng::Ref<eng::GameObject> barba;  // each child is one piece to shave
  int _cantidadPelitosObjetivo = 0;
  int _pelitosQuitados = 0;
  bool _colisionesCuchilla = false;  // the blade is open (the handle sets it)
  bool _primerContacto = false;
  eng::Ref<eng::Image> relleno;      // the progress circle
  eng::TemplateRef efectoParticula;  // spawned at `spawnParticula` at each piece shaved
  eng::Ref<eng::GameObject> spawnParticula;
  eng::Ref<eng::GameObject> _particula;  // the last effect spawned
  bool brillo = false;                   // the second put-in-hand signal has been raised
  eng::Ref<eng::BoxCollider> _colliderCuchilla;

  void LlenarCirculo(float valor);
  void ApagarCirculo();
  void ReiniciarCirculo();
  float llenadoCirculo() const { return circulo_.llenado(); }
  void DestruirParticula();

  static void Describe(eng::TypeBuilder<UsarCuchilla>& t);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnEndOfFrame() override;
  void OnTriggerEnter(eng::Collider& otro) override;

 private:
  CirculoDeCarga circulo_;
  bool terminada_ = false;
};
