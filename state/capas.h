// Physics layers with a fixed meaning: scene content must put these objects on these layers,
// and the code that tells them apart names them from here.
#pragma once

#include <array>

namespace capas {

inline constexpr int kPiezaBarba = 6;         // a piece of beard
inline constexpr int kColectorLlave = 7;      // the collider that collects the in-level key
inline constexpr int kPelo = 8;               // head hair
inline constexpr int kPeloCeja = 10;          // eyebrow hair
inline constexpr int kPeloPreparado = 12;     // prepared hair
inline constexpr int kCajon = 14;             // the till's trigger volume
inline constexpr int kBilleteCliente = 15;    // the customer's bills
inline constexpr int kCaraMascara = 16;       // the face surface the mask decal paints
inline constexpr int kPelarMascara = 17;      // the mask-peel step
inline constexpr int kBandejaVuelto = 18;     // the change tray's trigger volume
inline constexpr int kPeloPintable = 19;      // the paintable hair mesh of the spray step

struct CapaFija {
  int capa;
  const char* significado;
};
inline constexpr std::array<CapaFija, 11> kCapasFijas{{
    {kPiezaBarba, "beard piece"},
    {kColectorLlave, "key collector"},
    {kPelo, "head hair"},
    {kPeloCeja, "eyebrow hair"},
    {kPeloPreparado, "prepared hair"},
    {kCajon, "till volume"},
    {kBilleteCliente, "customer's bill"},
    {kCaraMascara, "face surface for the mask"},
    {kPelarMascara, "mask-peel step"},
    {kBandejaVuelto, "change-tray volume"},
    {kPeloPintable, "paintable hair mesh"},
}};

// Components that only work on their layer: the loader refuses a scene or template that puts
// one of them anywhere else (a till on the wrong layer would never count a bill).
struct CapaDeComponente {
  const char* componente;
  int capa;
};
inline constexpr std::array<CapaDeComponente, 4> kCapasDeComponentes{{
    {"Cajonde100", kCajon},
    {"Billete", kBilleteCliente},
    {"Vuelto", kBandejaVuelto},
    // The sequencer knows the peel step by its layer; elsewhere the strip's slots would shift.
    {"MascaraBlendshape", kPelarMascara},
}};

}  // namespace capas
