/*
 * Holds a tiled texture's pixels in a memory buffer of the full image plus one 256x256 managed
 * piece texture. Allocate fixes the byte layout, MakeFromImage or MakeEmpty fills the buffer and
 * then creates the piece, and FillPiece copies one block from memory into the piece before it is
 * drawn. Lock returns pointers into the memory buffer, so writes made through it appear at the
 * next FillPiece.
 */
#include "graphics/tiled_texture.h"

#include <algorithm>
#include <cstring>

#include "images/pixel_writer.h"

namespace graphics {

TiledTexture::TiledTexture(GraphicsDevice* graphics)
    : SimpleTexture(graphics)
{
    // Texture coordinates are scaled so that one texel is 1/256 of the piece.
    m_uScale = m_vScale = 1.0f / static_cast<float>(PieceSize);
}

// The shift is log2 of bytes per pixel: 4 bytes give 2, 2 bytes give 1, 1 byte gives 0.
int TiledTexture::ShiftOf(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8: return 2;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4: return 1;
    case D3DFMT_A8:
    case D3DFMT_P8: return 0;
    default: return -1;
    }
}

bool TiledTexture::Allocate(UINT width, UINT height, D3DFORMAT format)
{
    const int shift = ShiftOf(format);
    // Refuses before changing any member, so a failed Allocate leaves the previous state as it
    // was.
    if (shift < 0 || !images::SizeAllowed(width, height))
        return false;
    m_shift = static_cast<UINT>(shift);
    // A 300-pixel-wide A8R8G8B8 image gives a pitch of 300 << 2 = 1200 bytes, and the buffer
    // starts zeroed.
    m_pitch = static_cast<int>(width << m_shift);
    m_pixels.assign(static_cast<std::size_t>(m_pitch) * height, 0);
    m_width = width;
    m_height = height;
    m_format = format;
    return true;
}

void TiledTexture::MakePiece()
{
    d3d::Device* device = m_graphics->Device();
    d3d::Texture* piece = nullptr;
    // The valid flag follows m_texture after the attempt. Count receives the piece's byte size
    // (262144 for a 32-bit format) whether or not creation succeeded.
    if (device && SUCCEEDED(device->CreateTexture(PieceSize, PieceSize, 1, 0, m_format, D3DPOOL_MANAGED, &piece)))
        m_texture = piece;
    m_valid = m_texture != nullptr;
    Count(static_cast<int>((PieceSize * PieceSize) << m_shift));
}

void TiledTexture::MakeFromImage(const images::DecodedImage& image, D3DFORMAT format)
{
    if (!Allocate(image.info.Width, image.info.Height, format))
        return;
    // On a failed write the buffer and size are reset so the texture reads as empty, and no piece
    // is created.
    if (!images::WritePixels(image, format, 0, m_pixels.data(), static_cast<std::size_t>(m_pitch), m_width, m_height)) {
        m_pixels.clear();
        m_width = m_height = 0;
        m_pitch = 0;
        m_format = D3DFMT_UNKNOWN;
        return;
    }
    MakePiece();
}

void TiledTexture::MakeEmpty(UINT width, UINT height, D3DFORMAT format)
{
    if (Allocate(width, height, format))
        MakePiece();
}

void* TiledTexture::Lock(const RECT* area, DWORD)
{
    if (m_pixels.empty())
        return nullptr;
    const RECT whole {0, 0, static_cast<LONG>(m_width), static_cast<LONG>(m_height)};
    const RECT r = area ? *area : whole;
    // Only the area's top-left corner must lie inside the image; its right and bottom edges are
    // not checked.
    if (r.left < 0 || r.top < 0 || r.left >= whole.right || r.top >= whole.bottom)
        return nullptr;
    // For the area (10, 5) in a 300-pixel 32-bit image the offset is 5 * 1200 + (10 << 2) = 6040.
    return m_pixels.data() + static_cast<std::size_t>(r.top) * m_pitch + (static_cast<std::size_t>(r.left) << m_shift);
}

bool TiledTexture::FillPiece(LONG left, LONG top, UINT width, UINT height)
{
    D3DLOCKED_RECT locked;
    // The whole level is locked with discard, because every used row is rewritten below.
    if (!m_texture || FAILED(m_texture->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD)))
        return false;
    width = std::min(width, PieceSize);
    height = std::min(height, PieceSize);
    // The part of the block inside the image.
    const std::int64_t x0 = std::max<std::int64_t>(left, 0);
    const std::int64_t x1 = std::min<std::int64_t>(static_cast<std::int64_t>(left) + width, m_width);
    for (UINT row = 0; row < height; ++row) {
        auto* out = static_cast<BYTE*>(locked.pBits) + static_cast<std::size_t>(row) * locked.Pitch;
        // The row's span is zeroed first, so the parts outside the image read as zero. Bytes past
        // the width in each piece row are not touched.
        std::memset(out, 0, static_cast<std::size_t>(width) << m_shift);
        const std::int64_t y = static_cast<std::int64_t>(top) + row;
        // Rows outside the image, and blocks with no columns inside it, keep only the zeros.
        if (y < 0 || y >= m_height || x0 >= x1)
            continue;
        std::memcpy(out + (static_cast<std::size_t>(x0 - left) << m_shift),
            m_pixels.data() + static_cast<std::size_t>(y) * m_pitch + (static_cast<std::size_t>(x0) << m_shift),
            static_cast<std::size_t>(x1 - x0) << m_shift);
    }
    m_texture->UnlockRect(0);
    return true;
}

}  // namespace graphics
