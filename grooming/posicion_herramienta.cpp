/*
 * Stores the position in the scene's CamaraInput, replacing the previous one.
 */
#include "grooming/posicion_herramienta.h"

#include "camera/camara_input.h"

void PublicarPosicionHerramienta(const eng::Vec3& pantalla) {
  if (CamaraInput* input = CamaraInput::Instance()) input->toolObjectPos = pantalla;
}
