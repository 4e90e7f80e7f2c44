/*
 * Pays milestone rewards and shows which are claimed. BotonClaimPlata switches on the buttons
 * whose milestone can be claimed, and a press runs Reclamar, which credits the money, records the
 * claim and raises two events. Each BotonClaimHito listens to the event of its own milestone and
 * then checks the stored flag; IconoDeDineroClaim checks that flag once, at Start. Milestones are
 * indexed from 0 to 2, and the local arrays of buttons, effects, texts and events must keep that
 * order.
 */
#include "economy/claim_directo.h"

#include "economy/hitos.h"
#include "economy/plata.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace {
// Claimed means the stored flag equals this milestone's valorBandera; another nonzero value does
// not count.
bool Reclamado(int i) {
  const hitos::Hito& h = hitos::De(i);
  return eng::PlayerPrefs::GetInt(h.bandera->nombre, h.bandera->defInt) == h.valorBandera;
}
}  // namespace

// ---- BotonClaimPlata

void BotonClaimPlata::Describe(eng::TypeBuilder<BotonClaimPlata>& t) {
  t.Field("boton1", &BotonClaimPlata::boton1)
      .Field("boton2", &BotonClaimPlata::boton2)
      .Field("boton3", &BotonClaimPlata::boton3)
      .Field("particula1", &BotonClaimPlata::particula1)
      .Field("particula2", &BotonClaimPlata::particula2)
      .Field("particula3", &BotonClaimPlata::particula3)
      .Field("recompensa", &BotonClaimPlata::recompensa)
      .Field("dineroPref", &BotonClaimPlata::dineroPref)
      .Field("clientesPref", &BotonClaimPlata::clientesPref)
      .Handler("ReclmarDinero4", &BotonClaimPlata::ReclmarDinero4)
      .Handler("ReclamarDinero8", &BotonClaimPlata::ReclamarDinero8)
      .Handler("ReclamarDinero12", &BotonClaimPlata::ReclamarDinero12);
}

void BotonClaimPlata::Awake() {
  eng::Logf("Clientes atendidos: {}", eng::PlayerPrefs::GetInt(clientesPref, claves::cantidadDeClientes.defInt));
  eng::GameObject* botones[] = {boton1.get(), boton2.get(), boton3.get()};
  // Buttons are switched on here but not off: one that cannot be claimed keeps its scene state.
  for (int i = 0; i < hitos::kHitos; ++i)
    if (botones[i] && hitos::Reclamable(i, clientesPref)) botones[i]->SetActive(true);
}

void BotonClaimPlata::Reclamar(int i) {
  // Read before MarcarYContar, because the third claim of a cycle raises the amounts and this
  // claim must pay the old one.
  recompensa = hitos::Monto(i);
  plata::Sumar(dineroPref, recompensa);
  eng::GameObject* particulas[] = {particula1.get(), particula2.get(), particula3.get()};
  eng::GameObject* botones[] = {boton1.get(), boton2.get(), boton3.get()};
  if (particulas[i]) particulas[i]->SetActive(true);
  // The claim is recorded before the events below, whose listeners read the flag back.
  hitos::MarcarYContar(i, clientesPref, /*conEspera=*/false);
  if (botones[i]) botones[i]->SetActive(false);
  seCobroRecompensa.Raise();
  eng::Event<>* presionado[] = {&boton1Presionado, &boton2Presionado, &boton3Presionado};
  presionado[i]->Raise();
}

// ---- BotonClaim1, BotonClaim2, BotomClaim3

void BotonClaimHito::Awake() {
  const std::string monto = std::to_string(hitos::Monto(indice_));
  if (textoEncendido) textoEncendido->text = monto;
  if (textoApagado) textoApagado->text = monto;
}

void BotonClaimHito::OnEnable() {
  eng::Event<>* presionado[] = {&BotonClaimPlata::boton1Presionado, &BotonClaimPlata::boton2Presionado,
                                &BotonClaimPlata::boton3Presionado};
  // The subclasses pass 0, 1 or 2 as indice_, so a press on one milestone's button does not wake
  // the pieces of the other two.
  Listen(*presionado[indice_], [this] { MirarReclamado(); });
}

// Runs at Start for a claim stored earlier and on the event for one made now. The lit text is left
// as it is.
void BotonClaimHito::MirarReclamado() {
  if (!Reclamado(indice_)) return;
  if (imagenApagada) imagenApagada->SetEnabled(true);
  if (textoApagado) textoApagado->SetEnabled(true);
}

// ---- IconoDeDineroClaim

void IconoDeDineroClaim::Describe(eng::TypeBuilder<IconoDeDineroClaim>& t) {
  t.Field("nivelLeveo", &IconoDeDineroClaim::nivelLeveo)
      .Field("imagenApagada", &IconoDeDineroClaim::imagenApagada)
      .Field("imagenApagada2", &IconoDeDineroClaim::imagenApagada2)
      .Field("imagenApagada3", &IconoDeDineroClaim::imagenApagada3)
      .Field("textoEncendido", &IconoDeDineroClaim::textoEncendido)
      .Field("textoEncendido2", &IconoDeDineroClaim::textoEncendido2)
      .Field("textoEncendido3", &IconoDeDineroClaim::textoEncendido3)
      .Field("textoApagado", &IconoDeDineroClaim::textoApagado)
      .Field("textoApagado2", &IconoDeDineroClaim::textoApagado2)
      .Field("textoApagado3", &IconoDeDineroClaim::textoApagado3);
}

int IconoDeDineroClaim::Indice() const {
  switch (nivelLeveo) {
    case 4: return 0;
    case 8: return 1;
    case 12: return 2;
    default: return -1;
  }
}

void IconoDeDineroClaim::Awake() {
  const int i = Indice();
  // An unknown nivelLeveo gives -1, which must be stopped before it indexes the arrays.
  if (i < 0) return;
  eng::Text* encendido[] = {textoEncendido.get(), textoEncendido2.get(), textoEncendido3.get()};
  eng::Text* apagado[] = {textoApagado.get(), textoApagado2.get(), textoApagado3.get()};
  const std::string monto = std::to_string(hitos::Monto(i));
  // A nivelLeveo of 8 gives index 1, so textoEncendido2 and textoApagado2 get the amount and the
  // other slots stay untouched.
  if (encendido[i]) encendido[i]->text = monto;
  if (apagado[i]) apagado[i]->text = monto;
}

void IconoDeDineroClaim::Start() {
  const int i = Indice();
  if (i < 0 || !Reclamado(i)) return;
  eng::Image* imagen[] = {imagenApagada.get(), imagenApagada2.get(), imagenApagada3.get()};
  eng::Text* apagado[] = {textoApagado.get(), textoApagado2.get(), textoApagado3.get()};
  if (imagen[i]) imagen[i]->SetEnabled(true);
  if (apagado[i]) apagado[i]->SetEnabled(true);
}
