// Arithmetic on values that scripts and files may put anywhere in the int range: computed wide and kept
// within the int range instead of overflowing.
#pragma once

#include <cmath>
#include <limits>

// A number as an int, truncated toward zero; out-of-range values stop at the ends, NaN gives 0.
inline int SaturateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

inline int SaturateToInt(long long value)
{
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

inline int SaturatingAdd(int a, int b) { return SaturateToInt(static_cast<long long>(a) + b); }
