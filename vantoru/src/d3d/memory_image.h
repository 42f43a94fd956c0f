// Pixels of one surface or texture level in system memory, rows of a fixed pitch. The bytes may be
// dropped while another copy (an OpenGL texture) holds the pixels, and allocated again.
#pragma once

#include <cstdlib>
#include <memory>

#include "vantoru/d3d_types.h"

namespace d3d {

class MemoryImage {
public:
    // Held: the pixels are there, zero. Otherwise they come with the first Allocate.
    MemoryImage(D3DFORMAT format, UINT width, UINT height, bool held = true);

    D3DFORMAT Format() const { return m_format; }
    UINT Width() const { return m_width; }
    UINT Height() const { return m_height; }
    UINT Pitch() const { return m_pitch; }
    // The size of the pixels, whether held or not.
    UINT Size() const { return static_cast<UINT>(m_size); }
    bool Held() const { return m_bytes || m_size == 0; }
    void Drop() { m_bytes.reset(); }
    // Held again: zero, or unfilled for a caller that writes every byte at once; false without memory.
    bool Allocate(bool zero);
    BYTE* Bits() { return m_bytes.get(); }
    const BYTE* Bits() const { return m_bytes.get(); }

    // The area (null: all) as a pointer and the pitch; false when the area is empty, lies outside
    // the image, cuts through a 4x4 block of a compressed format or the bytes are not held.
    bool Locate(const RECT* area, D3DLOCKED_RECT* locked);

private:
    D3DFORMAT m_format;
    UINT m_width;
    UINT m_height;
    UINT m_pitch;
    std::size_t m_size;
    // From calloc, which takes fresh zero pages from the system for large images instead of filling them.
    struct Free {
        void operator()(BYTE* bytes) const { std::free(bytes); }
    };
    std::unique_ptr<BYTE[], Free> m_bytes;
};

}  // namespace d3d
