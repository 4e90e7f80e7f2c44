/*
 * Sets the default blend of the camera brain in answer to grooming signals. It changes only the
 * style and time used for blending and leaves the choice of shot to others. Start looks for the
 * brain, and the handlers do nothing while there is none.
 */
#include "camera/orbi_trix_brian_ctrl.h"

#include "grooming/senales.h"

void OrbiTrixBrianCTRL::Describe(eng::TypeBuilder<OrbiTrixBrianCTRL>& t) {
  t.Field("_brain", &OrbiTrixBrianCTRL::_brain)
      .Handler("TransicionInPinza", &OrbiTrixBrianCTRL::TransicionInPinza)
      .Handler("TransicionOutPinza", &OrbiTrixBrianCTRL::TransicionOutPinza)
      .Handler("TransicionParaFoto", &OrbiTrixBrianCTRL::TransicionParaFoto);
}

void OrbiTrixBrianCTRL::Start() {
  if (!_brain) _brain = gameObject()->GetComponent<eng::CameraBrain>();
  // The wider search runs only when neither the field nor this object has given a brain.
  if (!_brain) _brain = eng::FindObjectOfType<eng::CameraBrain>();
}

void OrbiTrixBrianCTRL::OnEnable() {
  Listen(senales::CambiarDeHerramienta::UltimaTareaTerminada, [this] { TransicionParaFoto(); });
  // The tweezers (in on AcercarCamara, out when done) and the face cream (in once placed).
  Listen(senales::UsarPinza::AcercarCamara, [this] { TransicionInPinza(); });
  Listen(senales::MoverCremaFacial::OnCremaPuesta, [this] { TransicionInPinza(); });
  Listen(senales::UsarPinza::TareaTerminada, [this] { TransicionOutPinza(); });
}

void OrbiTrixBrianCTRL::TransicionInPinza() {
  // Style and duration are set together, so this also replaces a cut left by TransicionParaFoto.
  if (_brain) _brain->defaultBlend = {eng::BlendStyle::EaseIn, kSegundosTransicion};
}

void OrbiTrixBrianCTRL::TransicionOutPinza() {
  if (_brain) _brain->defaultBlend = {eng::BlendStyle::EaseOut, kSegundosTransicion};
}

void OrbiTrixBrianCTRL::TransicionParaFoto() {
  // The duration stays as it was: a cut ignores it.
  if (_brain) _brain->defaultBlend.style = eng::BlendStyle::Cut;
}
