/*
 * Turns the rows of the "levels" content table into FilaNivel values, refuses rows whose level
 * could not be played to its end, and finds a row by scene build index. LeerFilaNivel does the
 * decoding for both users: the row check handed to the content loader by RegistrarTablaNiveles,
 * and Cargar, which builds the list the game reads. Bad values leave through ctx.Fail as a
 * ContentError, after the helper has pushed the place of the offending key. The list is built on
 * the first FilasNivel call and kept, so the content must be loaded before that.
 */
#include "state/tabla_niveles.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>

#include "platform/content.h"
#include "platform/log.h"
#include "state/aspecto.h"

namespace {

// Must stay in step with the Leer calls in LeerFilaNivel: a key read there but absent here makes
// its row fail as unknown, and a key listed here but not read is accepted and ignored.
constexpr const char* kClaves[] = {"level",         "intro",       "grooming",  "cashier",      "tools",
                                   "hairs",         "beard",       "price",     "customerBills", "changeBills",
                                   "changeDue",     "maskLeaveOut", "paintColor", "sprayGoal",   "tweezers",
                                   "look"};

// Can `due` be paid with some of `bills` (each used once)? The till hands back real bills.
bool SePuedeDar(int due, const std::vector<int>& bills) {
  // Nothing due needs no bills, so a row without change passes even when its till is empty.
  if (due == 0) return true;
  // Also bounds the table below; a larger amount counts as impossible whatever the bills are.
  if (due < 0 || due > 100000) return false;
  // alcanza[v] says whether some of the bills seen so far add up to exactly v.
  std::vector<bool> alcanza(static_cast<size_t>(due) + 1, false);
  alcanza[0] = true;
  // Going down from `due` uses each bill once. With one 10 and 20 due, v = 20 looks at 10 while
  // that is still false; going up, 10 would be set first and then counted again for 20. The bills
  // must be above 0, or v - b would pass the end of the table; Positivos sees to that beforehand.
  for (int b : bills)
    for (int v = due; v >= b; --v)
      if (alcanza[static_cast<size_t>(v - b)]) alcanza[static_cast<size_t>(v)] = true;
  return alcanza[static_cast<size_t>(due)];
}

void Herramientas(const std::vector<std::string>& tools, const char* key, eng::LoadContext& ctx) {
  for (size_t i = 0; i < tools.size(); ++i) {
    if (!tools[i].empty() && EsHerramienta(tools[i])) continue;
    std::string lista;
    for (const char* h : kHerramientas) lista += (lista.empty() ? "" : ", ") + std::string(h);
    // Not popped, here or in the other checks: Fail leaves by exception, so the place stays as the
    // error's address.
    ctx.PushPlace(std::string("/") + key + "/" + std::to_string(i));
    ctx.Fail("a tool name, one of: " + lista);
  }
}

// Decodes one key into its field. A missing optional key leaves `out` untouched, which is how the
// defaults in FilaNivel survive; a missing required key is reported at the row, since its own
// place has not been pushed yet.
template <class T>
void Leer(const nlohmann::json& row, const char* key, T& out, eng::LoadContext& ctx, bool requerida = false) {
  if (!row.contains(key)) {
    if (requerida) ctx.Fail(std::string("a \"") + key + "\" in every level row");
    return;  // optional: keeps its default
  }
  ctx.PushPlace(std::string("/") + key);
  eng::FieldCodec<T>::Decode(row.at(key), out, ctx);
  ctx.PopPlace();
}

void NoNegativo(int v, const char* key, const char* what, eng::LoadContext& ctx) {
  if (v >= 0) return;
  ctx.PushPlace(std::string("/") + key);
  ctx.Fail(what);
}

// Both ends are allowed values.
void EnRango(int v, int lo, int hi, const char* key, const char* what, eng::LoadContext& ctx) {
  if (v >= lo && v <= hi) return;
  ctx.PushPlace(std::string("/") + key);
  ctx.Fail(fmt::format("{} from {} to {} (not {})", what, lo, hi, v));
}

bool Usa(const FilaNivel& f, std::string_view tool) {
  for (const std::string& t : f.tools)
    if (t == tool) return true;
  return false;
}

// Besides refusing worthless bills, this gives SePuedeDar the positive values its loop depends on.
void Positivos(const std::vector<int>& v, const char* key, eng::LoadContext& ctx) {
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i] <= 0) {
      ctx.PushPlace(std::string("/") + key + "/" + std::to_string(i));
      ctx.Fail("a bill worth more than 0");
    }
}

