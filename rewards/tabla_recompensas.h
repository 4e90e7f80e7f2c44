// The reward table (content/data/rewards.json): what coming back pays and how long each wait
// lasts — the offline rate and its cap, the daily track's money steps and wait, the customer
// cycle's countdown period, and the amounts a chest can hold. Every reward component reads its
// numbers from here.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct TablaRecompensas {
  // Offline earnings: rate per minute = ratePerLevel × barbershop level, at least minimumRate;
  // shown from minimumMinutes away, counted for at most maxMinutes; the video pays
  // videoMultiplier times the amount.
  int tasaPorNivel = 0;
  int tasaMinima = 0;
  float minutosMinimos = 0;
  float minutosMaximos = 0;
  int multiplicadorVideo = 0;
  // The daily track: the money of its first steps, the wait after a claim, and the longest a
  // wait may ever show (a clock set back must not lock the track for longer).
  std::vector<int> montosDaily;
  float esperaDaily = 0;
  float esperaDailyMaxima = 0;
  // The customer cycle's repeating countdown.
  float periodoCuentaAtras = 0;
  // What one chest can hold, each equally likely.
  std::vector<int> montosCofres;
};

// The table of the loaded content. A missing or broken table (only possible when the content
// was not checked at start) is logged and reads as all zeros: nothing is paid, nothing waits.
const TablaRecompensas& Recompensas();

// Checks the table's types and ranges; throws eng::ContentError naming `file`, the place and
// what was expected.
TablaRecompensas LeerTablaRecompensas(const nlohmann::json& j, const std::string& file = "data/rewards.json");
