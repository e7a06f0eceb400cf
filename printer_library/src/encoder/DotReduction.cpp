// SPDX-License-Identifier: Apache-2.0
#include "encoder/DotReduction.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace zarvo {
namespace {

using ReduceRow = void (*)(const int32_t *rgb, int32_t count, double limit, uint64_t *bits);

// Pixels `from` to `count` - 1, one at a time.
void reduceScalarFrom(const int32_t *rgb, int32_t from, int32_t count, double limit, uint64_t *bits)
{
    for (int32_t i = from; i < count; ++i) {
        const int32_t *pixel = rgb + 3 * static_cast<int64_t>(i);
        const double grey = (pixel[0] * 0.3 + pixel[1] * 0.59) + pixel[2] * 0.11;
        bits[i / 64] |= static_cast<uint64_t>(grey < limit ? 1 : 0) << (i % 64);
    }
}

void reduceScalar(const int32_t *rgb, int32_t count, double limit, uint64_t *bits)
{
    reduceScalarFrom(rgb, 0, count, limit, bits);
}

#if defined(__x86_64__)
// Four pixels at a time: the twelve values are sorted into red, green and
// blue lanes, widened to double and combined in the same order as above.
__attribute__((target("avx2"))) void reduceAvx2(const int32_t *rgb, int32_t count, double limit,
                                                uint64_t *bits)
{
    const __m256d redWeight = _mm256_set1_pd(0.3);
    const __m256d greenWeight = _mm256_set1_pd(0.59);
    const __m256d blueWeight = _mm256_set1_pd(0.11);
    const __m256d limits = _mm256_set1_pd(limit);
    const int32_t *values = rgb;
    uint64_t word = 0;
    int32_t i = 0;
    for (; i + 4 <= count; i += 4, values += 12) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(values)); // r0 g0 b0 r1
        const __m128i b =
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(values + 4)); // g1 b1 r2 g2
        const __m128i c =
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(values + 8)); // b2 r3 g3 b3
        const __m128i red = _mm_shuffle_epi32(
            _mm_blend_epi32(_mm_blend_epi32(a, b, 0b0100), c, 0b0010), _MM_SHUFFLE(1, 2, 3, 0));
        const __m128i green = _mm_shuffle_epi32(
            _mm_blend_epi32(_mm_blend_epi32(a, b, 0b1001), c, 0b0100), _MM_SHUFFLE(2, 3, 0, 1));
        const __m128i blue = _mm_shuffle_epi32(
            _mm_blend_epi32(_mm_blend_epi32(a, b, 0b0010), c, 0b1001), _MM_SHUFFLE(3, 0, 1, 2));
        const __m256d grey =
            _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_cvtepi32_pd(red), redWeight),
                                        _mm256_mul_pd(_mm256_cvtepi32_pd(green), greenWeight)),
                          _mm256_mul_pd(_mm256_cvtepi32_pd(blue), blueWeight));
        const auto mask =
            static_cast<uint64_t>(_mm256_movemask_pd(_mm256_cmp_pd(grey, limits, _CMP_LT_OQ)));
        word |= mask << (i % 64);
        if (i % 64 == 60) {
            bits[i / 64] = word;
            word = 0;
        }
    }
    if (i % 64 != 0)
        bits[i / 64] = word;
    reduceScalarFrom(rgb, i, count, limit, bits);
}

ReduceRow bestReduceRow()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? reduceAvx2 : reduceScalar;
}
#else
ReduceRow bestReduceRow()
{
    return reduceScalar;
}
#endif

} // namespace

// For a threshold t of 1 or more, trunc(x) < t exactly when x < t. For t of 0
// or less, trunc(x) < t exactly when x <= t - 1, that is when x is below the
// next double after t - 1.
DotReducer::DotReducer(int32_t threshold)
    : limit_(threshold >= 1 ? static_cast<double>(threshold)
                            : std::nextafter(static_cast<double>(threshold) - 1.0, INFINITY))
{
}

void DotReducer::reduce(const int32_t *rgb, int32_t count, uint64_t *bits) const
{
    static const ReduceRow reduceRow = bestReduceRow();
    std::fill_n(bits, wordsFor(count), 0);
    reduceRow(rgb, count, limit_, bits);
}

} // namespace zarvo
