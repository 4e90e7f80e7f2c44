/*
 * Turns grooming signals into priority and field-of-view changes on two virtual cameras.
 * CambiarARotacion and CambiarSinRotacion hand over the view by giving one camera priority 1 and
 * the other 0, and the zoom-out and photo methods build on the first. The check flags persist
 * between calls, so what a zoom-out signal does depends on how many came before it.
 */
#include "camera/camara_conroller_cm.h"

#include "grooming/senales.h"
#include "platform/tween.h"

void CamaraConrollerCM::Describe(eng::TypeBuilder<CamaraConrollerCM>& t) {
  t.Field("camConRotacion", &CamaraConrollerCM::camConRotacion)
      .Field("camSinRotacion", &CamaraConrollerCM::camSinRotacion)
      .Field("angulo", &CamaraConrollerCM::angulo)
      .Field("check", &CamaraConrollerCM::check)
      .Field("check2", &CamaraConrollerCM::check2)
      .Field("check3", &CamaraConrollerCM::check3)
      .Handler("CambiarARotacion", &CamaraConrollerCM::CambiarARotacion)
      .Handler("CambiarSinRotacion", &CamaraConrollerCM::CambiarSinRotacion)
      .Handler("AlejarCamara", &CamaraConrollerCM::AlejarCamara)
      .Handler("CamaraParaFoto", &CamaraConrollerCM::CamaraParaFoto)
      .Handler("AlejarCamaraGoku", &CamaraConrollerCM::AlejarCamaraGoku)
      .Handler("ZoomOutGoku", &CamaraConrollerCM::ZoomOutGoku);
}

void CamaraConrollerCM::OnEnable() {
  Listen(senales::CambiarDeHerramienta::UltimaTareaTerminada, [this] { CamaraParaFoto(); });
  Listen(senales::UsarPinza::AcercarCamara, [this] { CambiarSinRotacion(); });
  Listen(senales::UsarPinza::TareaTerminada, [this] { AlejarCamara(); });
  // The face cream goes to the close-up only when the close-up was not the authored shot, or
  // when the author asks for it.
  if (!camSinRotacion || camSinRotacion->priority <= 0 || check3)
    Listen(senales::MoverCremaFacial::OnCremaPuesta, [this] { CambiarSinRotacion(); });
  // The mask and the tweezers share AlejarCamara, so either one advances the same check flags.
  Listen(senales::MascaraBlendshape::OnMascaraQuitada, [this] { AlejarCamara(); });
  Listen(senales::PintarCabellloJinx::OnNivelGoku, [this] { AlejarCamaraGoku(); });
}

void CamaraConrollerCM::CambiarARotacion() {
  if (camConRotacion) {
    camConRotacion->priority = 1;
    // The orbit returns to its authored angle.
    if (eng::OrbitalBody* orbita = camConRotacion->GetOrbitalBody()) orbita->headingBias = 0;
  }
  if (camSinRotacion) camSinRotacion->priority = 0;
}

void CamaraConrollerCM::CambiarSinRotacion() {
  if (camConRotacion) camConRotacion->priority = 0;
  if (camSinRotacion) camSinRotacion->priority = 1;
}

void CamaraConrollerCM::AlejarCamara() {
  // Tested before the code below can set it, so the call that sets check2 does not switch cameras.
  // From false and false, call 1 sets check, call 2 sets check2, and call 3 switches on this line.
  if (check2) CambiarARotacion();
  if (check) {
    check2 = true;
  } else {
    CambiarARotacion();
    // The close-up keeps this width: CambiarSinRotacion changes priorities only, so a later
    // zoom-in still shows it at 80.
    if (camSinRotacion) camSinRotacion->fieldOfView = kCampoAlejado;
    check = true;
  }
}

void CamaraConrollerCM::CamaraParaFoto() {
  if (!camConRotacion) return;
  // Skipped when the orbit already has priority, because CambiarARotacion would also reset its
  // heading to 0 and lose the angle the player chose.
  if (camConRotacion->priority <= 0) CambiarARotacion();
  camConRotacion->fieldOfView = kCampoAlejado;
  if (eng::Composer* composer = camConRotacion->GetComposer()) composer->screenY = angulo;
}

void CamaraConrollerCM::AlejarCamaraGoku() {
  if (!camConRotacion) return;
  // Starting from the current field of view avoids a jump, whatever width an earlier step left.
  Tweens().Value(gameObject(), camConRotacion->fieldOfView, kCampoGoku, kSegundosGoku)
      .OnUpdate([this](float v) { ZoomOutGoku(v); });
}

void CamaraConrollerCM::ZoomOutGoku(float campo) {
  if (camConRotacion) camConRotacion->fieldOfView = campo;
}
