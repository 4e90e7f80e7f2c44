/*
 * Turns its object off on the clipper's TareaTerminada; it listens from OnEnable, so it must have
 * been enabled before that signal.
 */
#include "grooming/cabello_dummy_desaperecer.h"

#include "grooming/afeitar_maquina.h"

void CabelloDummyDesaperecer::Describe(eng::TypeBuilder<CabelloDummyDesaperecer>& t) {
  t.Handler("Apagar", &CabelloDummyDesaperecer::Apagar);
}

void CabelloDummyDesaperecer::OnEnable() {
  Listen(AfeitarMaquina::TareaTerminada, [this] { Apagar(); });
}

void CabelloDummyDesaperecer::Apagar() { gameObject()->SetActive(false); }
