/*
 * Ranks keys by comparing each with sixteen at once and counting the mask's set bits: 7, 3, 9 get
 * 1, 0, 2.
 */
#if defined(__AVX512F__)
#include <immintrin.h>

#include "engine/physics/message_ranks.h"

namespace eng::phys {

void RanksBySixteens(const int32_t* keys, size_t n, size_t padded, uint8_t* rank) {
  if (padded == 16) {
    // Nearly always: a step's few messages, all in one register.
    const __m512i all = _mm512_loadu_si512(keys);
    for (size_t i = 0; i < n; ++i)
      rank[i] = static_cast<uint8_t>(__builtin_popcount(_mm512_cmplt_epi32_mask(all, _mm512_set1_epi32(keys[i]))));
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    const __m512i key = _mm512_set1_epi32(keys[i]);
    unsigned below = 0;
    // INT32_MAX padding is below no key, so the last block needs no masking.
    for (size_t b = 0; b < padded; b += 16)
      below += static_cast<unsigned>(__builtin_popcount(_mm512_cmplt_epi32_mask(_mm512_loadu_si512(keys + b), key)));
    // At most 63 of 64 distinct keys are below one, so a byte holds it.
    rank[i] = static_cast<uint8_t>(below);
  }
}

}  // namespace eng::phys
#endif
