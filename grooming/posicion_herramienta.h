// Where the held tool is on screen, for the camera input that turns the orbit when the tool is
// near a side of the screen.
#pragma once

#include "platform/math.h"

// Writes the tool's screen position (pixels, and depth in z) into the camera input of the
// scene; nothing when the scene has none.
void PublicarPosicionHerramienta(const eng::Vec3& pantalla);
