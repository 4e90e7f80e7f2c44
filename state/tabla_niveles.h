// The level table (content/data/levels.json): one row per level with its three build indices,
// its customer's look, its tool sequence and the tools' numbers, hair and beard counts, price, the
// customer's bills,
// the till's change bills and the change due. Scenes read their numbers from here ("$level.price" in a scene file), so
// a new level is a row and a few files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/registry.h"
#include "state/aspecto.h"

struct FilaNivel {
  int level = 0;
  int intro = 0, grooming = 0, cashier = 0;  // build indices
  std::vector<std::string> tools;            // "Maquina", "Crema", "Navaja", ...
  int hairs = 0;
  int beard = 0;
  int price = 0;
  std::vector<int> customerBills;
  std::vector<int> changeBills;
  int changeDue = 0;
  // The tools' own numbers (a row may leave them out: these defaults stand in).
  int maskLeaveOut = 0;  // face texels the mask need not cover (ProgresoMascara)
  int paintColor = 0;    // the paint can's colour: 0 green, 1 magenta, 3 blue
  int sprayGoal = 40;    // painted share (per cent) that counts as fully sprayed
  int tweezers = 6;      // eyebrow hairs to pluck
  // How the customer looks (names of content/data/looks.json); empty names when the row has none.
  AspectoFila look;
};

// What the tools' numbers may be.
inline constexpr int kPelosDeCeja = 8;         // stray eyebrow hairs the eyebrow template holds
inline constexpr int kTexelesDeCara = 64 * 64;  // texels of the face the mask is painted on

// The game's tools, as rows name them. Each is played by the grooming scene's step template
// "Grooming/Paso<name>".
inline constexpr const char* kHerramientas[] = {"Maquina", "Crema", "Navaja", "Mascarilla",
                                                "Pintura", "Spray", "Pinza"};
bool EsHerramienta(std::string_view nombre);

// Decodes one row; an unknown key, a missing build index or a bad value fails through `ctx`
// (a ContentError naming the row and the key).
FilaNivel LeerFilaNivel(const nlohmann::json& row, eng::LoadContext& ctx);
// Tells the content loader what a row holds, so the table is checked at start and scenes can
// take values from their level's row (with the defaults above for the tools' numbers a row
// leaves out).
void RegistrarTablaNiveles();

// The row of the level whose scenes include `buildIndex`, or nullptr (a log line says so) when
// the table has none; a row with a missing or wrong-typed value is reported the same way.
const FilaNivel* BuscarFilaNivel(int buildIndex);
// Every row, in table order.
const std::vector<FilaNivel>& FilasNivel();
