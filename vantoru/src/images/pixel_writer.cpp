/*
 * Puts a decoded image into the top-left of a destination area in a device format. A
 * block-compressed destination takes the image's blocks as they are, and only when the formats
 * match. Every other destination gets colours: a compressed image is first decoded to colours.
 * Each texel is then either converted by EncodeColour or, for the two 32-bit formats, copied row
 * by row. Both paths cover only the overlap of the image and the area.
 */
#include "images/pixel_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "images/byte_view.h"
#include "images/dxt_blocks.h"

namespace images {
namespace {

// Bytes per texel. 0 marks a format that cannot be written, both for CanWriteColours and for
// WritePixels.
UINT BytesPerPixel(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8: return 4;
    case D3DFMT_R8G8B8: return 3;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
    case D3DFMT_A8L8: return 2;
    case D3DFMT_R3G3B2:
    case D3DFMT_A8:
    case D3DFMT_L8: return 1;
    default: return 0;
    }
}

// Least significant byte first, which matches the little-endian layout of the formats.
void Store(std::uint32_t value, UINT bytes, std::uint8_t* out)
{
    for (UINT i = 0; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Blocks are never converted, so only a destination of the image's own format is accepted. One
// source row holds ceil(width/4) blocks. For example, a width of 10 gives 3 blocks. The rows and
// columns copied are the fewer of the image's and the area's. A failed copy returns false, and the
// rows already written stay.
bool WriteBlocks(
    const DecodedImage& image, D3DFORMAT format, std::uint8_t* bits, std::size_t pitch, UINT width, UINT height)
{
    if (format != image.info.Format)
        return false;
    const UINT blockBytes = DxtBlockBytes(format);
    const std::size_t sourceRow = static_cast<std::size_t>((image.info.Width + 3) / 4) * blockBytes;
    const UINT columns = std::min((image.info.Width + 3) / 4, (width + 3) / 4);
    const UINT rows = std::min((image.info.Height + 3) / 4, (height + 3) / 4);
    const ByteView blocks(image.blocks.data(), image.blocks.size());
    for (UINT row = 0; row < rows; ++row)
        if (!blocks.Copy(sourceRow * row, bits + pitch * row, static_cast<std::size_t>(columns) * blockBytes))
            return false;
    return true;
}

// Colours into a 32-bit format, which holds them as they are (the alpha forced to opaque for X8R8G8B8):
// a row is copied whole unless a colour key or the alpha asks for a look at each texel.
void WriteArgbRows(const std::uint32_t* colours, UINT sourceWidth, D3DFORMAT format, std::uint32_t colourKey,
    std::uint8_t* bits, std::size_t pitch, UINT columns, UINT rows)
{
    static_assert(std::endian::native == std::endian::little);
    // X8R8G8B8 gets its alpha byte forced to 0xFF; A8R8G8B8 keeps the alpha it has.
    const std::uint32_t opaque = format == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0u;
    for (UINT y = 0; y < rows; ++y) {
        const std::uint32_t* in = colours + static_cast<std::size_t>(y) * sourceWidth;
        std::uint8_t* out = bits + pitch * y;
        // A8R8G8B8 with no key is byte for byte the in-memory colour layout on a little-endian
        // machine, so a whole row can be copied at once.
        if (colourKey == 0 && opaque == 0) {
            std::memcpy(out, in, static_cast<std::size_t>(columns) * 4);
            continue;
        }
        for (UINT x = 0; x < columns; ++x) {
            // A keyed texel becomes 0. In X8R8G8B8 it then has its alpha forced to 0xFF, giving
            // 0xFF000000.
            const std::uint32_t colour = (colourKey != 0 && in[x] == colourKey ? 0u : in[x]) | opaque;
            std::memcpy(out + static_cast<std::size_t>(x) * 4, &colour, 4);
        }
    }
}

}  // namespace

bool CanWriteColours(D3DFORMAT format) { return BytesPerPixel(format) != 0; }

UINT EncodeColour(std::uint32_t argb, D3DFORMAT format, std::uint8_t* out)
{
    const std::uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    std::uint32_t value = 0;
    switch (format) {
    case D3DFMT_A8R8G8B8: value = argb; break;
    case D3DFMT_X8R8G8B8: value = argb | 0xFF000000u; break;
    case D3DFMT_R8G8B8: value = argb & 0xFFFFFF; break;
    // Channels are cut down to their top bits without rounding. For example, r = 0xFF gives 31 and
    // g = 0x80 gives 32.
    case D3DFMT_R5G6B5: value = (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3); break;
    // The X formats set their unused bits to 1.
    case D3DFMT_X1R5G5B5: value = 0x8000 | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3); break;
    // Alpha 128 or more becomes 1.
    case D3DFMT_A1R5G5B5: value = (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3); break;
    case D3DFMT_A4R4G4B4: value = (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4); break;
    case D3DFMT_X4R4G4B4: value = 0xF000 | (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4); break;
    case D3DFMT_R3G3B2: value = (r >> 5) << 5 | (g >> 5) << 2 | (b >> 6); break;
    case D3DFMT_A8: value = a; break;
    case D3DFMT_L8:
    case D3DFMT_A8L8: {
        // Weights that sum to 256, so a grey colour keeps its level exactly.
        const std::uint32_t level = (r * 54 + g * 183 + b * 19) >> 8;
        value = format == D3DFMT_L8 ? level : (a << 8 | level);
        break;
    }
    // Unknown formats write nothing and return 0.
    default: return 0;
    }
    const UINT bytes = BytesPerPixel(format);
    Store(value, bytes, out);
    return bytes;
}

bool WritePixels(const DecodedImage& image, D3DFORMAT format, std::uint32_t colourKey, std::uint8_t* bits,
    std::size_t pitch, UINT width, UINT height)
{
    if (!bits)
        return false;
    // A compressed destination needs a compressed image, so colours are never packed into blocks
    // here.
    if (IsBlockCompressed(format))
        return image.Compressed() && WriteBlocks(image, format, bits, pitch, width, height);
    const UINT bytes = BytesPerPixel(format);
    if (bytes == 0)
        return false;

    std::vector<std::uint32_t> decoded;
    const std::uint32_t* colours = image.argb.data();
    std::size_t count = image.argb.size();
    // A compressed image is decoded into a local buffer, which lives until the end of the write.
    if (image.Compressed()) {
        if (!DecodeDxt(image.info.Format, ByteView(image.blocks.data(), image.blocks.size()), image.info.Width,
                image.info.Height, decoded))
            return false;
        colours = decoded.data();
        count = decoded.size();
    }
    // This guards the row reads below against too few colours.
    if (count != static_cast<std::size_t>(image.info.Width) * image.info.Height)
        return false;
    // Clipped to the overlap; the rest of the destination is left untouched.
    const UINT columns = std::min(image.info.Width, width), rows = std::min(image.info.Height, height);
    if (format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8) {
        WriteArgbRows(colours, image.info.Width, format, colourKey, bits, pitch, columns, rows);
        return true;
    }
    for (UINT y = 0; y < rows; ++y) {
        const std::uint32_t* in = colours + static_cast<std::size_t>(y) * image.info.Width;
        std::uint8_t* out = bits + pitch * y;
        for (UINT x = 0; x < columns; ++x, out += bytes) {
            // A keyed texel becomes transparent black before it is encoded. Formats without alpha
            // still set their X bits, so X1R5G5B5 writes 0x8000.
            const std::uint32_t colour = colourKey != 0 && in[x] == colourKey ? 0 : in[x];
            EncodeColour(colour, format, out);
        }
    }
    return true;
}

}  // namespace images
