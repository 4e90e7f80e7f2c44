/*
 * Enters the grooming components in the engine's shared registry, each under a text name equal to
 * its class name. The headers above supply the types, and one function makes all the entries.
 */
#include "grooming/register.h"

#include "grooming/afeitar_maquina.h"
#include "grooming/anclar_a_camara.h"
#include "grooming/anclar_a_objeto.h"
#include "grooming/aplicar_crema.h"
#include "grooming/brillo_barba.h"
#include "grooming/cabello_dummy_desaperecer.h"
#include "grooming/cabello_jinx.h"
#include "grooming/cambiar_de_herramienta.h"
#include "grooming/cambiar_material.h"
#include "grooming/cambiar_textura_modelos.h"
#include "grooming/controller.h"
#include "grooming/generador_de_cabello.h"
#include "grooming/grabber.h"
#include "grooming/lllenar_sliders.h"
#include "grooming/manipular_afeitadora.h"
#include "grooming/manipular_cuchilla.h"
#include "grooming/manipular_pinsa.h"
#include "grooming/maquina_afeitadora.h"
#include "grooming/mascara_blendshape.h"
#include "grooming/mover_crema_de_afeitar.h"
#include "grooming/mover_crema_facial.h"
#include "grooming/mover_lata_jinx.h"
#include "grooming/mover_latas_pintura.h"
#include "grooming/paintable.h"
#include "grooming/pintar_cabelllo_jinx.h"
#include "grooming/poner_crema_barba.h"
#include "grooming/progreso_cabello_jinx.h"
#include "grooming/progreso_mascara.h"
#include "grooming/ray_casting.h"
#include "grooming/spawn_brillo.h"
#include "grooming/usar_cuchilla.h"
#include "grooming/usar_lata_de_pintura.h"
#include "grooming/usar_pinza.h"
#include "platform/registry.h"

// The entries exist only once this has run, so it must come before anything asks the registry for
// one of these names. Being an ordinary call, it does not depend on the order in which static
// objects are set up.
void RegisterGroomingComponents() {
  // Bound as a reference, so the entries land in the shared registry and not in a copy.
  auto& r = eng::Registry::Get();
  // The compiler checks the type but not the text: a misspelt string still builds and leaves the
  // component under the wrong name.
  r.Add<Controller>("Controller");
  r.Add<CambiarDeHerramienta>("CambiarDeHerramienta");
  r.Add<SpawnBrillo>("SpawnBrillo");
  // The text repeats the class's spelling with its three l's; whoever renames one has to change
  // the other and every use of the name.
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
  r.Add<PonerCremaBarba>("PonerCremaBarba");
  r.Add<UsarCuchilla>("UsarCuchilla");
  r.Add<UsarLataDePintura>("UsarLataDePintura");
  // No header above bears this class's name; its declaration comes in through one of the others.
  r.Add<UsarLataLila>("UsarLataLila");
  r.Add<PintarCabellloJinx>("PintarCabellloJinx");
  // Hears PintarCabellloJinx through a signal of the class, not of one object, so the two need not
  // share an object.
  r.Add<ProgresoCabelloJinx>("ProgresoCabelloJinx");
  r.Add<CabelloJinx>("CabelloJinx");
  r.Add<Paintable>("Paintable");
  r.Add<RayCasting>("RayCasting");
  r.Add<UsarPinza>("UsarPinza");
  r.Add<Grabber>("Grabber");
  r.Add<AplicarCrema>("AplicarCrema");
  // Reads a ChangeCounter on its own object and computes nothing without one; that type is not
  // entered here.
  r.Add<ProgresoMascara>("ProgresoMascara");
  r.Add<MascaraBlendshape>("MascaraBlendshape");
  // What the customer looks like as the steps go.
  r.Add<BrilloBarba>("BrilloBarba");
  r.Add<CambiarMaterial>("CambiarMaterial");
  r.Add<CambiarTexturaModelos>("CambiarTexturaModelos");
  r.Add<CabelloDummyDesaperecer>("CabelloDummyDesaperecer");
  // Scene helpers of the grooming content.
  r.Add<GeneradorDeCabello>("GeneradorDeCabello");
  r.Add<AnclarACamara>("AnclarACamara");
  r.Add<AnclarAObjeto>("AnclarAObjeto");
}
