// The columns' test sixteen items at a time, built for AVX-512 and called only on a machine
// that runs it (as the eights' file, with nothing shared).
#if defined(__AVX512F__) && defined(__AVX512DQ__)
#include <immintrin.h>

#include "engine/physics/core_columns_kernel.h"

namespace eng::phys::kernel {
namespace {
struct Avx16 {
  using F = __m512;
  static constexpr int kWidth = 16;
  static constexpr int kUnit = 4;  // four units of four, from anywhere, make a group
  static F Load(const float* p) { return _mm512_loadu_ps(p); }
  static void Store(float* p, F v) { _mm512_storeu_ps(p, v); }
  // Writes the first item of each unit of four with a lane in `need` (four places are written
  // whatever their number), and says how many there are.
  static int ListUnits(int* put, int k, int need) {
    const unsigned any = static_cast<unsigned>(need) | static_cast<unsigned>(need) >> 1;
    const unsigned firsts = (any | any >> 2) & 0x1111u;         // a unit's bit at its first lane
    const unsigned units = ((firsts * 0x1248u) >> 12) & 0xfu;  // lanes 0, 4, 8, 12 to bits 0-3
    const __m128i starts = _mm_add_epi32(_mm_set1_epi32(k), _mm_setr_epi32(0, 4, 8, 12));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(put), _mm_maskz_compress_epi32(static_cast<__mmask8>(units), starts));
    return __builtin_popcount(units);
  }
  static F LoadUnits(const float* column, const int at[4]) {
    const F v = _mm512_castps128_ps512(_mm_loadu_ps(column + at[0]));
    const F two = _mm512_insertf32x4(v, _mm_loadu_ps(column + at[1]), 1);
    const F three = _mm512_insertf32x4(two, _mm_loadu_ps(column + at[2]), 2);
    return _mm512_insertf32x4(three, _mm_loadu_ps(column + at[3]), 3);
  }
  static void StoreUnits(float* column, const int at[4], F v) {
    _mm_storeu_ps(column + at[0], _mm512_castps512_ps128(v));
    _mm_storeu_ps(column + at[1], _mm512_extractf32x4_ps(v, 1));
    _mm_storeu_ps(column + at[2], _mm512_extractf32x4_ps(v, 2));
    _mm_storeu_ps(column + at[3], _mm512_extractf32x4_ps(v, 3));
  }
  static F Set(float x) { return _mm512_set1_ps(x); }
  static F Add(F a, F b) { return _mm512_add_ps(a, b); }
  static F Sub(F a, F b) { return _mm512_sub_ps(a, b); }
  static F Mul(F a, F b) { return _mm512_mul_ps(a, b); }
  static F Div(F a, F b) { return _mm512_div_ps(a, b); }
  static F Min(F a, F b) { return _mm512_min_ps(a, b); }
  static F Max(F a, F b) { return _mm512_max_ps(a, b); }
  static F Sqrt(F a) { return _mm512_sqrt_ps(a); }
  static F Abs(F a) { return _mm512_andnot_ps(_mm512_set1_ps(-0.f), a); }
  // A lane mask is the machine's own: a bit per lane.
  using M = __mmask16;
  static M MAnd(M a, M b) { return static_cast<M>(a & b); }
  static M MOr(M a, M b) { return static_cast<M>(a | b); }
  static M MAndNot(M a, M b) { return static_cast<M>(b & ~a); }  // b and not a
  static F Select(M m, F yes, F no) { return _mm512_mask_blend_ps(m, no, yes); }
  static M Gt(F a, F b) { return _mm512_cmp_ps_mask(a, b, _CMP_GT_OS); }
  static M Ge(F a, F b) { return _mm512_cmp_ps_mask(a, b, _CMP_GE_OS); }
  static M Lt(F a, F b) { return _mm512_cmp_ps_mask(a, b, _CMP_LT_OS); }
  static M Le(F a, F b) { return _mm512_cmp_ps_mask(a, b, _CMP_LE_OS); }
  static M Eq(F a, F b) { return _mm512_cmp_ps_mask(a, b, _CMP_EQ_OQ); }
  static int Mask(M a) { return static_cast<int>(a); }
  // The lanes to tell, packed together without a branch per lane (the whole group is written:
  // the caller leaves room); a lane's item is its unit's first item and the lane's place in it.
  static uint32_t* EmitUnits(uint32_t* put, const int at[4], int emit, int unsure) {
    const __m512i starts =
        _mm512_permutexvar_epi32(_mm512_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3),
                                 _mm512_castsi128_si512(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))));
    const __m512i lanes = _mm512_add_epi32(starts, _mm512_setr_epi32(0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3));
    const __m512i told = _mm512_mask_or_epi32(lanes, static_cast<__mmask16>(unsure), lanes,
                                              _mm512_set1_epi32(static_cast<int>(kUnsure)));
    _mm512_storeu_si512(put, _mm512_maskz_compress_epi32(static_cast<__mmask16>(emit), told));
    return put + __builtin_popcount(static_cast<unsigned>(emit));
  }
};
}  // namespace

uint32_t* ChangesBySixteens(const Columns& c, const Box& box, const Run* runs, size_t runCount,
                            const uint64_t* touching, float* until, const float travelled[3], uint32_t* put) {
  return Changes<Avx16>(c, box, runs, runCount, touching, until, travelled, put);
}

}  // namespace eng::phys::kernel
#endif
