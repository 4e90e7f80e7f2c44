#include "cashier/cajon_dummy.h"

#include "cashier/cajonde100.h"

void CajonDummy::Describe(eng::TypeBuilder<CajonDummy>& t) { t.Handler("Apagar", &CajonDummy::Apagar); }

void CajonDummy::OnEnable() { Listen(Cajonde100::todosBilletesEnCaja, [this] { Apagar(); }); }

void CajonDummy::Apagar() { gameObject()->SetActive(false); }
