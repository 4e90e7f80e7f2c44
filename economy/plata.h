// Money and the barbershop's price table, one way for every economy component.
//
// Money is a 32-bit integer: a sum that would pass its largest value stays at that value
// instead of wrapping to a debt, and a payment never leaves less than 0.
//
// The price table (content/data/prices.json, "preciosDeLeveo") holds the price of each
// level-up: entry L takes the shop from level L to L + 1; entry 21 is never charged but is
// shown and compared at the top level. It is read once and checked at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plata {

inline constexpr int kNivelMaximo = 21;
inline constexpr int kEntradasDePrecios = kNivelMaximo + 1;

// a + b, held within the 32-bit range.
int SumaSaturada(int a, int64_t b);

// Reads the money key (default 0).
int Dinero(std::string_view clave);
// Adds `cantidad` to the money key (saturating) and stores it; returns the new money.
int Sumar(std::string_view clave, int64_t cantidad);
// Takes `precio` from the money key, never below 0; returns the new money.
int Pagar(std::string_view clave, int precio);

// The 22 prices. Empty when the table is missing or broken (start-up refuses such content).
const std::vector<int>& PreciosDeLeveo();
// Entry L of a price list, L held within 0..21 (a stored level outside it reads the nearest end).
int Precio(const std::vector<int>& precios, int nivel);
// "" when content/data/prices.json is sound; else what is wrong with it.
std::string ComprobarTablaPrecios();

}  // namespace plata
