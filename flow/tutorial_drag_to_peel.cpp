/*
 * Waits for the mask's tareaTerminada, then shows the hand and lets Update hide it on a touch.
 */
#include "flow/tutorial_drag_to_peel.h"

#include "grooming/senales.h"
#include "platform/input.h"

void PanelDragToPeel::Describe(eng::TypeBuilder<PanelDragToPeel>& t) {
  t.Field("mano", &PanelDragToPeel::mano)
      .Field("_manoActiva", &PanelDragToPeel::_manoActiva)
      .Handler("MostrarMano", &PanelDragToPeel::MostrarMano);
}

void PanelDragToPeel::OnEnable() {
  Listen(senales::ProgresoMascara::tareaTerminada, [this] { MostrarMano(); });
}

void PanelDragToPeel::MostrarMano() {
  if (mano) mano->SetActive(true);
  _manoActiva = true;
}

void PanelDragToPeel::Update() {
  // _manoActiva keeps touches made before MostrarMano, such as those of the painting, from
  // counting.
  if (_manoActiva && eng::Input::GetMouseButton(0) && mano) mano->SetActive(false);
}
