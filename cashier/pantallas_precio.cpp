/*
 * Swaps two canvases on one event: when the intro customer reaches the counter, one component
 * enables its canvas and the other disables its own. Each listens by itself, so the result does
 * not depend on which runs first.
 */
#include "cashier/pantallas_precio.h"

#include "cashier/cliente_intro.h"

void PantallaPrecio::Describe(eng::TypeBuilder<PantallaPrecio>& t) {
  t.Field("canvas", &PantallaPrecio::canvas).Handler("HacerVisible", &PantallaPrecio::HacerVisible);
}

void PantallaPrecio::OnEnable() { Listen(ClienteIntro::LlegaAlMostrador, [this] { HacerVisible(); }); }

void PantallaPrecio::HacerVisible() {
  if (canvas) canvas->SetEnabled(true);
}

void PantalllaScreenSaver::Describe(eng::TypeBuilder<PantalllaScreenSaver>& t) {
  t.Field("canvas", &PantalllaScreenSaver::canvas).Handler("HacerInvisible", &PantalllaScreenSaver::HacerInvisible);
}

void PantalllaScreenSaver::OnEnable() { Listen(ClienteIntro::LlegaAlMostrador, [this] { HacerInvisible(); }); }

void PantalllaScreenSaver::HacerInvisible() {
  if (canvas) canvas->SetEnabled(false);
}
