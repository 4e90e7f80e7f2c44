/*
 * Turns blade contacts into shaved beard pieces and decides when the razor step is over. Awake
 * fixes the target from the children of `barba`; OnTriggerEnter then filters the contacts, starts
 * the progress circle on the first valid touch and removes pieces only while that circle is full.
 * Reaching the target raises the completion events, then switches off the beard and the razor
 * itself.
 */
#include "grooming/usar_cuchilla.h"

#include "platform/physics.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "presentation/sound_fx.h"
#include "state/variables_estaticas.h"
#include "state/capas.h"

void UsarCuchilla::Describe(eng::TypeBuilder<UsarCuchilla>& t) {
  t.Field("barba", &UsarCuchilla::barba)
      .Field("_cantidadPelitosObjetivo", &UsarCuchilla::_cantidadPelitosObjetivo)
      .Field("_pelitosQuitados", &UsarCuchilla::_pelitosQuitados)
      .Field("_colisionesCuchilla", &UsarCuchilla::_colisionesCuchilla)
      .Field("_primerContacto", &UsarCuchilla::_primerContacto)
      .Field("relleno", &UsarCuchilla::relleno)
      .Field("efectoParticula", &UsarCuchilla::efectoParticula)
      .Field("spawnParticula", &UsarCuchilla::spawnParticula)
      .Field("brillo", &UsarCuchilla::brillo)
      .Field("_colliderCuchilla", &UsarCuchilla::_colliderCuchilla)
      .Handler("LlenarCirculo", &UsarCuchilla::LlenarCirculo)
      .Handler("ApagarCirculo", &UsarCuchilla::ApagarCirculo)
      .Handler("DestruirParticula", &UsarCuchilla::DestruirParticula);
}

void UsarCuchilla::Awake() {
  _colliderCuchilla = gameObject()->GetComponent<eng::BoxCollider>();
  const int piezas = barba ? barba->transform()->childCount() : 0;
  // The cast drops the fraction: 25 pieces give 22.5, so the target is 22. Without `barba` the
  // target is 0.
  _cantidadPelitosObjetivo = static_cast<int>(kPorcentaje * static_cast<float>(piezas));
}

void UsarCuchilla::OnEnable() { CuchillaPuesta.Raise(); }

// Once more at the end of the step's first frame, when every component has run: the beard's
// pulse may only have started listening during that frame.
void UsarCuchilla::OnEndOfFrame() {
  // `brillo` is never cleared here, so enabling the razor again repeats only the signal from
  // OnEnable.
  if (brillo) return;
  CuchillaPuesta.Raise();
  brillo = true;
}

void UsarCuchilla::OnTriggerEnter(eng::Collider& otro) {
  if (!isActiveAndEnabled() || terminada_) return;
  eng::GameObject* pieza = otro.gameObject();
  // The `destroyed()` test keeps a piece that was already shaved from being counted twice.
  if (pieza->layer != capas::kPiezaBarba || !_colisionesCuchilla || pieza->destroyed()) return;

  if (!_primerContacto) {
    circulo_.Empezar(this, relleno.get(), nullptr);
    _primerContacto = true;
  }
  if (circulo_.Lleno()) {
    eng::Haptics::LightPulse();
    if (efectoParticula && spawnParticula)
      _particula = eng::Instantiate(efectoParticula, spawnParticula->transform()->position(), eng::Quat(1, 0, 0, 0));
    eng::Destroy(pieza);
    _pelitosQuitados += 1;
    if (SoundFX* s = SoundFX::Instance()) s->PlayNavaja();
    // Measured against the target, not against all the pieces: with 25 pieces, the last shave
    // needed passes 22 of 22.
    ProgresoCuchilla.Raise(ValorDeProgreso(_pelitosQuitados, _cantidadPelitosObjetivo));
  }
  if (_pelitosQuitados >= _cantidadPelitosObjetivo) {
    // Set before the events go out, so a contact that arrives while listeners run cannot finish
    // the step again.
    terminada_ = true;
    // Whatever the cream had prepared went with the beard: a clipper after the razor has no
    // creamed hairs left to wait for.
    VariablesEstaticas::pelosBlancos = 0;
    TareaTerminada.Raise();
    MoviendoHerraminta.Raise(false);
    if (SoundFX* s = SoundFX::Instance()) s->PlayStepCompleted();
    if (barba) barba->SetActive(false);
    gameObject()->SetActive(false);
  }
}

void UsarCuchilla::LlenarCirculo(float valor) { circulo_.Llenar(valor, relleno.get()); }

void UsarCuchilla::ApagarCirculo() {
  if (relleno) relleno->SetEnabled(false);
}

// Clearing `_primerContacto` lets the next valid touch call Empezar again; the count of shaved
// pieces is kept.
void UsarCuchilla::ReiniciarCirculo() {
  circulo_.Reiniciar(relleno.get());
  _primerContacto = false;
}

void UsarCuchilla::DestruirParticula() {
  if (_particula) eng::Destroy(_particula.get());
}
