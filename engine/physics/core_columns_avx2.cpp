// The columns' test eight items at a time. This file alone is built for AVX2 (the build says so
// with TRIMVALE_WIDE_KERNELS), and it is called only on a machine that runs it. It includes
// nothing but the kernel and the machine's own header, so none of its code is shared with
// files built for any machine.
#if defined(__AVX2__)
#include <immintrin.h>

#include "engine/physics/core_columns_kernel.h"

namespace eng::phys::kernel {
namespace {
struct Avx8 {
  using F = __m256;
  static constexpr int kWidth = 8;
  static constexpr int kUnit = kWidth;
  static F Load(const float* p) { return _mm256_loadu_ps(p); }
  static void Store(float* p, F v) { _mm256_storeu_ps(p, v); }
  static F Set(float x) { return _mm256_set1_ps(x); }
  static F Add(F a, F b) { return _mm256_add_ps(a, b); }
  static F Sub(F a, F b) { return _mm256_sub_ps(a, b); }
  static F Mul(F a, F b) { return _mm256_mul_ps(a, b); }
  static F Div(F a, F b) { return _mm256_div_ps(a, b); }
  static F Min(F a, F b) { return _mm256_min_ps(a, b); }
  static F Max(F a, F b) { return _mm256_max_ps(a, b); }
  static F Sqrt(F a) { return _mm256_sqrt_ps(a); }
  static F Abs(F a) { return _mm256_andnot_ps(_mm256_set1_ps(-0.f), a); }
  // A lane mask is a vector of all-ones or all-zeros lanes; the comparisons are the four-lane
  // ones (false where either side is not a number).
  using M = __m256;
  static M MAnd(M a, M b) { return _mm256_and_ps(a, b); }
  static M MOr(M a, M b) { return _mm256_or_ps(a, b); }
  static M MAndNot(M a, M b) { return _mm256_andnot_ps(a, b); }  // b and not a
  static F Select(M m, F yes, F no) { return _mm256_blendv_ps(no, yes, m); }
  static M Gt(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GT_OS); }
  static M Ge(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GE_OS); }
  static M Lt(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_LT_OS); }
  static M Le(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_LE_OS); }
  static M Eq(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_EQ_OQ); }
  static int Mask(M a) { return _mm256_movemask_ps(a); }
  static uint32_t* Emit(uint32_t* put, int k, int emit, int unsure) { return EmitInOrder<8>(put, k, emit, unsure); }
};
}  // namespace

uint32_t* ChangesByEights(const Columns& c, const Box& box, const Run* runs, size_t runCount, const uint64_t* touching,
                          float* until, const float travelled[3], uint32_t* put) {
  return Changes<Avx8>(c, box, runs, runCount, touching, until, travelled, put);
}

}  // namespace eng::phys::kernel
#endif
