// What the economy tests share: a scene of the game's content (the cashier tests' scene in a
// world of its own, with a store in memory and the event record) that can be loaded again
// after the test has set up the store, with the data tables (the price table) in reach.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../cashier/caja_test_support.h"
#include "engine/content/content_store.h"
#include "engine/services/services.h"
#include "platform/prefs.h"
#include "platform/ui.h"

namespace economia_test {

// The data tables are read through the current content store: set before the scene loads.
struct ConDatos {
  eng::ContentStore datos{eng::ContentStore::DefaultRoot()};
  ConDatos() { eng::SetCurrentContent(&datos); }
  ~ConDatos() { eng::SetCurrentContent(nullptr); }
};

class Escena : private ConDatos, public caja_test::Escena {
 public:
  // Builds scene `buildIndex` on a store holding `prefs`.
  Escena(int buildIndex, std::vector<std::pair<std::string, int>> prefs) : caja_test::Escena(buildIndex) {
    for (auto& [k, v] : prefs) eng::PlayerPrefs::SetInt(k, v);
    w.LoadSceneNow(buildIndex);
  }
  int Int(const std::string& clave, int def = 0) { return eng::PlayerPrefs::GetInt(clave, def); }
  void Set(const std::string& clave, int v) { eng::PlayerPrefs::SetInt(clave, v); }
  std::string Texto(const std::string& nombre) {
    auto* t = De<eng::Text>(nombre);
    return t ? t->text : "<no text>";
  }
  bool Activo(const std::string& nombre) {
    eng::GameObject* g = Objeto(nombre);
    return g && g->activeInHierarchy();
  }
  void Videos(std::vector<std::string> resultados) {
    w.GetModule<eng::ServicesModule>()->SetVideoOutcomes(std::move(resultados));
  }
  // A click on a UI button, as the pointer would make it (nothing when it is not clickable).
  void Click(const std::string& nombre) {
    if (auto* b = De<eng::Button>(nombre)) b->Click();
    Frame();
  }
};

}  // namespace economia_test
