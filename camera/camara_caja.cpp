/*
 * Two cameras trade priorities 1 and 0 on the same pair of signals, each reacting in the opposite
 * direction without knowing the other.
 */
#include "camera/camara_caja.h"

#include "cashier/senales.h"

void CamaraDeCaja::Awake() {
  if (!_camara) _camara = gameObject()->GetComponent<eng::VirtualCamera>();
}

void CamaraDeCaja::SubirPrioridad() {
  if (_camara) _camara->priority = 1;
}

void CamaraDeCaja::BajarPrioridad() {
  if (_camara) _camara->priority = 0;
}

// CamaraPrincipal mirrors these; a signal handled on one side only would leave both priorities
// equal.
void CamaraCaja::OnEnable() {
  Listen(senales::ClientePago::LlegaAlMostrador, [this] { SubirPrioridad(); });
  Listen(senales::Vuelto::terminoVuelto, [this] { BajarPrioridad(); });
}

void CamaraPrincipal::OnEnable() {
  Listen(senales::ClientePago::LlegaAlMostrador, [this] { BajarPrioridad(); });
  Listen(senales::Vuelto::terminoVuelto, [this] { SubirPrioridad(); });
}
