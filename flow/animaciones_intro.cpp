/*
 * Slides its object to a local Z on enable and lets the tween's completion callback do the rest,
 * so nothing on the counter changes during the walk. Awake looks for an animator on the same
 * object only when none is set.
 */
#include "flow/animaciones_intro.h"

#include "platform/tween.h"

void AnimacionesIntro::Describe(eng::TypeBuilder<AnimacionesIntro>& t) {
  t.Field("_anim", &AnimacionesIntro::_anim)
      .Field("PedidoCorte", &AnimacionesIntro::PedidoCorte)
      .Field("ScreenSaver", &AnimacionesIntro::ScreenSaver)
      .Field("PantallaPrecio", &AnimacionesIntro::PantallaPrecio);
}

void AnimacionesIntro::Awake() {
  if (!_anim) _anim = gameObject()->GetComponent<eng::Animator>();
}

void AnimacionesIntro::OnEnable() {
  Tweens().MoveLocalZ(gameObject(), kDestinoZ, kDuracionCaminata).OnComplete([this] {
    LlegoAlMostrador();
  });
}

void AnimacionesIntro::LlegoAlMostrador() {
  // Each reference is tested on its own, so a scene that leaves one unset loses just that step.
  if (_anim) _anim->SetBool("Quieto", true);
  if (PedidoCorte)
    eng::Tween::Scale(PedidoCorte.get(), eng::Vec3(kEscalaPedido), kDuracionPedido).Ease(eng::Ease::OutBack);
  if (ScreenSaver) ScreenSaver->SetActive(false);
  if (PantallaPrecio) PantallaPrecio->SetActive(true);
}
