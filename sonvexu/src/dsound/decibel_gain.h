// Attenuations in hundredths of a decibel, as the buffers take them, turned into linear gains.
#pragma once

#include <cstdint>

namespace Sonvex {

// The quietest attenuation; at or below it a buffer is silent.
constexpr int kSilentHundredths = -10000;

// The amplitude factor of an attenuation in hundredths of a decibel (0 gives 1, -10000 and below give 0).
double DecibelGain(int hundredths);
// The same factor in 16.16 fixed point, rounded: 65536 is unity.
std::int32_t DecibelGainQ16(int hundredths);

}  // namespace Sonvex
