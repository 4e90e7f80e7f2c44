// The scene plan's build indices that the game's code names. content/build.json holds the
// whole plan (index → scene file); these are the places in it that code has to know, and a
// test checks them against the file's scene names.
//
//   0 splash · 1 hub · 2 barbershop upgrade · 3–59 nineteen normal levels (intro, grooming,
//   cashier) · 60 chest room · 61–75 five VIP levels (intro, grooming, cashier)
#pragma once

namespace escenas {

inline constexpr int kSplash = 0;
inline constexpr int kHub = 1;
inline constexpr int kMejoraBarberia = 2;  // the barbershop upgrade scene
inline constexpr int kPrimeraIntro = 3;    // level 1's intro
inline constexpr int kUltimaCaja = 59;     // the last normal level's cashier scene
inline constexpr int kSalaDeCofres = 60;   // the chest room
inline constexpr int kPrimeraVip = 61;     // the first VIP level's intro
inline constexpr int kUltimaVip = 75;      // the last VIP level's cashier scene
inline constexpr int kUltimaIntroVip = 73;  // the last VIP level's intro
inline constexpr int kEscenasPorNivel = 3;
inline constexpr int kNivelesNormales = 19;
inline constexpr int kNivelesVip = 5;
inline constexpr int kTotal = 76;

// A scene of one of the nineteen normal levels (intro, grooming or cashier).
inline constexpr bool EsEscenaDeNivelNormal(int buildIndex) {
  return buildIndex >= kPrimeraIntro && buildIndex <= kUltimaCaja;
}
inline constexpr bool EsEscenaVip(int buildIndex) {
  return buildIndex >= kPrimeraVip && buildIndex <= kUltimaVip;
}
// The end-of-level bookkeeping tells the levels apart by the scene they end in: anything up to
// the chest room counts as a normal level (their cashier scenes are 5..59), the VIP levels'
// cashier scenes come after it.
inline constexpr bool TerminaNivelNormal(int buildIndex) { return buildIndex <= kSalaDeCofres; }

}  // namespace escenas
