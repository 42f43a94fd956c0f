// What a depth buffer may hold, so that a draw whose every fragment passes the depth test can be drawn
// without reading or writing the buffer.
#pragma once

#include "vantoru/d3d_types.h"

namespace d3d {

class DepthBounds {
public:
    // Anything may be held: a new or reset buffer, or writes whose depths are not known.
    void Forget() { m_known = false; }
    // The whole buffer holds z.
    void Cleared(float z);
    // Some of the buffer was set to depths between low and high.
    void Include(float low, float high);
    // Whether the comparison passes for every fragment with a depth between low and high, whatever the
    // buffer holds. Only comparisons that hold with equal depths are answered; the strict ones may fail
    // where two depths round to the same stored value.
    bool PassesEverywhere(DWORD function, float low, float high) const;

private:
    bool m_known = false;
    float m_low = 0.0f;
    float m_high = 0.0f;
};

// The least and greatest z of count pre-transformed vertices (z the third float of each); false for
// none, or when a z is not a number.
bool DepthRangeOf(const BYTE* vertices, UINT stride, UINT count, float* low, float* high);

}  // namespace d3d
