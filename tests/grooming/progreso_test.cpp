// The integer progress value every tool reports.
#include <gtest/gtest.h>

#include "grooming/progreso.h"

namespace {

TEST(ValorDeProgreso, WholeNumbersTruncatedAndZeroForNothingToDivideBy) {
  struct Caso {
    int hecho, divisor, valor;
  };
  const Caso casos[] = {
      {80, 80, 100}, {40, 80, 50}, {79, 80, 98}, {100, 180, 55},
      {105, 90, 116},  // over-cut: more than 100
      {0, 10, 0},      {5, 0, 0},  {0, 0, 0},
      {30000000, 30000000, 100},  // large counts do not wrap
  };
  for (const Caso& c : casos) EXPECT_EQ(ValorDeProgreso(c.hecho, c.divisor), c.valor) << c.hecho << "/" << c.divisor;
}

}  // namespace
