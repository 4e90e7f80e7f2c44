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

}  // namespace escenas
