/*
 * Animates interface objects through the engine's tweens, delayed calls and signals. Pieces that
 * need no cue begin in OnEnable or Start; the star, the pulsing button and the confetti subscribe
 * in OnEnable and act when their signal arrives. Describe publishes fields and handlers by name,
 * so those names must match the authored data. FijarCirculo alone works frame by frame; the others
 * hand their motion to a tween, the animator or a spawned object.
 */
#include "presentation/animaciones_ui.h"

#include "cashier/senales.h"
#include "flow/senales.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/tween.h"

void TweenNivelCompletado::Describe(eng::TypeBuilder<TweenNivelCompletado>& t) {
  t.Field("escala", &TweenNivelCompletado::escala)
      .Field("duracion", &TweenNivelCompletado::duracion)
      .Field("delay", &TweenNivelCompletado::delay)
      .Field("invertirTween", &TweenNivelCompletado::invertirTween)
      .Field("ultimaEstrella", &TweenNivelCompletado::ultimaEstrella)
      .Field("seInvirtioTween", &TweenNivelCompletado::seInvirtioTween)
      .Handler("Animar", &TweenNivelCompletado::Animar);
}

void TweenNivelCompletado::OnEnable() { Listen(senales::ClientePago::SeVadelMostrador, [this] { Animar(); }); }

void TweenNivelCompletado::Animar() {
  // Set only when a pop-in with invertirTween has finished, so until then each trigger starts the
  // pop-in again. It is also a published field: data that sets it to true keeps the star still.
  if (seInvirtioTween) return;
  // With the default duracion of 0.5 and no delay, the star grows for 0.5 s and then, if inverted,
  // shrinks for 0.25 s.
  Tweens().Scale(gameObject(), escala, duracion).Delay(delay).Ease(eng::Ease::OutBack).OnComplete([this] {
    if (!invertirTween) return;
    seInvirtioTween = true;
    Tweens().Scale(gameObject(), 0.0f, duracion * 0.5f).Ease(eng::Ease::InBack);
    // Raised as the shrink begins, not when it ends.
    if (ultimaEstrella) mostrarDesblqueo.Raise();
  });
}

void TweenPrecio::Describe(eng::TypeBuilder<TweenPrecio>& t) {
  t.Field("precio", &TweenPrecio::precio)
      .Field("Start", &TweenPrecio::Start_)
      .Field("_min", &TweenPrecio::_min)
      .Field("_max", &TweenPrecio::_max);
}

void TweenPrecio::OnEnable() {
  Tweens()
      .Value(gameObject(), static_cast<float>(_min), static_cast<float>(_max), 3.0f)
      .OnUpdate([this](float v) {
        // The cast drops the fraction, so 59.9 shows as 59. Without a text the count still runs,
        // and the Start object still pops in after it.
        if (precio) precio->text = std::to_string(static_cast<int>(v));
      })
      .OnComplete([this] {
        if (Start_) Tweens().Scale(Start_.get(), 1.0f, 0.5f).Ease(eng::Ease::OutBack);
      });
}

void TweenIconos::Describe(eng::TypeBuilder<TweenIconos>& t) { t.Field("delay", &TweenIconos::delay); }

void TweenIconos::OnEnable() {
  Tweens().Scale(gameObject(), kEscala, 1.0f).Delay(delay).Ease(eng::Ease::OutBounce);
}

void BotonSizeLoop::Describe(eng::TypeBuilder<BotonSizeLoop>& t) { t.Handler("Pulsar", &BotonSizeLoop::Pulsar); }

void BotonSizeLoop::OnEnable() {
  Listen(senales::PanelLevelComplete::OnMostrarDesbloqueo, [this] { InvokeFn(0.2f, [this] { Pulsar(); }, "Pulsar"); });
}

void BotonSizeLoop::Pulsar() { Tweens().Scale(gameObject(), 1.2f, 1.0f).PingPongForever(); }

void AnimacionClaimCustomer::Describe(eng::TypeBuilder<AnimacionClaimCustomer>&) {}

void AnimacionClaimCustomer::Start() { Tweens().Scale(gameObject(), 1.1f, 0.2f).PingPongForever(); }

void RotarBrillo::Describe(eng::TypeBuilder<RotarBrillo>&) {}

void RotarBrillo::OnEnable() {
  // A full 360 degrees per lap ends at the angle where the next begins, so the loop shows no jump.
  Tweens().RotateAroundLocal(gameObject(), eng::Vec3(0, 0, 1), 360.0f, 10.0f).LoopForever();
}

void ConfettiController::Describe(eng::TypeBuilder<ConfettiController>& t) {
  t.Field("confetti", &ConfettiController::confetti).Handler("LanzarConfetti", &ConfettiController::LanzarConfetti);
}

void ConfettiController::OnEnable() {
  Listen(senales::Vuelto::terminoVuelto, [this] { InvokeFn(0.8f, [this] { LanzarConfetti(); }, "LanzarConfetti"); });
}

void ConfettiController::LanzarConfetti() {
  if (!confetti) return;
  // Holds the latest instance only; a further launch replaces the reference.
  _instanciaConfetti = eng::Instantiate(confetti, transform()->position(), eng::Quat(1, 0, 0, 0));
}

void Blink::Describe(eng::TypeBuilder<Blink>& t) { t.Handler("StopBlinking", &Blink::StopBlinking); }

void Blink::Start() {
  if (auto* a = gameObject()->GetComponent<eng::Animator>()) a->SetFloat("speed", 2.0f);
}

void Blink::StopBlinking() {
  if (auto* a = gameObject()->GetComponent<eng::Animator>()) a->SetFloat("speed", 0.0f);
}

void FijarCirculo::Describe(eng::TypeBuilder<FijarCirculo>& t) { t.Field("dialogo", &FijarCirculo::dialogo); }

void FijarCirculo::Start() { camara_ = eng::Camera::main(); }

void FijarCirculo::Update() {
  // Without a camera at Start, or without a dialogo, the image stays where it was.
  if (!camara_ || !dialogo) return;
  // Recomputed each frame so the image follows movement of the object and of the camera; the depth
  // in z is dropped.
  const eng::Vec3 s = camara_->WorldToScreenPoint(transform()->position());
  eng::SetScreenPosition(dialogo.get(), eng::Vec2(s.x, s.y));
}

void TextoMonto::Describe(eng::TypeBuilder<TextoMonto>&) {}
