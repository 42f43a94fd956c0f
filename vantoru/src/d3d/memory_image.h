// Pixels of one surface or texture level in system memory, rows of a fixed pitch. The bytes may be
// dropped while another copy (an OpenGL texture) holds the pixels, and allocated again.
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
    // The size of the pixels, whether held or not.
    UINT Size() const { return static_cast<UINT>(m_size); }
    bool Held() const { return !m_bytes.empty() || m_size == 0; }
    void Drop() { std::vector<BYTE>().swap(m_bytes); }
    // Held again, zero-filled.
    void Allocate() { m_bytes.assign(m_size, 0); }
    BYTE* Bits() { return m_bytes.data(); }
    const BYTE* Bits() const { return m_bytes.data(); }

    // The area (null: all) as a pointer and the pitch; false when the area is empty, lies outside
    // the image, cuts through a 4x4 block of a compressed format or the bytes are not held.
    bool Locate(const RECT* area, D3DLOCKED_RECT* locked);

private:
    D3DFORMAT m_format;
    UINT m_width;
    UINT m_height;
    UINT m_pitch;
    std::size_t m_size;
    std::vector<BYTE> m_bytes;
};

}  // namespace d3d
