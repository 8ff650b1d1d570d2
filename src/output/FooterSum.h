#pragma once

#include <cmath>
#include <cstdint>

// Footer sums are kept as counts of ten-thousandths: each addition is rounded
// to the nearest ten-thousandth, ties to even, so 0.1 + 0.2 sums to exactly
// 0.3 as printed and exported, not to 0.30000000000000004.
namespace FooterSum {

inline std::int64_t add(std::int64_t accumulator, double value)
{
    // nearbyint rounds in the current mode, which is round-half-even by default.
    return static_cast<std::int64_t>(std::nearbyint(double(accumulator) + value * 10000.0));
}

inline std::int64_t addCount(std::int64_t accumulator) { return accumulator + 10000; }

inline double value(std::int64_t accumulator) { return double(accumulator) / 10000.0; }

} // namespace FooterSum
