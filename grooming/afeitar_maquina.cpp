/*
 * Turns hairs entering the trigger into cuts, progress and signals. OnTriggerEnter starts circulo_
 * on the first hair contact and cuts only once the circle is full, while Update runs down cont,
 * the particle time that hair contacts renew. Loose and prepared hairs have separate counters and
 * targets, and when both targets are met the step signals its end and turns itself off.
 */
#include "grooming/afeitar_maquina.h"

#include <string>

#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scenes.h"
#include "platform/system.h"
#include "platform/timing.h"
#include "platform/ui.h"
#include "presentation/sound_fx.h"
#include "state/capas.h"
#include "state/variables_estaticas.h"

void AfeitarMaquina::Describe(eng::TypeBuilder<AfeitarMaquina>& t) {
  t.Field("Cabello", &AfeitarMaquina::Cabello)
      .Field("porcentaje", &AfeitarMaquina::porcentaje)
      .Field("_pelosTotales", &AfeitarMaquina::_pelosTotales)
      .Field("_cantidadDePelosObjetivo", &AfeitarMaquina::_cantidadDePelosObjetivo)
      .Field("_pelosConCrema", &AfeitarMaquina::_pelosConCrema)
      .Field("_pelosCortados", &AfeitarMaquina::_pelosCortados)
      .Field("_pelosBlancosCortados", &AfeitarMaquina::_pelosBlancosCortados)
      .Field("relleno", &AfeitarMaquina::relleno)
      .Field("_primerContacto", &AfeitarMaquina::_primerContacto)
      .Field("_colisionesAfeitadora", &AfeitarMaquina::_colisionesAfeitadora)
      .Field("efectoParticula", &AfeitarMaquina::efectoParticula)
      .Field("cont", &AfeitarMaquina::cont)
      .Field("_spawnLlave", &AfeitarMaquina::_spawnLlave)
      .Field("sePrendioElPelo", &AfeitarMaquina::sePrendioElPelo)
      .Field("_colliderAfeitadora", &AfeitarMaquina::_colliderAfeitadora)
      .Handler("PelosConCrema", &AfeitarMaquina::PelosConCrema)
      .Handler("LlenarCirculo", &AfeitarMaquina::LlenarCirculo)
      .Handler("ApagarCirculo", &AfeitarMaquina::ApagarCirculo);
}

// Created the first time the sequencer activates the clipper, so after the earlier steps have
// left their prepared-hair count.
void AfeitarMaquina::Awake() {
  VariablesEstaticas::CheckAfeitando = false;
  _colliderAfeitadora = gameObject()->GetComponent<eng::BoxCollider>();
  // Counted once, before this step cuts anything, so destroying hairs later does not lower the
  // target.
  _pelosTotales = Cabello ? Cabello->transform()->childCount() : 0;
  // The cast drops the fraction: 0.8 of 42 hairs is 33.6, so 33 must be cut. Without Cabello the
  // target is 0 and the prepared hairs alone decide the end.
  _cantidadDePelosObjetivo = static_cast<int>(porcentaje * static_cast<float>(_pelosTotales));
  _pelosConCrema = VariablesEstaticas::pelosBlancos;
  eng::Log("Pelos totales: " + std::to_string(_pelosTotales));
  eng::Log("Pelos con crema: " + std::to_string(_pelosConCrema));
  eng::Log("Cantidad de pelos a cortar: " + std::to_string(_cantidadDePelosObjetivo));
  _pelosCortados = 0;
}

void AfeitarMaquina::Update() {
  // Raised from the first Update, and the flag keeps it to one time. Controller answers this
  // signal by passing on its cream count.
  if (!sePrendioElPelo) {
    AfeitadoraPuesta.Raise();
    sePrendioElPelo = true;
  }
  if (!VariablesEstaticas::CheckAfeitando) PararParticulas();
  cont -= eng::Time::deltaTime();
  // cont keeps falling below zero, so Stop is repeated each frame until a hair contact sets cont
  // again.
  if (cont < 0) PararParticulas();
}

void AfeitarMaquina::OnTriggerEnter(eng::Collider& otro) {
  // The step may have ended earlier in this same physics pass.
  if (!isActiveAndEnabled()) return;
  const int capa = otro.gameObject()->layer;
  const bool esPelo = capa == capas::kPelo || capa == capas::kPeloPreparado;
  if (esPelo) {
    if (!_primerContacto) {
      circulo_.Empezar(this, relleno.get(), [this] { PararParticulas(); });
      _primerContacto = true;
    }
    cont = 0.5f;
  }
  // A hair that enters while the circle is still filling renews cont but is not cut by that
  // contact.
  if (!circulo_.Lleno()) return;

  VariablesEstaticas::CheckAfeitando = true;
  if (capa == capas::kPelo && _colisionesAfeitadora) {
    Cortar(otro);
    _pelosCortados += 1;
  }
  if (capa == capas::kPeloPreparado) {
    Cortar(otro);
    _pelosBlancosCortados += 1;
  }

  // Both kinds are added together: with targets of 33 loose and 7 prepared hairs, 15 and 5 cut are
  // passed as 20 and 40.
  const int progreso =
      ValorDeProgreso(_pelosBlancosCortados + _pelosCortados, _cantidadDePelosObjetivo + _pelosConCrema);
  ProgresoAfeita.Raise(progreso);
  eng::Log("Pelos cortados: " + std::to_string(_pelosCortados));
  eng::Log("Pelos blancos cortados: " + std::to_string(_pelosBlancosCortados));

  // Tests for 50 or more because progress can step over 50 exactly; _spawnLlave then limits the
  // signal to one.
  if (progreso >= 50 && !_spawnLlave) {
    OnSpawnLlave.Raise();
    _spawnLlave = true;
  }

  // Each kind must reach its own target. With targets of 33 and 7, cutting 36 loose and 6 prepared
  // hairs does not end the step, although 42 is more than the sum of 40.
  if (_pelosCortados >= _cantidadDePelosObjetivo && _pelosBlancosCortados >= _pelosConCrema) {
    if (SoundFX* s = SoundFX::Instance()) s->PlayStepCompleted();
    TareaTerminada.Raise();
    if (Cabello) Cabello->SetActive(false);
    gameObject()->SetActive(false);
  }
}

void AfeitarMaquina::Cortar(eng::Collider& pelo) {
  if (efectoParticula) efectoParticula->Play();
  eng::Haptics::LightPulse();
  eng::Destroy(pelo.gameObject());
}

void AfeitarMaquina::PararParticulas() {
  if (efectoParticula) efectoParticula->Stop();
}

void AfeitarMaquina::LlenarCirculo(float valor) { circulo_.Llenar(valor, relleno.get()); }

void AfeitarMaquina::ApagarCirculo() {
  if (relleno) relleno->SetEnabled(false);
  PararParticulas();
}

// Clearing _primerContacto lets the next hair contact call Empezar again. The cut counters are
// left as they are, so progress carries over from one grab to the next.
void AfeitarMaquina::ReiniciarCirculo() {
  circulo_.Reiniciar(relleno.get());
  _primerContacto = false;
}
