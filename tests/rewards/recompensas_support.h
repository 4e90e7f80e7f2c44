// The rewards tests' world: the level-flow world (engine modules, a store in memory) with the
// game's content current (the reward table) and a wall clock the test moves and re-zones.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content_store.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "tests/flow/level_flow_support.h"

// The content and the clock, set up before any scene is built.
struct RelojYContenido {
  eng::FixedWallClock reloj{{2026, 3, 1, 10, 0, 0}, 0};
  eng::ContentStore contenido{eng::ContentStore::DefaultRoot()};
  RelojYContenido() {
    contenido.LoadBuildList();
    eng::SetCurrentContent(&contenido);
    eng::SetCurrentWallClock(&reloj);
  }
  ~RelojYContenido() {
    eng::SetCurrentWallClock(nullptr);
    eng::SetCurrentContent(nullptr);
  }
  RelojYContenido(const RelojYContenido&) = delete;
  RelojYContenido& operator=(const RelojYContenido&) = delete;
};

struct MundoRecompensas : RelojYContenido, MundoDeNivel {
  explicit MundoRecompensas(int escena = 1) : MundoDeNivel(escena) {}

  // Frames of game time; the wall clock moves with it, as in a running game.
  void Segundos(double s) {
    for (int i = 0; i < static_cast<int>(s / dt + 0.5); ++i) {
      w.Step(dt);
      reloj.Advance(dt);
    }
  }
  void Frame() { w.Step(dt); }
};

// Counts the raises of one event (and keeps the last argument) while it lives.
template <class... A>
struct Contador {
  explicit Contador(eng::Event<A...>& e) : ev(e) {
    id = ev.Add([this](A... a) {
      ++veces;
      if constexpr (sizeof...(A) == 1) ((ultimo = static_cast<double>(a)), ...);
    });
  }
  ~Contador() { ev.Remove(id); }
  Contador(const Contador&) = delete;
  Contador& operator=(const Contador&) = delete;
  eng::Event<A...>& ev;
  eng::HandlerId id = 0;
  int veces = 0;
  double ultimo = 0;
};
