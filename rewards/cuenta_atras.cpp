#include "rewards/cuenta_atras.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

std::string TextoCuentaAtras(float segundos) {
  // Nothing left, or a value that is not a number, shows zero.
  const double s = std::isfinite(segundos) && segundos > 0 ? static_cast<double>(segundos) : 0.0;
  // A second that has begun still counts: a minute left reads "00:01:00" until it runs.
  const int64_t total = static_cast<int64_t>(std::ceil(s));
  return fmt::format("{:02}:{:02}:{:02}", (total / 3600) % 24, (total / 60) % 60, total % 60);
}
