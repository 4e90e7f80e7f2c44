// What a frame of the hair spray costs as levels play it (the Grooming/Conjuntos/PasoSpray template): the
// nozzle's ray, a decal pressed onto the hair cap, the channel counter following the stroke and
// the progress summed after it. It runs every frame while the nozzle points at the hair, so it
// must stay a small part of a phone's frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/game.h"
#include "engine/content/content_store.h"
#include "engine/modules.h"
#include "engine/world.h"
#include "grooming/pintar_cabelllo_jinx.h"
#include "grooming/progreso_cabello_jinx.h"
#include "platform/camera.h"
#include "platform/scenes.h"

namespace {

void BM_SprayFrame(benchmark::State& state) {
  app::RegisterAllComponents();
  eng::ContentStore content(eng::ContentStore::DefaultRoot());
  eng::World world;
  eng::InstallEngineModules(world);
  content.Attach(world);
  eng::GameObject* cam = world.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<eng::Camera>();
  eng::Instantiate(content.GetTemplate("Grooming/Conjuntos/PasoSpray"), eng::Vec3(0, 0, 0.5f), eng::Quat(1, 0, 0, 0));
  auto* progress = eng::FindObjectOfType<ProgresoCabelloJinx>();
  progress->progresoMax = 1000;  // never done: every frame paints
  eng::GameObject* spray = world.Find("Spray", true);
  spray->SetActive(true);
  world.Step(eng::kFixedStep);
  eng::GameObject* nozzle = world.Find("Boquilla", true);
  float angle = 0;
  for (auto _ : state) {
    // Sweep across the crown so strokes land on fresh texels as they would under a finger.
    angle += 0.7f;
    nozzle->transform()->LookAt(eng::Vec3(0.06f * std::sin(angle * 0.05f), 0.1f, 0.5f));
    world.Step(eng::kFixedStep);
  }
  benchmark::DoNotOptimize(progress->_cantidadPixelesPintados);
}
BENCHMARK(BM_SprayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
