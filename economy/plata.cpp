/*
 * Reads and writes money preferences without overflow and loads the level-up prices from the
 * content data. Sums go through SumaSaturada, and Pagar also floors its result at 0. Leer checks
 * the whole table and reports the first problem as text; PreciosDeLeveo logs that text and caches
 * a good list, while ComprobarTablaPrecios just returns it.
 */
#include "economy/plata.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/content.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "state/saturar.h"

namespace plata {

int SumaSaturada(int a, int64_t b) { return saturar::Suma(a, b); }

int Dinero(std::string_view clave) { return eng::PlayerPrefs::GetInt(clave, 0); }

int Sumar(std::string_view clave, int64_t cantidad) {
  const int antes = Dinero(clave);
  int despues = SumaSaturada(antes, cantidad);
  if (cantidad < 0 && despues < 0) despues = 0;
  // The sum is redone in 64 bits so that a total landing exactly on the largest value is not
  // logged as cut off.
  if (despues == std::numeric_limits<int>::max() && static_cast<int64_t>(antes) + cantidad > despues)
    eng::Logf("Money is at its largest value: {} + {} stays at {}", antes, cantidad, despues);
  eng::PlayerPrefs::SetInt(clave, despues);
  return despues;
}

int Pagar(std::string_view clave, int precio) {
  // The price is widened before the sign change, as negating the smallest int would overflow.
  // Money 30 against a price of 50 leaves 0, so whether the player can afford it is for the caller
  // to test first.
  const int despues = std::max(0, SumaSaturada(Dinero(clave), -static_cast<int64_t>(precio)));
  eng::PlayerPrefs::SetInt(clave, despues);
  return despues;
}

namespace {

constexpr const char* kTabla = "prices";
constexpr const char* kCampo = "preciosDeLeveo";

// Fills `out` from the table; "" or what is wrong.
std::string Leer(std::vector<int>& out) {
  out.clear();
  const nlohmann::json* t = eng::ContentData(kTabla);
  if (!t) return "data/prices.json: the price table is missing";
  if (!t->is_object() || !t->contains(kCampo))
    return fmt::format("data/prices.json: expected an object with \"{}\"", kCampo);
  for (auto& [k, v] : t->items())
    if (k != kCampo) return fmt::format("data/prices.json at /{}: only \"{}\" is expected", k, kCampo);
  const nlohmann::json& a = (*t)[kCampo];
  if (!a.is_array() || a.size() != kEntradasDePrecios)
    return fmt::format("data/prices.json at /{}: expected an array of {} prices", kCampo, kEntradasDePrecios);
  for (size_t i = 0; i < a.size(); ++i) {
    const auto& v = a[i];
    // The type test comes first because get would throw on a text value.
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > std::numeric_limits<int>::max())
      return fmt::format("data/prices.json at /{}/{}: expected a whole number from 0 to {}", kCampo, i,
                         std::numeric_limits<int>::max());
    out.push_back(static_cast<int>(v.get<int64_t>()));
  }
  return "";
}

}  // namespace

const std::vector<int>& PreciosDeLeveo() {
  static std::vector<int> precios;
  static bool leido = false;
  if (!leido) {
    std::string error;
    try {
      error = Leer(precios);
    } catch (const std::exception& e) {
      error = e.what();
    }
    if (!error.empty()) {
      eng::Log(error);
      // An error can leave the entries read before it in the list, and a partial list would be
      // cached as good.
      precios.clear();
    }
    // Read again next time while there is nothing to read (before the content is loaded).
    leido = !precios.empty();
  }
  return precios;
}

int Precio(const std::vector<int>& precios, int nivel) {
  if (precios.empty()) return std::numeric_limits<int>::max();  // nothing is affordable
  // With 22 entries, level 30 reads entry 21 and level -3 reads entry 0.
  const int i = std::clamp(nivel, 0, static_cast<int>(precios.size()) - 1);
  return precios[static_cast<size_t>(i)];
}

std::string ComprobarTablaPrecios() {
  std::vector<int> precios;
  try {
    return Leer(precios);
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace plata