std::vector<FilaNivel> Cargar() {
  std::vector<FilaNivel> rows;
  const nlohmann::json* t = eng::ContentData("levels");
  if (!t || !t->is_object() || !t->contains("levels") || !(*t)["levels"].is_array()) {
    eng::Log("Level table: no \"levels\" array");
    return rows;
  }
  const auto& lista = (*t)["levels"];
  for (size_t i = 0; i < lista.size(); ++i) {
    // A fresh context for each row, so places left pushed by a failed row do not leak into the
    // next one's messages.
    eng::DataContext ctx("data/levels.json");
    ctx.PushPlace("/levels/" + std::to_string(i));
    try {
      rows.push_back(LeerFilaNivel(lista[i], ctx));
    } catch (const eng::ContentError& e) {
      // The start-up check refuses such a table; a table nobody checked loses the row.
      eng::Logf("Level table: {}", e.what());
    }
  }
  return rows;
}

}  // namespace

FilaNivel LeerFilaNivel(const nlohmann::json& row, eng::LoadContext& ctx) {
  if (!row.is_object()) ctx.Fail("a level row {\"level\": ..., \"intro\": ..., ...}");
  // Unknown keys are refused before decoding; otherwise a misspelt optional key would silently
  // leave its default in force.
  for (auto& [k, v] : row.items()) {
    bool conocida = false;
    for (const char* c : kClaves) conocida = conocida || k == c;
    if (conocida) continue;
    std::string lista;
    for (const char* c : kClaves) lista += (lista.empty() ? "" : ", ") + std::string(c);
    ctx.PushPlace("/" + k);
    ctx.Fail("one of the level row keys: " + lista);
  }
  FilaNivel f;
  Leer(row, "level", f.level, ctx, true);
  Leer(row, "intro", f.intro, ctx, true);
  Leer(row, "grooming", f.grooming, ctx, true);
  Leer(row, "cashier", f.cashier, ctx, true);
  Leer(row, "tools", f.tools, ctx);
  Leer(row, "hairs", f.hairs, ctx);
  Leer(row, "beard", f.beard, ctx);
  Leer(row, "price", f.price, ctx);
  Leer(row, "customerBills", f.customerBills, ctx);
  Leer(row, "changeBills", f.changeBills, ctx);
  Leer(row, "changeDue", f.changeDue, ctx);
  Leer(row, "maskLeaveOut", f.maskLeaveOut, ctx);
  Leer(row, "paintColor", f.paintColor, ctx);
  Leer(row, "sprayGoal", f.sprayGoal, ctx);
  Leer(row, "tweezers", f.tweezers, ctx);
  if (row.contains("look")) {
    ctx.PushPlace("/look");
    f.look = aspecto::Leer(row.at("look"), ctx);
    ctx.PopPlace();
  }
  NoNegativo(f.intro, "intro", "a build index of 0 or more", ctx);
  NoNegativo(f.grooming, "grooming", "a build index of 0 or more", ctx);
  NoNegativo(f.cashier, "cashier", "a build index of 0 or more", ctx);
  NoNegativo(f.hairs, "hairs", "a hair count of 0 or more", ctx);
  NoNegativo(f.beard, "beard", "a beard count of 0 or more", ctx);
  NoNegativo(f.price, "price", "a price of 0 or more", ctx);
  NoNegativo(f.changeDue, "changeDue", "change of 0 or more", ctx);
  // Must come before the SePuedeDar call further down.
  Positivos(f.customerBills, "customerBills", ctx);
  Positivos(f.changeBills, "changeBills", ctx);
  Herramientas(f.tools, "tools", ctx);
  // The mask must leave some of the face to cover, or it would never be done.
  EnRango(f.maskLeaveOut, 0, kTexelesDeCara - 1, "maskLeaveOut", "face texels left out", ctx);
  // Red dyes beard pieces only, and the can's strands are hair: a red can would never be done.
  if (f.paintColor != 0 && f.paintColor != 1 && f.paintColor != 3) {
    ctx.PushPlace("/paintColor");
    ctx.Fail(fmt::format("a colour that dyes hair: 0 green, 1 magenta or 3 blue (not {})", f.paintColor));
  }
  EnRango(f.sprayGoal, 1, 100, "sprayGoal", "a painted share in per cent", ctx);
  EnRango(f.tweezers, 1, kPelosDeCeja, "tweezers", "eyebrow hairs to pluck", ctx);
  // Both tools work on beard pieces, and `beard` defaults to 0, so a row that names either tool
  // has to give a count.
  if ((Usa(f, "Crema") || Usa(f, "Navaja")) && f.beard < 1) {
    ctx.PushPlace("/beard");
    ctx.Fail("a beard of at least one piece for the cream or the razor to work on");
  }
  // Refuses a list written as empty; a row that leaves "tools" out altogether passes.
  if (row.contains("tools") && f.tools.empty()) {
    ctx.PushPlace("/tools");
    ctx.Fail("at least one tool (a grooming scene with nothing to do never ends)");
  }
  // With a price of 35 and one bill of 50, changeDue must be 15. The sum is 64-bit so that large
  // bills cannot overflow it. Rows without customer bills skip both comparisons.
  if (!f.customerBills.empty()) {
    int64_t paga = 0;
    for (int b : f.customerBills) paga += b;
    if (paga < f.price) {
      ctx.PushPlace("/customerBills");
      ctx.Fail(fmt::format("bills that pay the price of {} (they add up to {})", f.price, paga));
    }
    if (paga - f.price != f.changeDue) {
      ctx.PushPlace("/changeDue");
      ctx.Fail(fmt::format("the bills paid minus the price, {} (not {})", paga - f.price, f.changeDue));
    }
  }
  // Checked even without customer bills. 15 due passes with a 10 and a 5 in the till, and fails
  // with two 10s.
  if (!SePuedeDar(f.changeDue, f.changeBills)) {
    ctx.PushPlace("/changeDue");
    ctx.Fail(fmt::format("change the till's bills can make ({} cannot be made from the change bills)", f.changeDue));
  }
  return f;
}

