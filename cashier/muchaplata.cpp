/*
 * Overwrites the integer preference named by dineroBarberPref with a fixed large amount, then
 * raises Money.
 */
#include "cashier/muchaplata.h"

#include "platform/prefs.h"

void muchaplata::Describe(eng::TypeBuilder<muchaplata>& t) {
  t.Field("dineroBarberPref", &muchaplata::dineroBarberPref).Handler("AumentarDinero", &muchaplata::AumentarDinero);
}

void muchaplata::AumentarDinero() {
  eng::PlayerPrefs::SetInt(dineroBarberPref, 99999999);
  Money.Raise();
}
