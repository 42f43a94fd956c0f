// Pixels of one surface or texture level in system memory, rows of a fixed pitch.
#pragma once

#include <vector>

#include "vantoru/d3d_types.h"

namespace d3d {

class MemoryImage {
public:
    MemoryImage(D3DFORMAT format, UINT width, UINT height);

    D3DFORMAT Format() const { return m_format; }
    UINT Width() const { return m_width; }
    UINT Height() const { return m_height; }
    UINT Pitch() const { return m_pitch; }
    UINT Size() const { return static_cast<UINT>(m_bytes.size()); }
    BYTE* Bits() { return m_bytes.data(); }
    const BYTE* Bits() const { return m_bytes.data(); }

    // The area (null: all) as a pointer and the pitch; false when the area is empty, lies outside
    // the image or cuts through a 4x4 block of a compressed format.
    bool Locate(const RECT* area, D3DLOCKED_RECT* locked);

private:
    D3DFORMAT m_format;
    UINT m_width;
    UINT m_height;
    UINT m_pitch;
    std::vector<BYTE> m_bytes;
};

}  // namespace d3d
