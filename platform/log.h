// The platform log: developer lines without levels. Nothing in the game depends on them; the
// scenario runner traces each one.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace eng {

void Log(std::string_view line);

template <class... A>
void Logf(fmt::format_string<A...> f, A&&... args) {
  Log(fmt::format(f, std::forward<A>(args)...));
}

// A text as an error message or a log line may quote it: at most `max` bytes (never cutting
// a UTF-8 sequence in two), with how much was left out. A 10 MB name in a bad file makes a
// message of a line, not of 10 MB.
inline std::string Shorten(std::string_view text, size_t max = 80) {
  if (text.size() <= max) return std::string(text);
  size_t cut = max;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + fmt::format("... ({} bytes in all)", text.size());
}

// Where log lines go (default: standard error). The scenario runner installs its tracer here.
using LogSink = std::function<void(std::string_view)>;
void SetLogSink(LogSink sink);

}  // namespace eng
