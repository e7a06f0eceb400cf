// SPDX-License-Identifier: Apache-2.0
// Reducing pixels to dots: a pixel prints (dot 1) when its grey value is
// below the threshold. The grey value is (R x 0.3 + G x 0.59) + B x 0.11 in
// double precision, added in that order and truncated toward zero; this file
// is built without floating-point contraction so that no fused multiply-add
// changes a single value.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zarvo {

inline int32_t greyValue(int32_t red, int32_t green, int32_t blue)
{
    return static_cast<int32_t>((red * 0.3 + green * 0.59) + blue * 0.11);
}

class DotReducer {
  public:
    explicit DotReducer(int32_t threshold);

    // Number of 64-bit words that hold `count` dots.
    static std::size_t wordsFor(int32_t count)
    {
        return (static_cast<std::size_t>(count) + 63) / 64;
    }

    // Writes one dot per pixel as a bit: bit i of bits[i / 64] is the dot of
    // pixel i. `rgb` holds three values per pixel; `bits` has wordsFor(count)
    // words, whose unused high bits are left 0.
    void reduce(const int32_t *rgb, int32_t count, uint64_t *bits) const;

  private:
    // trunc(grey) < threshold holds exactly when the untruncated grey sum is
    // below this limit, so the sum is compared without truncating it.
    double limit_;
};

} // namespace zarvo
