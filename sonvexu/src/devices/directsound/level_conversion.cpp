#include "devices/directsound/level_conversion.h"

#include <cmath>
#include <limits>

namespace Sonvex {
namespace {

// Clamps into an int. NaN (a negative volume, say) becomes the lowest int, which every buffer refuses.
int ToInt(double value)
{
    if (std::isnan(value) || value <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (value >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

double VolumeValue(double volume)
{
    if (volume == 0.0)
        return -10000.0;
    return -std::trunc(1000.0 * std::log(1.0 / volume) + 0.5);
}

}  // namespace

int VolumeToHundredths(float volume) { return ToInt(VolumeValue(volume)); }

int PanToHundredths(float pan)
{
    if (pan < 0.0f)
        return ToInt(VolumeValue(1.0 + pan));
    return ToInt(-VolumeValue(1.0 - pan));
}

int PitchToFrequency(int baseFrequency, float pitch)
{
    return ToInt(std::trunc(baseFrequency * static_cast<double>(pitch) + 0.5));
}

}  // namespace Sonvex
