#include "grooming/register.h"

#include "grooming/afeitar_maquina.h"
#include "grooming/anclar_a_camara.h"
#include "grooming/cambiar_de_herramienta.h"
#include "grooming/controller.h"
#include "grooming/generador_de_cabello.h"
#include "grooming/lllenar_sliders.h"
#include "grooming/manipular_afeitadora.h"
#include "grooming/manipular_cuchilla.h"
#include "grooming/manipular_pinsa.h"
#include "grooming/maquina_afeitadora.h"
#include "grooming/mover_crema_de_afeitar.h"
#include "grooming/mover_crema_facial.h"
#include "grooming/mover_lata_jinx.h"
#include "grooming/mover_latas_pintura.h"
#include "grooming/spawn_brillo.h"
#include "platform/registry.h"

void RegisterGroomingComponents() {
  auto& r = eng::Registry::Get();
  r.Add<Controller>("Controller");
  r.Add<CambiarDeHerramienta>("CambiarDeHerramienta");
  r.Add<SpawnBrillo>("SpawnBrillo");
  r.Add<LllenarSliders>("LllenarSliders");
  r.Add<ManipularAfeitadora>("ManipularAfeitadora");
  r.Add<AfeitarMaquina>("AfeitarMaquina");
  r.Add<MaquinaAfeitadora>("MaquinaAfeitadora");
  r.Add<MoverCremaDeAfeitar>("MoverCremaDeAfeitar");
  r.Add<ManipularCuchilla>("ManipularCuchilla");
  r.Add<MoverCremaFacial>("MoverCremaFacial");
  r.Add<MoverLatasPintura>("MoverLatasPintura");
  r.Add<MoverLataJinx>("MoverLataJinx");
  r.Add<ManipularPinsa>("ManipularPinsa");
  // Scene helpers of the grooming content.
  r.Add<GeneradorDeCabello>("GeneradorDeCabello");
  r.Add<AnclarACamara>("AnclarACamara");
}
