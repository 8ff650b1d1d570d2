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
    const double sum = std::nearbyint(double(accumulator) + value * 10000.0);
    // A NaN or infinite price (older catalogue files let them in), or a sum
    // beyond the range, cannot be counted: converting it to an integer is
    // undefined. Such a value is left out and the sum of the others stands.
    // 2^63 is exact as a double; every double below it converts safely.
    if (!std::isfinite(sum) || sum >= 9223372036854775808.0 || sum < -9223372036854775808.0)
        return accumulator;
    return static_cast<std::int64_t>(sum);
}

inline std::int64_t addCount(std::int64_t accumulator)
{
    return accumulator + 10000;
}

inline double value(std::int64_t accumulator)
{
    return double(accumulator) / 10000.0;
}

} // namespace FooterSum
