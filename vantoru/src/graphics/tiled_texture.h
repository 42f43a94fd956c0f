// A texture larger than the device allows: its pixels are kept in memory and drawn through one
// 256x256 piece texture that is refilled for every piece. Locks address the memory copy.
#pragma once

#include <vector>

#include "graphics/simple_texture.h"

namespace graphics {

class TiledTexture : public SimpleTexture {
public:
    static constexpr int Kind = 256;
    static constexpr UINT PieceSize = 256;

    // Empty (size 0, no memory copy) until one of the makers succeeds.
    explicit TiledTexture(GraphicsDevice* graphics);

    // The image's pixels in the format (no colour key). Formats other than 32-, 16- and 8-bit
    // colours and P8 give an empty texture.
    void MakeFromImage(const images::DecodedImage& image, D3DFORMAT format);
    // An empty memory copy (zeroed) of the size.
    void MakeEmpty(UINT width, UINT height, D3DFORMAT format);

    // The area's top-left pixel in the memory copy; null for an area outside the image.
    void* Lock(const RECT* area, DWORD flags) override;
    void Unlock() override { }
    int GetKind() override { return Kind; }
    bool IsTiled() override { return true; }

    // Copies a block of at most 256x256 image pixels into the piece texture's top-left corner;
    // what lies outside the image is filled with zeros. False when the piece cannot be locked.
    bool FillPiece(LONG left, LONG top, UINT width, UINT height);
    bool HasPixels() const { return !m_pixels.empty(); }

private:
    // log2 of the bytes per pixel of a format a tiled texture can hold; -1 for any other.
    static int ShiftOf(D3DFORMAT format);
    bool Allocate(UINT width, UINT height, D3DFORMAT format);
    void MakePiece();

    std::vector<BYTE> m_pixels;  // rows of m_pitch bytes
    UINT m_shift = 0;
};

}  // namespace graphics
