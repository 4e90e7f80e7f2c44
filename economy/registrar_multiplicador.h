#pragma once

// The reward multiplier's component types.
void RegistrarMultiplicador();
