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

// Where log lines go (default: standard error). The scenario runner installs its tracer here.
using LogSink = std::function<void(std::string_view)>;
void SetLogSink(LogSink sink);

}  // namespace eng
