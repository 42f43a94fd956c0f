/*
 * Keeps the range of depths a depth buffer may hold, set by Cleared and widened by Include, so
 * that PassesEverywhere can tell whether a draw whose depths DepthRangeOf reads passes the test
 * wherever it lands.
 */
#include "d3d/depth_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace d3d {

void DepthBounds::Cleared(float z)
{
    // A NaN clear leaves the bounds unknown, since no comparison with NaN holds.
    m_known = !std::isnan(z);
    m_low = m_high = z;
}

void DepthBounds::Include(float low, float high)
{
    m_low = std::min(m_low, low);
    m_high = std::max(m_high, high);
}

bool DepthBounds::PassesEverywhere(DWORD function, float low, float high) const
{
    switch (function) {
    case D3DCMP_ALWAYS: return true;
    // Example: the buffer holds 0.2..0.5 and a draw spans 0.5..0.9; 0.5 >= 0.5, so every fragment
    // passes.
    case D3DCMP_GREATEREQUAL: return m_known && low >= m_high;
    case D3DCMP_LESSEQUAL: return m_known && high <= m_low;
    default: return false;
    }
}

bool DepthRangeOf(const BYTE* vertices, UINT stride, UINT count, float* low, float* high)
{
    if (!vertices || count == 0)
        return false;
    float least = 0.0f, greatest = 0.0f;
    for (UINT i = 0; i < count; ++i) {
        float z = 0.0f;
        std::memcpy(&z, vertices + static_cast<std::size_t>(i) * stride + 2 * sizeof(float), sizeof z);
        if (std::isnan(z))
            return false;
        least = i == 0 ? z : std::min(least, z);
        greatest = i == 0 ? z : std::max(greatest, z);
    }
    *low = least;
    *high = greatest;
    return true;
}

}  // namespace d3d
