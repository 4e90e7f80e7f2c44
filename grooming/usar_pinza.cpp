/*
 * Plucks eyebrow hairs by casting a ray from the tip of the tweezers on every Update, rather than
 * by trigger contacts. The first Update also asks for the camera zoom. A hair under the tip starts
 * the progress circle, and once that is full hairs are destroyed, counted and reported until the
 * target ends the step. AcercarPinza is a separate path: it plays a slide and then switches on the
 * ManipularPinsa handle.
 */
#include "grooming/usar_pinza.h"

#include <string>

#include "grooming/manipular_pinsa.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "presentation/sound_fx.h"
#include "state/capas.h"

void UsarPinza::Describe(eng::TypeBuilder<UsarPinza>& t) {
  t.Field("_cantidadPelitosObjetivo", &UsarPinza::_cantidadPelitosObjetivo)
      .Field("_pelitosQuitados", &UsarPinza::_pelitosQuitados)
      .Field("_colisionesPinza", &UsarPinza::_colisionesPinza)
      .Field("_acercarPinza", &UsarPinza::_acercarPinza)
      .Field("_primerContacto", &UsarPinza::_primerContacto)
      .Field("relleno", &UsarPinza::relleno)
      .Field("spawnRaycast", &UsarPinza::spawnRaycast)
      .Field("efectoParticula", &UsarPinza::efectoParticula)
      .Field("spawnParticula", &UsarPinza::spawnParticula)
      .Field("lineRend", &UsarPinza::lineRend)
      .Field("_colliderPinza", &UsarPinza::_colliderPinza)
      .Handler("AcercarPinza", &UsarPinza::AcercarPinza)
      .Handler("EncenderMovimiento", &UsarPinza::EncenderMovimiento)
      .Handler("DestruirParticula", &UsarPinza::DestruirParticula)
      .Handler("LlenarCirculo", &UsarPinza::LlenarCirculo)
      .Handler("ApagarCirculo", &UsarPinza::ApagarCirculo);
}

void UsarPinza::Awake() { _colliderPinza = gameObject()->GetComponent<eng::BoxCollider>(); }

void UsarPinza::Update() {
  // The flag makes the zoom request go out once, even if the tweezers are switched off and on
  // again.
  if (!_acercarPinza) {
    AcercarCamara.Raise();
    _acercarPinza = true;
  }
  if (!spawnRaycast) return;
  const eng::Transform* punta = spawnRaycast->transform();
  eng::RaycastHit hit;
  // A ray that hits nothing ends the frame here, leaving the line, the circle and the count as
  // they were.
  if (!eng::Physics::Raycast(eng::Ray(punta->position(), -punta->right()), hit)) return;
  if (!_colisionesPinza) {
    if (lineRend) lineRend->SetEnabled(false);
    return;
  }
  eng::GameObject* pelo = hit.gameObject();
  // Anything else in front of the hair stops the ray first, so a covered hair is not plucked.
  if (pelo->layer != capas::kPeloCeja) return;

  if (!_primerContacto) {
    circulo_.Empezar(this, relleno.get(), nullptr);
    _primerContacto = true;
  }
  // One ray gives one hit, so a single Update plucks at most one hair, even with several close
  // together.
  if (circulo_.Lleno()) {
    if (efectoParticula && spawnParticula)
      _particula = eng::Instantiate(efectoParticula, spawnParticula->transform()->position(), eng::Quat(1, 0, 0, 0));
    eng::Destroy(pelo);
    _pelitosQuitados += 1;
    if (SoundFX* s = SoundFX::Instance()) s->PlayPinza();
    // The target comes from the scene data instead of a percentage: with a target of 8, the second
    // hair passes 2 of 8.
    const int progreso = ValorDeProgreso(_pelitosQuitados, _cantidadPelitosObjetivo);
    eng::Log(std::to_string(progreso));
    ProgresoPinza.Raise(progreso);
  }
  // Also reached while the circle is still filling, so a target of 0 ends the step at the first
  // hair pointed at.
  if (_pelitosQuitados >= _cantidadPelitosObjetivo) {
    TareaTerminada.Raise();
    if (SoundFX* s = SoundFX::Instance()) s->PlayStepCompleted();
    gameObject()->SetActive(false);
  }
}

void UsarPinza::AcercarPinza() {
  // The handle is enabled from the completion callback, after the slide has gone out and back.
  Tweens().MoveX(gameObject(), kXAcercar, 1.0f).PingPong(1).OnComplete([this] { EncenderMovimiento(true); });
}

void UsarPinza::EncenderMovimiento(bool encender) {
  // Does nothing when the object carries no ManipularPinsa.
  if (auto* manija = gameObject()->GetComponent<ManipularPinsa>()) manija->SetEnabled(encender);
}

void UsarPinza::DestruirParticula() {
  if (_particula) eng::Destroy(_particula.get());
}

void UsarPinza::LlenarCirculo(float valor) { circulo_.Llenar(valor, relleno.get()); }

void UsarPinza::ApagarCirculo() {
  if (relleno) relleno->SetEnabled(false);
}

// Must clear the flag along with the circle, or the next hair would not call Empezar; the plucked
// count stays.
void UsarPinza::ReiniciarCirculo() {
  circulo_.Reiniciar(relleno.get());
  _primerContacto = false;
}
