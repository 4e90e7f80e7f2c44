// The clipper's work: every hair that enters its trigger volume while the blade runs is cut
// (with a burst of particles and a light haptic pulse), once the progress circle of the grab is
// full. Prepared hairs (covered with cream or dyed by an earlier step) are cut even before the
// blade runs. The step is done when the target share of the head's hair and every prepared hair
// are cut.
//
// Layers: capas::kPelo = a hair of the head (a child of `Cabello`), capas::kPeloPreparado = a
// prepared hair.
#pragma once

#include "grooming/progreso.h"
#include "grooming/senales.h"
#include "platform/events.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace eng {
class BoxCollider;
class Image;
class ParticleSystem;
}  // namespace eng

class AfeitarMaquina : public eng::Behaviour, public senales::AfeitarMaquina {
 public:
  eng::Ref<eng::GameObject> Cabello;  // each child is one hair; may be absent
  float porcentaje = 0.8f;            // share of the head's hairs that must be cut
  int _pelosTotales = 0;
  int _cantidadDePelosObjetivo = 0;
  int _pelosConCrema = 0;             // prepared hairs that must be cut
  int _pelosCortados = 0;
  int _pelosBlancosCortados = 0;
  eng::Ref<eng::Image> relleno;       // the progress circle
  bool _primerContacto = false;
  bool _colisionesAfeitadora = false; // the blade runs (set by the handle)
  eng::Ref<eng::ParticleSystem> efectoParticula;
  float cont = 0;                     // seconds the particles may still run
  bool _spawnLlave = false;
  bool sePrendioElPelo = false;
  eng::Ref<eng::BoxCollider> _colliderAfeitadora;

  void PelosConCrema(int cantidad) { _pelosConCrema = cantidad; }
  // Writes the circle's fill amount.
  void LlenarCirculo(float valor);
  // Hides the circle and stops the particles.
  void ApagarCirculo();
  // Empty circle for the next grab (the handle does this when it is back at rest).
  void ReiniciarCirculo();
  float llenadoCirculo() const { return circulo_.llenado(); }

  static void Describe(eng::TypeBuilder<AfeitarMaquina>& t);

 protected:
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& otro) override;

 private:
  void PararParticulas();
  void Cortar(eng::Collider& pelo);

  CirculoDeCarga circulo_;
};