void RegistrarTablaNiveles() {
  // The defaults are taken from a fresh FilaNivel, so the initialisers in the header remain their
  // one source.
  const FilaNivel porDefecto;
  eng::SetLevelRowDefaults({{"maskLeaveOut", porDefecto.maskLeaveOut},
                            {"paintColor", porDefecto.paintColor},
                            {"sprayGoal", porDefecto.sprayGoal},
                            {"tweezers", porDefecto.tweezers}});
  eng::SetLevelRowCheck([](const nlohmann::json& row, eng::LoadContext& ctx) {
    const FilaNivel f = LeerFilaNivel(row, ctx);
    return std::vector<int>{f.intro, f.grooming, f.cashier};
  });
}

bool EsHerramienta(std::string_view nombre) {
  // Compares contents, not pointers, because `nombre` is a string_view; case matters.
  for (const char* h : kHerramientas)
    if (nombre == h) return true;
  return false;
}

const std::vector<FilaNivel>& FilasNivel() {
  // Read when first asked: the content is loaded by then.
  static std::vector<FilaNivel> rows = Cargar();
  return rows;
}

const FilaNivel* BuscarFilaNivel(int buildIndex) {
  // If two rows name the same scene, the earlier one wins.
  for (const FilaNivel& f : FilasNivel())
    if (buildIndex == f.intro || buildIndex == f.grooming || buildIndex == f.cashier) return &f;
  eng::Logf("Level table: no level has scene {}", buildIndex);
  return nullptr;
}
