// The customer's look: the names a level row gives ("look": {"skin": "tan", "hair": "black",
// "style": "bowl", "cut": "fade", "beard": "none", "clothes": "denim", "extra": "none"}) and the
// look table that says what each name is (content/data/looks.json): the colours of skins, hair
// and clothes, and the hair styles, cuts and extras the customer templates know.
//
// The row check refuses a name the table does not have, so a typo in a row is found at start
// with the row and the field named, not as a customer drawn in the wrong colours.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math.h"
#include "platform/registry.h"

struct AspectoFila {
  std::string piel;     // "skin"
  std::string pelo;     // "hair": the hair's colour
  std::string peinado;  // "style": the hair he walks in with
  std::string corte;    // "cut": the cut he orders, and leaves with
  std::string barba;    // "beard": a hair colour, or "none"
  std::string ropa;     // "clothes"
  std::string extra;    // "extra": something he wears on his head or face, or "none"
};

namespace aspecto {

inline constexpr const char* kNinguno = "none";

// The look table's sections, as the row's fields name them.
enum class Tipo { Piel, Pelo, Peinado, Corte, Barba, Ropa, Extra };

// Reads a row's "look" object; an unknown key, a missing field or a name the look table does not
// have fails through `ctx`, at the field.
AspectoFila Leer(const nlohmann::json& look, eng::LoadContext& ctx);

// The names the table gives for one kind ("none" first for beard and extra).
std::vector<std::string> Nombres(Tipo tipo);

// Colours by name; false (out unchanged) for a name the table does not have.
bool ColorPiel(std::string_view nombre, eng::Color& out);
bool ColorPelo(std::string_view nombre, eng::Color& out);
// The shirt's and the trousers'.
bool ColoresRopa(std::string_view nombre, eng::Color& camisa, eng::Color& pantalon);

// Freshly clipped hair shows the scalp through it: the hair colour this far towards the skin.
eng::Color Rapado(const eng::Color& pelo, const eng::Color& piel, float haciaLaPiel);

// "" when the look table is sound (every section there, every colour a colour), else what is wrong.
std::string ComprobarTabla();

}  // namespace aspecto
