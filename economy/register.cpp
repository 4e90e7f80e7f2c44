/*
 * Fills the shared component registry with the economy's classes. A single function makes one Add
 * call per type, and each name string repeats the spelling of its class exactly. The strings are
 * separate from the C++ identifiers, so renaming a class leaves its registered name unchanged
 * until the string is edited too.
 */
#include "economy/register.h"

#include "economy/boton_lvlup.h"
#include "economy/claim_directo.h"
#include "economy/customer_claim.h"
#include "economy/dinero_menu.h"
#include "economy/escenografia.h"
#include "economy/nivel_barberia.h"
#include "economy/pago_nivel.h"
#include "economy/textos_nivel.h"
#include "platform/registry.h"

void RegisterEconomyComponents() {
  // Held by reference so that the Add calls below reach the shared registry and not a copy of it.
  auto& r = eng::Registry::Get();
  // Barbershop level.
  r.Add<NivelBarberia>("NivelBarberia");
  r.Add<BotonLvLUP>("BotonLvLUP");
  r.Add<MontoLevelUpBarberia>("MontoLevelUpBarberia");
  r.Add<TextoNivel>("TextoNivel");
  r.Add<Panelista>("Panelista");
  r.Add<PopUPLeveo>("PopUPLeveo");
  r.Add<BotonUpradeBarber>("BotonUpradeBarber");
  // Level payout and the customer reward cycle.
  r.Add<TweenDinerofFinal>("TweenDinerofFinal");
  r.Add<TweenTextoDineroAdicional>("TweenTextoDineroAdicional");
  r.Add<CustomerUIController>("CustomerUIController");
  r.Add<CustomerClaimController>("CustomerClaimController");
  r.Add<Claims>("Claims");
  r.Add<ClaimPopUp>("ClaimPopUp");
  r.Add<TextoEvento>("TextoEvento");
  r.Add<BotonClaimPlata>("BotonClaimPlata");
  r.Add<BotonClaim1>("BotonClaim1");
  r.Add<BotonClaim2>("BotonClaim2");
  r.Add<BotomClaim3>("BotomClaim3");
  r.Add<IconoDeDineroClaim>("IconoDeDineroClaim");
  // Idle income.
  r.Add<DineroMenu>("DineroMenu");
  r.Add<GenerarDineroInGame>("GenerarDineroInGame");
  r.Add<DineroGeneradoBarberos>("DineroGeneradoBarberos");
  r.Add<GananciasPorSegundo>("GananciasPorSegundo");
  r.Add<AnimatorBarberos>("AnimatorBarberos");
  // Level-up scenery.
  r.Add<CamarasLeveo>("CamarasLeveo");
  r.Add<GrupoNivel2>("GrupoNivel2");
  r.Add<GrupoNivel3>("GrupoNivel3");
  r.Add<GrupoNivel4>("GrupoNivel4");
}
