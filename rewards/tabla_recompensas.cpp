/*
 * Turns the rewards JSON into checked numbers. Recompensas() fetches the loaded content at each
 * call and passes it to LeerTablaRecompensas, which takes the four sections one by one through a
 * Lector; the first thing wrong throws with its place in the document. Recompensas() catches that,
 * logs it and hands out a table of zeros, so a component asking for its numbers needs no error
 * handling of its own.
 */
#include "rewards/tabla_recompensas.h"

#include <initializer_list>

#include "platform/content.h"
#include "platform/log.h"
#include "platform/registry.h"

namespace {

using nlohmann::json;

// Keeps a reference to the file name, so it must not outlive that string. Fallar never returns,
// which lets each check go straight on to use the value it has just tested.
struct Lector {
  const std::string& file;

  [[noreturn]] void Fallar(const std::string& where, const std::string& expected) const {
    throw eng::ContentError(file, where, expected);
  }
  // A misspelt key would silently fall back to nothing: every key must be one of the known ones.
  void SoloClaves(const json& j, std::initializer_list<const char*> conocidas, const std::string& donde) const {
    // With a stray key "rate" under "offline", the error names "/offline/rate" and lists the
    // accepted keys.
    for (auto& [k, v] : j.items()) {
      bool ok = false;
      std::string lista;
      for (const char* c : conocidas) {
        ok = ok || k == c;
        lista += (lista.empty() ? "" : ", ") + std::string(c);
      }
      if (!ok) Fallar(donde + "/" + k, "one of " + lista);
    }
  }
  const json& Seccion(const json& j, const char* nombre, std::initializer_list<const char*> claves) const {
    // contains comes first because operator[] on a const json must not be given a missing key. The
    // result refers into j, which has to stay alive while the section is read.
    if (!j.contains(nombre) || !j[nombre].is_object()) Fallar(std::string("/") + nombre, "an object");
    SoloClaves(j[nombre], claves, std::string("/") + nombre);
    return j[nombre];
  }
  int Entero(const json& s, const char* seccion, const char* nombre, int min, int max) const {
    const std::string where = std::string("/") + seccion + "/" + nombre;
    // A number written as 5.0 is a float to the JSON library and is refused here.
    if (!s.contains(nombre) || !s[nombre].is_number_integer())
      Fallar(where, "an integer from " + std::to_string(min) + " to " + std::to_string(max));
    // Read wide and compared before narrowing, so 3,000,000,000 is reported as out of range and
    // can't wrap into a valid int. Both limits are themselves allowed.
    const auto v = s[nombre].get<long long>();
    if (v < min || v > max) Fallar(where, "an integer from " + std::to_string(min) + " to " + std::to_string(max));
    return static_cast<int>(v);
  }
  std::vector<int> Montos(const json& s, const char* seccion, int max) const {
    const std::string where = std::string("/") + seccion + "/amounts";
    const std::string expected = "a non-empty array of integers from 0 to " + std::to_string(max);
    if (!s.contains("amounts") || !s["amounts"].is_array() || s["amounts"].empty()) Fallar(where, expected);
    std::vector<int> out;
    for (size_t i = 0; i < s["amounts"].size(); ++i) {
      const json& e = s["amounts"][i];
      // The place counts from zero: a negative second amount of a chest is reported at
      // "/chests/amounts/1".
      if (!e.is_number_integer() || e.get<long long>() < 0 || e.get<long long>() > max)
        Fallar(where + "/" + std::to_string(i), "an integer from 0 to " + std::to_string(max));
      out.push_back(e.get<int>());
    }
    return out;
  }
};

constexpr int kMillon = 1'000'000;
// 366 × 86,400 = 31,622,400 seconds, well within an int.
constexpr int kUnAnio = 366 * 86'400;

}  // namespace

TablaRecompensas LeerTablaRecompensas(const json& j, const std::string& file) {
  Lector l{file};
  if (!j.is_object()) l.Fallar("", "an object with offline, daily, countdown and chests");
  l.SoloClaves(j, {"offline", "daily", "countdown", "chests"}, "");
  TablaRecompensas t;
  const json& off =
      l.Seccion(j, "offline", {"ratePerLevel", "minimumRate", "minimumMinutes", "maxMinutes", "videoMultiplier"});
  t.tasaPorNivel = l.Entero(off, "offline", "ratePerLevel", 0, kMillon);
  t.tasaMinima = l.Entero(off, "offline", "minimumRate", 0, kMillon);
  t.minutosMinimos = static_cast<float>(l.Entero(off, "offline", "minimumMinutes", 0, 24 * 60));
  t.minutosMaximos = static_cast<float>(l.Entero(off, "offline", "maxMinutes", 0, 24 * 60));
  t.multiplicadorVideo = l.Entero(off, "offline", "videoMultiplier", 0, 100);
  const json& daily = l.Seccion(j, "daily", {"amounts", "waitSeconds", "longestWaitSeconds"});
  // The daily panel shows its steps' money as integers; one more step is the special model.
  t.montosDaily = l.Montos(daily, "daily", kMillon);
  if (t.montosDaily.size() != 2) l.Fallar("/daily/amounts", "the money of the first two steps");
  t.esperaDaily = static_cast<float>(l.Entero(daily, "daily", "waitSeconds", 1, kUnAnio));
  t.esperaDailyMaxima = static_cast<float>(l.Entero(daily, "daily", "longestWaitSeconds", 1, kUnAnio));
  // Each wait has passed its own range by now; this compares the two. Equal values are accepted.
  if (t.esperaDailyMaxima < t.esperaDaily) l.Fallar("/daily/longestWaitSeconds", "at least waitSeconds");
  const json& cuenta = l.Seccion(j, "countdown", {"periodSeconds"});
  t.periodoCuentaAtras = static_cast<float>(l.Entero(cuenta, "countdown", "periodSeconds", 1, kUnAnio));
  const json& cofres = l.Seccion(j, "chests", {"amounts"});
  t.montosCofres = l.Montos(cofres, "chests", kMillon);
  return t;
}

const TablaRecompensas& Recompensas() {
  // Read afresh at each ask (a scene's start, a claim): small, and always the loaded content's.
  static const TablaRecompensas ceros;
  // Callers get a reference to this one object, and a later call overwrites it in place. Copy a
  // value that must stay the same across calls.
  static TablaRecompensas tabla;
  const json* j = nullptr;
  try {
    j = eng::ContentData("rewards");
    if (!j) return ceros;
    // Assigned only after the whole table has been read, so a failure halfway never leaves a
    // mixture of old and new numbers.
    tabla = LeerTablaRecompensas(*j);
  } catch (const std::exception& e) {
    eng::Logf("Reward table: {}", e.what());
    return ceros;
  }
  return tabla;
}
