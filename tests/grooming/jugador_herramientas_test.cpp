// Every tool step template, as a level's tool list uses it, played to its end by the built-in
// player through the pointer alone.
#include <gtest/gtest.h>

#include "app/bot/grooming_bot.h"
#include "engine/content/content_store.h"
#include "grooming/cambiar_de_herramienta.h"
#include "grooming/spawn_brillo.h"
#include "grooming_test_support.h"
#include "platform/prefs.h"
#include "state/claves.h"

namespace {

using aseo_test::Mundo;
using aseo_test::Oyente;

struct Escena {
  const char* nombre;
  std::vector<const char*> plantillas;
  std::vector<const char*> pasos;  // the level's tool list, by object name
};

class JugadorHerramientas : public ::testing::TestWithParam<Escena> {};

TEST_P(JugadorHerramientas, FinishesTheStageThroughThePointer) {
  const Escena& e = GetParam();
  // The store outlives the world, whose templates it holds.
  eng::ContentStore contenido(eng::ContentStore::DefaultRoot());
  Mundo m;
  contenido.Attach(m.w);
  eng::PlayerPrefs::SetInt(claves::tutochek.nombre, 1);  // the tutorial was seen: the first step starts at once
  // The customer sits half a metre in front of the camera, facing it.
  for (const char* p : e.plantillas)
    ASSERT_NE(eng::Instantiate(contenido.GetTemplate(p), eng::Vec3(0, 0, 0.5f), eng::Quat(1, 0, 0, 0)), nullptr) << p;
  m.w.CreateObject("SpawnBrillo")->AddComponent<SpawnBrillo>();
  auto* secuencia = m.w.CreateObject("Secuencia")->AddComponent<CambiarDeHerramienta>();
  for (const char* paso : e.pasos) {
    eng::GameObject* g = m.w.Find(paso, true);
    ASSERT_NE(g, nullptr) << paso;
    secuencia->Herramientas.emplace_back(g);
  }
  Oyente<> fin(CambiarDeHerramienta::UltimaTareaTerminada);
  m.Frame();
  app::bot::GroomingPlayer jugador(m.w, [&m] { m.Frame(); });
  EXPECT_TRUE(jugador.Play(240.0)) << "stuck at step " << VariablesEstaticas::herramientaActual;
  EXPECT_EQ(fin.veces(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Pasos, JugadorHerramientas,
    ::testing::Values(Escena{"Crema", {"Grooming/Conjuntos/PasoBarba"}, {"CremaBarba"}},
                      Escena{"Cuchilla", {"Grooming/Conjuntos/PasoBarba"}, {"Cuchilla"}},
                      Escena{"Mascara", {"Grooming/Conjuntos/PasoMascara"}, {"Aplicador", "Mascara"}},
                      Escena{"Lata", {"Grooming/Conjuntos/PasoPintura"}, {"Lata"}},
                      Escena{"Spray", {"Grooming/Conjuntos/PasoSpray"}, {"Spray"}},
                      Escena{"Pinza", {"Grooming/Conjuntos/PasoPinza"}, {"Pinza"}},
                      Escena{"Todas",
                             {"Grooming/Conjuntos/PasoMascara", "Grooming/Conjuntos/PasoPinza",
                              "Grooming/Conjuntos/PasoPintura", "Grooming/Conjuntos/PasoSpray",
                              "Grooming/Conjuntos/PasoBarba"},
                             {"Aplicador", "Mascara", "Pinza", "Lata", "Spray", "Cuchilla"}}),
    [](const ::testing::TestParamInfo<Escena>& i) { return std::string(i.param.nombre); });

}  // namespace
