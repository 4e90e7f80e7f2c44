/*
 * Reads looks from JSON and checks their names against the look table. Leer is the strict path: it
 * has ComprobarTabla check the whole table, then tests each field of the row against the names
 * NombresDe lists, and reports through the load context. The colour lookups are the lenient path:
 * they return false and check just the entry they need. Both get the table from Tabla on every
 * call, so no pointer into it is kept between calls.
 */
#include "state/aspecto.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/content.h"
#include "platform/log.h"

namespace aspecto {

namespace {

constexpr const char* kArchivo = "data/looks.json";

struct Campo {
  const char* clave;
  Tipo tipo;
  std::string AspectoFila::*miembro;
};
// Ties each row key to its kind and to the member it fills, so Leer handles all fields in one
// loop. The order here is the order in which fields are checked and listed in messages. A new kind
// also needs its case in Seccion and QueEs.
constexpr Campo kCampos[] = {
    {"skin", Tipo::Piel, &AspectoFila::piel},       {"hair", Tipo::Pelo, &AspectoFila::pelo},
    {"style", Tipo::Peinado, &AspectoFila::peinado}, {"cut", Tipo::Corte, &AspectoFila::corte},
    {"beard", Tipo::Barba, &AspectoFila::barba},     {"clothes", Tipo::Ropa, &AspectoFila::ropa},
    {"extra", Tipo::Extra, &AspectoFila::extra},
};

// The table's section for each kind (a beard takes the hair's colours).
const char* Seccion(Tipo t) {
  switch (t) {
    case Tipo::Piel: return "skin";
    case Tipo::Pelo:
    case Tipo::Barba: return "hair";
    case Tipo::Peinado: return "styles";
    case Tipo::Corte: return "cuts";
    case Tipo::Ropa: return "clothes";
    case Tipo::Extra: return "extras";
  }
  return "";
}

const char* QueEs(Tipo t) {
  switch (t) {
    case Tipo::Piel: return "a skin";
    case Tipo::Pelo: return "a hair colour";
    case Tipo::Barba: return "a beard colour (a hair colour) or \"none\"";
    case Tipo::Peinado: return "a hair style";
    case Tipo::Corte: return "a cut";
    case Tipo::Ropa: return "clothes";
    case Tipo::Extra: return "an extra or \"none\"";
  }
  return "";
}

// The table, or nullptr when none is loaded or it is not an object (`error`, when given, says
// why; else a log line does).
const nlohmann::json* Tabla(std::string* error = nullptr) {
  // An empty `why` means success. If ContentData throws, `t` is still null, so no half-read table
  // can be returned.
  std::string why;
  const nlohmann::json* t = nullptr;
  try {
    t = eng::ContentData("looks");
    if (!t) why = fmt::format("{}: no content is loaded", kArchivo);
    else if (!t->is_object()) why = fmt::format("{}: expected an object of skin, hair, clothes, styles, cuts and extras", kArchivo);
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (why.empty()) return t;
  if (error) *error = why;
  else eng::Logf("Look table: {}", why);
  return nullptr;
}

// The kinds for which "none" is a valid choice. The table itself may not contain that name, so
// NombresDe adds it.
bool Acepta(Tipo t) { return t == Tipo::Barba || t == Tipo::Extra; }

std::vector<std::string> NombresDe(const nlohmann::json& tabla, Tipo tipo) {
  std::vector<std::string> out;
  if (Acepta(tipo)) out.push_back(kNinguno);
  auto it = tabla.find(Seccion(tipo));
  if (it == tabla.end()) return out;
  // Object sections yield their keys, which nlohmann::json keeps sorted, while arrays keep the
  // file's order. A beard with the hair colours "brown" and "black" gives none, black, brown.
  if (it->is_object())
    for (auto& [k, v] : it->items()) out.push_back(k);
  else if (it->is_array())
    for (auto& v : *it)
      if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

bool Color(const nlohmann::json& v, eng::Color& out) {
  // A context of its own keeps this trial decode apart from any place the caller is tracking; the
  // failure comes back as a plain false.
  eng::DataContext ctx(kArchivo);
  try {
    eng::FieldCodec<eng::Color>::Decode(v, out, ctx);
    return true;
  } catch (const eng::ContentError&) {
    return false;
  }
}

bool ColorDe(const char* seccion, std::string_view nombre, eng::Color& out) {
  const nlohmann::json* t = Tabla();
  if (!t || !t->contains(seccion)) return false;
  const nlohmann::json& s = (*t)[seccion];
  // On a section that is not an object, find returns end(), so a malformed section reads as an
  // unknown name.
  auto it = s.find(std::string(nombre));
  return it != s.end() && Color(*it, out);
}

}  // namespace

AspectoFila Leer(const nlohmann::json& look, eng::LoadContext& ctx) {
  std::string claves;
  for (const Campo& c : kCampos) claves += (claves.empty() ? "" : ", ") + std::string(c.clave);
  // The code after each Fail relies on it not returning: the row is iterated and `tabla`
  // dereferenced without another check.
  if (!look.is_object()) ctx.Fail("a look {" + claves + "}");
  // Unknown keys are looked for before missing ones, so a misspelt "beerd" is reported as itself
  // and not as an absent "beard".
  for (auto it = look.begin(); it != look.end(); ++it) {
    const std::string& k = it.key();  // a plain name: the browser build's compiler cannot capture a binding
    if (std::any_of(std::begin(kCampos), std::end(kCampos), [&](const Campo& c) { return k == c.clave; })) continue;
    ctx.PushPlace("/" + k);
    ctx.Fail("one of the look's keys: " + claves);
  }
  std::string sinTabla;
  const nlohmann::json* tabla = Tabla(&sinTabla);
  if (!tabla) ctx.Fail("a look the look table names (" + sinTabla + ")");
  // Has to precede the name checks, because NombresDe silently skips entries of the wrong type. It
  // runs for each row read.
  if (std::string roto = ComprobarTabla(); !roto.empty()) ctx.Fail("a look of a sound look table (" + roto + ")");
  AspectoFila a;
  for (const Campo& c : kCampos) {
    // Tested before PushPlace, so a missing field is reported at the look, while a wrong value is
    // reported at the field.
    if (!look.contains(c.clave)) ctx.Fail(fmt::format("a \"{}\" in the look ({})", c.clave, QueEs(c.tipo)));
    ctx.PushPlace(std::string("/") + c.clave);
    eng::FieldCodec<std::string>::Decode(look.at(c.clave), a.*c.miembro, ctx);
    const std::vector<std::string> nombres = NombresDe(*tabla, c.tipo);
    // "none" passes here for a beard or an extra, but fails for a skin, whose list does not have
    // it.
    if (std::find(nombres.begin(), nombres.end(), a.*c.miembro) == nombres.end()) {
      std::string lista;
      for (const std::string& n : nombres) lista += (lista.empty() ? "" : ", ") + n;
      ctx.Fail(fmt::format("{} of {}: {}", QueEs(c.tipo), kArchivo, lista));
    }
    ctx.PopPlace();
  }
  return a;
}

std::vector<std::string> Nombres(Tipo tipo) {
  const nlohmann::json* t = Tabla();
  // Without a table the list is wholly empty, even of "none".
  return t ? NombresDe(*t, tipo) : std::vector<std::string>{};
}

bool ColorPiel(std::string_view nombre, eng::Color& out) { return ColorDe("skin", nombre, out); }
bool ColorPelo(std::string_view nombre, eng::Color& out) { return ColorDe("hair", nombre, out); }

bool ColoresRopa(std::string_view nombre, eng::Color& camisa, eng::Color& pantalon) {
  const nlohmann::json* t = Tabla();
  if (!t || !t->contains("clothes")) return false;
  const nlohmann::json& s = (*t)["clothes"];
  auto it = s.find(std::string(nombre));
  if (it == s.end() || !it->is_object() || !it->contains("shirt") || !it->contains("trousers")) return false;
  // Both colours are decoded into temporaries first, so bad trousers leave the caller's shirt
  // colour unchanged as well.
  eng::Color c, p;
  if (!Color((*it)["shirt"], c) || !Color((*it)["trousers"], p)) return false;
  camisa = c;
  pantalon = p;
  return true;
}

eng::Color Rapado(const eng::Color& pelo, const eng::Color& piel, float haciaLaPiel) {
  // With hair red 0.2, skin red 0.8 and a factor of 0.5, the result is 0.2 + 0.6 * 0.5 = 0.5.
  // Factors outside 0 to 1 are clamped, and the result is opaque whatever the inputs' alpha.
  const float k = std::clamp(haciaLaPiel, 0.0f, 1.0f);
  return {pelo.r + (piel.r - pelo.r) * k, pelo.g + (piel.g - pelo.g) * k, pelo.b + (piel.b - pelo.b) * k, 1.0f};
}

// Stops at the first problem: table missing, then unknown sections, then each expected section in
// the order listed.
std::string ComprobarTabla() {
  std::string error;
  const nlohmann::json* t = Tabla(&error);
  if (!t) return error;
  const char* secciones[] = {"skin", "hair", "clothes", "styles", "cuts", "extras"};
  for (auto it = t->begin(); it != t->end(); ++it)
    if (const std::string& k = it.key();
        std::none_of(std::begin(secciones), std::end(secciones), [&](const char* s) { return k == s; }))
      return fmt::format("{} at /{}: only skin, hair, clothes, styles, cuts and extras are expected", kArchivo, k);
  for (const char* s : secciones) {
    if (!t->contains(s)) return fmt::format("{}: a \"{}\" section is expected", kArchivo, s);
    const nlohmann::json& v = (*t)[s];
    const bool lista = std::string_view(s) == "styles" || std::string_view(s) == "cuts" ||
                       std::string_view(s) == "extras";
    if (lista) {
      if (!v.is_array()) return fmt::format("{} at /{}: expected an array of names", kArchivo, s);
      for (size_t i = 0; i < v.size(); ++i)
        if (!v[i].is_string() || v[i].get<std::string>().empty() || v[i].get<std::string>() == kNinguno)
          return fmt::format("{} at /{}/{}: expected a name (not \"none\")", kArchivo, s, i);
      continue;
    }
    // An empty colour section is refused, whereas an empty array above passes.
    if (!v.is_object() || v.empty()) return fmt::format("{} at /{}: expected an object of names", kArchivo, s);
    for (auto& [nombre, valor] : v.items()) {
      if (nombre == kNinguno) return fmt::format("{} at /{}/none: \"none\" is not a name to give", kArchivo, s);
      eng::Color c, p;
      // Size 2 together with both keys means exactly those two, with no extras. The decoded
      // colours are thrown away; only success counts.
      const bool bien = std::string_view(s) == "clothes"
                            ? valor.is_object() && valor.size() == 2 && valor.contains("shirt") &&
                                  valor.contains("trousers") && Color(valor["shirt"], c) && Color(valor["trousers"], p)
                            : Color(valor, c);
      if (!bien)
        return fmt::format("{} at /{}/{}: expected {}", kArchivo, s, nombre,
                           std::string_view(s) == "clothes" ? "{\"shirt\": colour, \"trousers\": colour}"
                                                            : eng::FieldCodec<eng::Color>::Name());
    }
  }
  return "";
}

}  // namespace aspecto
