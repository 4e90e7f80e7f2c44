/*
 * Adds MultiplierCtrl to the registry under its own class name.
 */
#include "economy/registrar_multiplicador.h"

#include "economy/multiplier_ctrl.h"
#include "platform/registry.h"

void RegistrarMultiplicador() { eng::Registry::Get().Add<MultiplierCtrl>("MultiplierCtrl"); }
