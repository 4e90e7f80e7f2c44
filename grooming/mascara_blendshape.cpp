#include "grooming/mascara_blendshape.h"

#include "platform/timing.h"
#include "presentation/sound_fx.h"

void MascaraBlendshape::Describe(eng::TypeBuilder<MascaraBlendshape>& t) {
  t.Field("_anim", &MascaraBlendshape::_anim)
      .Field("_inicioAnimacion", &MascaraBlendshape::_inicioAnimacion)
      .Handler("QuitarMascara", &MascaraBlendshape::QuitarMascara)
      .Handler("ApagarMascara", &MascaraBlendshape::ApagarMascara)
      .Handler("Delay", &MascaraBlendshape::Delay);
}

void MascaraBlendshape::Awake() {
  _anim = gameObject()->GetComponent<eng::Animator>();
  if (_anim) clip = _anim->clips();
}

float MascaraBlendshape::DuracionPelado() const { return clip.empty() ? 0.0f : 2.0f * clip[0].length; }

namespace {
eng::Sequence EsperarYApagar(eng::GameObject* mascara, float segundos) {
  co_await eng::Wait(segundos);
  mascara->SetActive(false);
}
}  // namespace

// Every frame of a drag that began on the mask; the peel starts again each time (the flag it
// tests is the one it clears), and the clean face is put on again with it.
void MascaraBlendshape::OnPointerDrag() {
  if (_inicioAnimacion) return;
  QuitarMascara();
  OnMascaraQuitada.Raise();
}

void MascaraBlendshape::QuitarMascara() {
  _inicioAnimacion = false;
  if (_anim) _anim->SetEnabled(true);
  // One timed end: the first drag frame's. Later frames would only queue the same end again.
  if (pelando_) return;
  pelando_ = true;
  RunSequence(EsperarYApagar(gameObject(), DuracionPelado()));
}

void MascaraBlendshape::ApagarMascara(float segundos) { Invoke("Delay", segundos); }

void MascaraBlendshape::Delay() { gameObject()->SetActive(false); }

void MascaraBlendshape::OnDisable() {
  if (SoundFX* s = SoundFX::Instance()) s->PlayStepCompleted();
  TerminoTarea.Raise();
}
