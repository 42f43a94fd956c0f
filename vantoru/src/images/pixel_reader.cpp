/*
 * Reads back uncompressed surface rows as A8R8G8B8 colours. Describe maps a device format to its
 * bytes per pixel and channel masks; a byte count of 0 means the format cannot be read. ReadPixels
 * builds each pixel's value from its bytes, least significant byte first, and has MaskedPixels
 * convert it.
 */
#include "images/pixel_reader.h"

#include "images/masked_pixels.h"

namespace images {
namespace {

struct ReadableFormat {
    UINT bytes = 0;
    ChannelMasks masks;
};

ReadableFormat Describe(D3DFORMAT format)
{
    // Only these six formats are readable. The formats without alpha give a zero alpha mask, so
    // they read as opaque.
    switch (format) {
    case D3DFMT_A8R8G8B8: return {4, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u, false}};
    case D3DFMT_X8R8G8B8: return {4, {0xFF0000, 0xFF00, 0xFF, 0, false}};
    case D3DFMT_R8G8B8: return {3, {0xFF0000, 0xFF00, 0xFF, 0, false}};
    case D3DFMT_R5G6B5: return {2, {0xF800, 0x7E0, 0x1F, 0, false}};
    case D3DFMT_X1R5G5B5: return {2, {0x7C00, 0x3E0, 0x1F, 0, false}};
    case D3DFMT_A1R5G5B5: return {2, {0x7C00, 0x3E0, 0x1F, 0x8000, false}};
    default: return {};
    }
}

}  // namespace

bool CanReadColours(D3DFORMAT format) { return Describe(format).bytes != 0; }

bool ReadPixels(const std::uint8_t* bits, std::size_t pitch, D3DFORMAT format, UINT width, UINT height,
    std::vector<std::uint32_t>* argb)
{
    const ReadableFormat layout = Describe(format);
    // A null output is refused, just like an unknown format.
    if (layout.bytes == 0 || !argb)
        return false;
    const MaskedPixels pixels(layout.masks);
    // Any earlier contents of argb are replaced.
    argb->clear();
    argb->reserve(static_cast<std::size_t>(width) * height);
    for (UINT y = 0; y < height; ++y) {
        // Rows start pitch bytes apart, so padding at the end of a row is skipped.
        const std::uint8_t* in = bits + pitch * y;
        for (UINT x = 0; x < width; ++x, in += layout.bytes) {
            std::uint32_t value = 0;
            // Little-endian bytes: for R8G8B8, the bytes 40, 80, FF make 0xFF8040, so red is FF.
            for (UINT i = 0; i < layout.bytes; ++i)
                value |= static_cast<std::uint32_t>(in[i]) << (8 * i);
            argb->push_back(pixels.ToArgb(value));
        }
    }
    return true;
}

}  // namespace images
