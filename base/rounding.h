// Conversions from floating point to whole numbers that round to the nearest
// integer and take an exact half to the even neighbour (banker's rounding), the
// rule every window measure and the dialog centring use.
#pragma once

#include <cmath>
#include <cstdint>

namespace base {

inline double RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5)
        return floor + 1;
    if (diff < 0.5)
        return floor;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

// A 16-bit conversion that saturates instead of overflowing.
inline int16_t RoundToInt16(double value) {
    const double r = RoundHalfEven(value);
    if (r > INT16_MAX)
        return INT16_MAX;
    if (r < INT16_MIN)
        return INT16_MIN;
    return static_cast<int16_t>(r);
}

inline int32_t RoundToInt32(double value) {
    const double r = RoundHalfEven(value);
    if (!(r <= INT32_MAX))
        return INT32_MAX;
    if (r < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(r);
}

} // namespace base
