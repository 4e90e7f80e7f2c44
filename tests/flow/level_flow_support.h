// A small world for the level-flow tests: the shared test world on an empty scene of the index
// the test pretends to be in (each test places the objects it needs), with no ad manager left
// over from another test and the video results the test chooses.
#pragma once

#include <string>
#include <vector>

#include "engine/services/services.h"
#include "tests/support/test_world.h"

struct MundoDeNivel : test_support::MundoDePrueba {
  explicit MundoDeNivel(int escena) : MundoDePrueba({.escena = escena, .sinAnuncios = true}) {}

  void Videos(std::vector<std::string> resultados) {
    w.GetModule<eng::ServicesModule>()->SetVideoOutcomes(std::move(resultados));
  }
  // The scene load requested so far this frame, run through the end of the frame: -1 if none.
  int Cargada() {
    Frame();
    return cargadas.empty() ? -1 : cargadas.back();
  }
};
