#include "state/momento.h"

#include <algorithm>
#include <charconv>

#include "platform/clock.h"

namespace momento {
namespace {

constexpr uint64_t kMarcaLocal = uint64_t{1} << 63;
constexpr int64_t kDosALa62 = int64_t{1} << 62;
constexpr int64_t kBits0a61 = kDosALa62 - 1;

}  // namespace

int64_t CodificarUtc(int64_t utcTicks) {
  if (utcTicks < 0) utcTicks += kDosALa62;
  return static_cast<int64_t>(static_cast<uint64_t>(utcTicks & kBits0a61) | kMarcaLocal);
}

std::string MomentoAhora() {
  return std::to_string(CodificarUtc(eng::CurrentWallClock().NowUtcTicks()));
}

std::optional<int64_t> Decodificar(int64_t valor) {
  const bool local = (static_cast<uint64_t>(valor) & kMarcaLocal) != 0;
  int64_t ticks = valor & kBits0a61;
  if (!local) {
    if (ticks > eng::kMaxTicks) return std::nullopt;
    return ticks;
  }
  // A moment just after year 1 began, in a zone behind UTC, was saved with
  // 2^62 added.
  if (ticks > kDosALa62 - eng::kTicksPerDay) ticks -= kDosALa62;
  if (ticks > eng::kMaxTicks) return std::nullopt;
  const int64_t offset = eng::CurrentWallClock().UtcOffsetMinutesAt(ticks) * eng::kTicksPerMinute;
  // A local time just outside years 1 to 9999 is held at the edge of the range.
  return std::clamp<int64_t>(ticks + offset, 0, eng::kMaxTicks);
}

std::optional<int64_t> LeerMomento(std::string_view texto) {
  int64_t valor = 0;
  // from_chars takes exactly the saved form: an optional '-', then digits. No
  // '+', no spaces, and the whole text must be the number.
  const char* fin = texto.data() + texto.size();
  const auto [donde, error] = std::from_chars(texto.data(), fin, valor);
  if (texto.empty() || error != std::errc() || donde != fin) return std::nullopt;
  return Decodificar(valor);
}

int64_t TicksDesde(std::string_view texto) {
  return eng::LocalNowTicks() - LeerMomento(texto).value_or(0);
}

double SegundosDesde(std::string_view texto) {
  return static_cast<double>(TicksDesde(texto)) / static_cast<double>(eng::kTicksPerSecond);
}

double MinutosDesde(std::string_view texto) {
  return static_cast<double>(TicksDesde(texto)) / static_cast<double>(eng::kTicksPerMinute);
}

}  // namespace momento
