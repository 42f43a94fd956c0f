/*
 * Converts hundredths of a decibel to amplitude: -600 gives 10^(-0.3), about 0.501, which is 32846
 * in 16.16.
 */
#include "dsound/decibel_gain.h"

#include <cmath>

namespace Sonvex {

double DecibelGain(int hundredths)
{
    if (hundredths <= kSilentHundredths)
        return 0.0;
    return std::pow(10.0, hundredths / 2000.0);
}

std::int32_t DecibelGainQ16(int hundredths)
{
    return static_cast<std::int32_t>(std::lround(DecibelGain(hundredths) * 65536.0));
}

}  // namespace Sonvex
