/*
 * Reparents its object in Awake, unless destino is unset or is already the parent.
 */
#include "grooming/anclar_a_objeto.h"

void AnclarAObjeto::Describe(eng::TypeBuilder<AnclarAObjeto>& t) { t.Field("destino", &AnclarAObjeto::destino); }

void AnclarAObjeto::Awake() {
  if (!destino || transform()->parent() == destino->transform()) return;
  transform()->SetParent(destino->transform(), false);
}
