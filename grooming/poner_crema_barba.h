// The beard cream's work: every plain beard hair (layer 6, no children) that the upright can
// touches, once the grab's progress circle is full, becomes a blob of cream. When 80 % of the
// beard is creamed the rest is covered at once and the step ends, leaving every hair of the
// beard counted as prepared for a following clipper.
#pragma once

#include <vector>

#include "grooming/progreso.h"
#include "grooming/senales.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scenes.h"

namespace eng {
class BoxCollider;
class Image;
class ParticleSystem;
class Renderer;
}  // namespace eng

class PonerCremaBarba : public eng::Behaviour, public senales::PonerCremaBarba {
 public:
  static constexpr float kPorcentaje = 0.8f;
  static constexpr float kSegundosAntesDeCentros = 1.0f;

  eng::Ref<eng::GameObject> barba;            // each child is one hair
  std::vector<eng::TemplateRef> crema;        // blob looks; entries 0 and 1 are used
  eng::Ref<eng::ParticleSystem> particulaSpray;
  std::vector<eng::Ref<eng::Renderer>> renderers;  // their centres are the places to cover
                                                   // (none set: those of the beard's hairs)
  eng::Ref<eng::GameObject> espuma;  // the blobs go under it (none set: the scene's root), so a
                                     // razor after the cream can shave them as one beard
  std::vector<eng::Vec3> _centros;            // places still uncovered
  int _pelosTotales = 0;
  int _cantidadPelosObjetivo = 0;
  int _pelosConCrema = 0;
  bool agarrandoLata = false;                 // the can is upright and spraying (the handle sets it)
  bool primerContacto = false;
  eng::Ref<eng::Image> circuloDeCarga;

  int pelosConCrema() const { return _pelosConCrema; }
  void SetPelosConCrema(int v) { _pelosConCrema = v; }

  // Records the places to cover (1 s after the step starts).
  void CargarCentros();
  void LlenarCirculo(float valor);
  void ApagarCirculo();
  // Empty circle for the next grab (the handle does this at release).
  void ReiniciarCirculo();
  float llenadoCirculo() const { return circulo_.llenado(); }
  void EsoncerHerramienta();

  static void Describe(eng::TypeBuilder<PonerCremaBarba>& t);

 protected:
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(eng::Collider& otro) override;

 private:
  const eng::TemplateRef* Blob();
  void PonerBlob(const eng::TemplateRef& blob, const eng::Vec3& donde);
  void Terminar();

  CirculoDeCarga circulo_;
  bool terminada_ = false;
};
