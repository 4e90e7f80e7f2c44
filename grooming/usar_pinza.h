// The tweezers' work: when the step starts the camera zooms in to the face. While the tweezers
// are held, a ray from their tip (along the reverse of the tip's right axis) looks for an
// eyebrow hair (layer 10); once the grab's progress circle is full, the hair under the tip is
// plucked with an effect and a pluck sound. The step ends when the level's number of hairs has
// been plucked; completion is tested only while the held tweezers point at a hair.
#pragma once

#include "grooming/progreso.h"
#include "grooming/senales.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scenes.h"

namespace eng {
class BoxCollider;
class Image;
class LineRenderer;
}  // namespace eng

class UsarPinza : public eng::Behaviour, public senales::UsarPinza {
 public:
  static constexpr float kXAcercar = 2.6f;

  int _cantidadPelitosObjetivo = 0;  // set by the level's author
  int _pelitosQuitados = 0;
  bool _colisionesPinza = false;     // the tweezers are held (the handle sets it)
  bool _acercarPinza = false;        // the zoom signal has been raised
  bool _primerContacto = false;
  eng::Ref<eng::Image> relleno;
  eng::Ref<eng::GameObject> spawnRaycast;  // the tip
  eng::TemplateRef efectoParticula;
  eng::Ref<eng::GameObject> spawnParticula;
  eng::Ref<eng::GameObject> _particula;
  eng::Ref<eng::LineRenderer> lineRend;    // hidden while the tweezers are not held
  eng::Ref<eng::BoxCollider> _colliderPinza;

  // Slides the tweezers to x = 2.6 in 1 s and back, then lets the player move them.
  void AcercarPinza();
  void EncenderMovimiento(bool encender);
  void DestruirParticula();
  void LlenarCirculo(float valor);
  void ApagarCirculo();
  void ReiniciarCirculo();
  float llenadoCirculo() const { return circulo_.llenado(); }

  static void Describe(eng::TypeBuilder<UsarPinza>& t);

 protected:
  void Awake() override;
  void Update() override;

 private:
  CirculoDeCarga circulo_;
};
