// Companion of the drag orbit on the main camera: switches the drag off while a tool is held
// (or the completion shine plays, or the photo has been taken) and back on once the tool is
// out of the way, and zooms in for the tweezers.
#pragma once

#include "camera/movimineto_de_camara.h"
#include "platform/camera.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/registry.h"

class ControlDeCamara : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<ControlDeCamara>& t);

  eng::Ref<MoviminetoDeCamara> scriptMoviminetoDeCamara;
  eng::Ref<eng::Camera> cam;
  // A zoom camera of the rig; when there is one, the tweezers' zoom is left to it.
  eng::Ref<eng::VirtualCamera> camaraZoom;
  eng::Vec3 posicionInicial{0};
  eng::Quat rotacionInicial{1, 0, 0, 0};
  float fovinicial = 60.0f;
  float fov = 28.0f;  // zoomed in

  static constexpr float kSegundosZoom = 0.5f;
  static constexpr float kEsperaZoom = 0.3f;

  // true: a tool is held (no dragging); false: the player may drag the view.
  void PermitirMovimientoDeCamara(bool herramientaEnUso);
  void AcercarCamara();
  void AlejarCamara();
  void TweenZoomCamara();
  void Zoom(float campo);

 protected:
  void Awake() override;
  void OnEnable() override;
};
