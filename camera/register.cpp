/*
 * Enters the camera components into the engine's registry, pairing each class with a string equal
 * to its name. The type and the string are separate arguments, so renaming a class leaves its
 * registered name unchanged until the string is edited too. A new component needs both its header
 * above and a line in the function below.
 */
#include "camera/register.h"

#include "camera/activar_para_foto.h"
#include "camera/boton_camara.h"
#include "camera/cam2_ctrl.h"
#include "camera/camara_caja.h"
#include "camera/camara_conroller_cm.h"
#include "camera/camara_controller_v2.h"
#include "camera/camara_input.h"
#include "camera/control_camara_orbitrix.h"
#include "camera/control_de_camara.h"
#include "camera/foto_del_post.h"
#include "camera/movimineto_de_camara.h"
#include "camera/orbi_trix_brian_ctrl.h"
#include "camera/panel_camara.h"
#include "camera/tutorial_camara.h"
#include "camera/tutorial_giro.h"
#include "camera/tween_likes.h"
#include "platform/registry.h"

void RegisterCameraRigComponents() {
  // Bound by reference so that the additions land in the shared registry and not in a local copy.
  auto& r = eng::Registry::Get();
  // Touch orbit and the grooming rig.
  r.Add<CamaraInput>("CamaraInput");
  r.Add<CamaraControllerV2>("CamaraControllerV2");
  r.Add<CamaraConrollerCM>("CamaraConrollerCM");
  r.Add<OrbiTrixBrianCTRL>("OrbiTrixBrianCTRL");
  // The cashier scene's two views.
  r.Add<CamaraPrincipal>("CamaraPrincipal");
  r.Add<CamaraCaja>("CamaraCaja");
  // The drag rig on the main camera.
  r.Add<MoviminetoDeCamara>("MoviminetoDeCamara");
  r.Add<ControlCamaraOrbitrix>("ControlCamaraOrbitrix");
  r.Add<ControlDeCamara>("ControlDeCamara");
  r.Add<Cam2Ctrl>("Cam2Ctrl");
  r.Add<TutorialCamara>("TutorialCamara");
  r.Add<TutorialGiro>("TutorialGiro");
  // The photo moment.
  r.Add<BotonCamara>("BotonCamara");
  r.Add<PanelCamara>("PanelCamara");
  r.Add<FotoDelPost>("FotoDelPost");
  r.Add<TweenLikes>("TweenLikes");
  r.Add<ActivarParaFoto>("ActivarParaFoto");
}
