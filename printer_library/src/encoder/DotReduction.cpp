#include "encoder/DotReduction.h"

#include <array>
#include <cmath>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace zarvo {
namespace {

using ReduceRow = void (*)(const int32_t *rgb, int32_t count, double limit, uint8_t *dots);

void reduceScalar(const int32_t *rgb, int32_t count, double limit, uint8_t *dots)
{
    for (int32_t i = 0; i < count; ++i, rgb += 3) {
        const double grey = (rgb[0] * 0.3 + rgb[1] * 0.59) + rgb[2] * 0.11;
        dots[i] = grey < limit ? 1 : 0;
    }
}

#if defined(__x86_64__)
// Dots of four pixels from a 4-bit comparison mask, one byte per pixel.
constexpr auto dotPatterns = [] {
    std::array<uint32_t, 16> patterns{};
    for (uint32_t mask = 0; mask < 16; ++mask)
        for (uint32_t pixel = 0; pixel < 4; ++pixel)
            if ((mask >> pixel & 1) != 0)
                patterns[mask] |= 1U << (8 * pixel);
    return patterns;
}();

// Four pixels at a time: the twelve values are sorted into red, green and
// blue lanes, widened to double and combined in the same order as above.
__attribute__((target("avx2"))) void reduceAvx2(const int32_t *rgb, int32_t count, double limit,
                                                uint8_t *dots)
{
    const __m256d redWeight = _mm256_set1_pd(0.3);
    const __m256d greenWeight = _mm256_set1_pd(0.59);
    const __m256d blueWeight = _mm256_set1_pd(0.11);
    const __m256d limits = _mm256_set1_pd(limit);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4, rgb += 12) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rgb)); // r0 g0 b0 r1
        const __m128i b =
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(rgb + 4)); // g1 b1 r2 g2
        const __m128i c =
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(rgb + 8)); // b2 r3 g3 b3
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
        const int mask = _mm256_movemask_pd(_mm256_cmp_pd(grey, limits, _CMP_LT_OQ));
        std::memcpy(dots + i, &dotPatterns[static_cast<unsigned>(mask)], 4);
    }
    reduceScalar(rgb, count - i, limit, dots + i);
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

void DotReducer::reduce(const int32_t *rgb, int32_t count, uint8_t *dots) const
{
    static const ReduceRow reduceRow = bestReduceRow();
    reduceRow(rgb, count, limit_, dots);
}

} // namespace zarvo
