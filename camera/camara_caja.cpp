#include "camera/camara_caja.h"

#include "cashier/cliente_pago.h"
#include "cashier/vuelto.h"

void CamaraDeCaja::Awake() {
  if (!_camara) _camara = gameObject()->GetComponent<eng::VirtualCamera>();
}

void CamaraDeCaja::SubirPrioridad() {
  if (_camara) _camara->priority = 1;
}

void CamaraDeCaja::BajarPrioridad() {
  if (_camara) _camara->priority = 0;
}

void CamaraCaja::OnEnable() {
  Listen(ClientePago::LlegaAlMostrador, [this] { SubirPrioridad(); });
  Listen(Vuelto::terminoVuelto, [this] { BajarPrioridad(); });
}

void CamaraPrincipal::OnEnable() {
  Listen(ClientePago::LlegaAlMostrador, [this] { BajarPrioridad(); });
  Listen(Vuelto::terminoVuelto, [this] { SubirPrioridad(); });
}
