// Moments saved in the preference store ("GuardarFechaOffline1", "GuardarFecha7",
// "GuardarFechaDaily") and the time elapsed since them.
//
// A saved moment is the decimal text of a signed 64-bit value: an optional
// leading '-', then digits, nothing else.
// - Written from the local clock: bit 63 set (the local-time marker), bits 0-61
//   the moment in UTC as ticks of 100 ns since 0001-01-01; a negative UTC count
//   has 2^62 added first. Such values are negative, so the text starts with '-'.
// - Read back with bit 63 set: bits 0-61 as UTC ticks (less 2^62 when above 2^62
//   minus one day), shown in local time with the UTC offset that applied at that
//   moment. Because the value is UTC, a moment written in one time zone and read
//   in another is the same instant, shown in the new zone.
// - Read back with bit 63 clear: plain ticks (bits 0-61), no zone conversion. The
//   store's default "1" is the first tick of year 1, so any wait since it is over.
//
// Text that is not a moment (empty, letters, spaces, "+5", a number that does not
// fit in 64 bits, a date past year 9999, "No hay fecha Cargada") never throws:
// LeerMomento gives nullopt, and the elapsed-time helpers read it as the first
// tick of year 1, like the default "1". A hand-edited or damaged moment therefore
// counts as "long ago": the wait it guards is over, and the next write replaces
// it with a real moment, so the game mends itself instead of waiting forever.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace momento {

// The saved value of a moment given in UTC ticks (bit 63 set).
int64_t CodificarUtc(int64_t utcTicks);
// The saved text of the local now, read from the current wall clock.
std::string MomentoAhora();

// The local moment (ticks) that a saved value stands for; nullopt when the value
// holds no date between years 1 and 9999.
std::optional<int64_t> Decodificar(int64_t valor);
// The same from the saved text; nullopt for text that is not a moment.
std::optional<int64_t> LeerMomento(std::string_view texto);

// Local now minus the saved moment (a text that is not a moment counts as the
// first tick of year 1). Negative when the clock was set back.
int64_t TicksDesde(std::string_view texto);
double SegundosDesde(std::string_view texto);
double MinutosDesde(std::string_view texto);

}  // namespace momento
