/*
 * Sizes each row of the image from its format and allocates the bytes with calloc or malloc. A
 * locked area becomes a pointer into those rows, returned with the full image pitch so the caller
 * steps from row to row.
 */
#include "d3d/memory_image.h"

#include "d3d/format_info.h"

namespace d3d {

MemoryImage::MemoryImage(D3DFORMAT format, UINT width, UINT height, bool held)
    : m_format(format)
    , m_width(width)
    , m_height(height)
    , m_pitch(RowPitch(format, width))
    , m_size(static_cast<std::size_t>(m_pitch) * RowCount(format, height))
{
    if (held)
        Allocate(true);
}

bool MemoryImage::Allocate(bool zero)
{
    // A zero-sized image needs no memory. Held counts it as held even with a null pointer.
    if (m_size == 0)
        return true;
    m_bytes.reset(static_cast<BYTE*>(zero ? std::calloc(m_size, 1) : std::malloc(m_size)));
    return m_bytes != nullptr;
}

bool MemoryImage::Locate(const RECT* area, D3DLOCKED_RECT* locked)
{
    RECT whole {0, 0, static_cast<LONG>(m_width), static_cast<LONG>(m_height)};
    RECT r = area ? *area : whole;
    // Areas are half-open: on a 64x32 image, (0,0,64,32) is the whole image and (0,0,65,32) fails.
    if (!Held() || r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom || r.right > whole.right
        || r.bottom > whole.bottom)
        return false;
    FormatLayout layout = LayoutOf(m_format);
    std::size_t offset = 0;
    if (layout.compressed) {
        // Compressed offsets count 4x4 blocks: top 8 and left 12 with 16-byte blocks give 2
        // pitches plus 3 × 16 bytes.
        if (r.left % 4 != 0 || r.top % 4 != 0)
            return false;
        offset
            = static_cast<std::size_t>(r.top / 4) * m_pitch + static_cast<std::size_t>(r.left / 4) * layout.blockBytes;
    } else {
        offset = static_cast<std::size_t>(r.top) * m_pitch + static_cast<std::size_t>(r.left) * layout.bytesPerPixel;
    }
    locked->pBits = m_bytes.get() + offset;
    locked->Pitch = static_cast<int>(m_pitch);
    return true;
}

}  // namespace d3d
