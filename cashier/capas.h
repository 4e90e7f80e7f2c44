// Physics layers with a fixed meaning in the cashier scenes.
#pragma once

namespace capas {
inline constexpr int kCajon = 14;           // the till's trigger volume
inline constexpr int kBilleteCliente = 15;  // the customer's bills
inline constexpr int kBandejaVuelto = 18;   // the change tray's trigger volume
}  // namespace capas
