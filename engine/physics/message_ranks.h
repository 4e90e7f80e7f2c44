// A step's messages are put in order by ranks: each key's place is how many keys are below it.
// This file's one function is built for AVX-512 alone (as the columns' widest test is) and is
// called only on a machine that runs it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace eng::phys {

// For each of the `n` distinct keys at `keys` (padded with INT32_MAX to `padded`, a multiple of
// sixteen, at most 64), how many of the keys are below it; sixteen compared at a time.
void RanksBySixteens(const int32_t* keys, size_t n, size_t padded, uint8_t* rank);

}  // namespace eng::phys
