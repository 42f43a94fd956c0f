/*
 * Reads DIB bitmaps whose information header lies at a given offset. Parse validates the header
 * size, planes, dimensions, bit depth and compression. It then works out the palette, masks, pixel
 * offset and 4-byte padded row size, and checks that rows and palette lie in the file. ReadDib
 * rebuilds the palette, reads row by row, flips bottom-up files, and expands indexed or masked
 * pixels to ARGB. LooksLikeDib only tests the header size and planes.
 */
#include "images/dib_reader.h"

#include <array>

#include "images/masked_pixels.h"

namespace images {
namespace {

constexpr std::uint32_t Uncompressed = 0;
constexpr std::uint32_t BitFields = 3;

// For 16 to 32 bits, paletteOffset and paletteSize stay 0, so the palette range check in Parse
// covers nothing.
struct Layout {
    ImageInfo info;
    bool topDown = false;
    UINT bitCount = 0;
    ChannelMasks masks;
    std::size_t paletteOffset = 0;
    std::uint32_t paletteSize = 0;
    std::size_t pixelOffset = 0;
    std::size_t rowBytes = 0;
};

bool HeaderSizeKnown(std::uint32_t size) { return size == 40 || size == 56 || size == 108 || size == 124; }

// Reads red, green and blue at the given offset, and alpha in the next four bytes only when asked.
bool ReadMasks(ByteView file, std::size_t at, bool withAlpha, ChannelMasks& masks)
{
    auto red = file.Le32(at), green = file.Le32(at + 4), blue = file.Le32(at + 8);
    if (!red || !green || !blue)
        return false;
    masks.red = *red;
    masks.green = *green;
    masks.blue = *blue;
    if (withAlpha) {
        auto alpha = file.Le32(at + 12);
        if (!alpha)
            return false;
        masks.alpha = *alpha;
    }
    return true;
}

bool Parse(ByteView file, const DibPlace& place, Layout& layout)
{
    const std::size_t at = place.header;
    // A header offset past the end is refused outright; each field read below is bounds-checked as
    // well.
    if (at > file.Size())
        return false;
    auto headerSize = file.Le32(at), width = file.Le32(at + 4), height = file.Le32(at + 8),
         compression = file.Le32(at + 16), colours = file.Le32(at + 32);
    auto planes = file.Le16(at + 12), bits = file.Le16(at + 14);
    if (!headerSize || !width || !height || !planes || !bits || !compression || !colours)
        return false;
    if (!HeaderSizeKnown(*headerSize) || *planes != 1)
        return false;
    // Both sizes are signed; a negative height marks top-down rows. INT32_MIN is refused because
    // negating it overflows.
    const auto signedWidth = static_cast<std::int32_t>(*width), signedHeight = static_cast<std::int32_t>(*height);
    if (signedWidth <= 0 || signedHeight == 0 || signedHeight == INT32_MIN)
        return false;
    const auto w = static_cast<UINT>(signedWidth),
               h = static_cast<UINT>(signedHeight < 0 ? -signedHeight : signedHeight);
    if (!FileSizeAllowed(w, h))
        return false;
    layout.info.Width = w;
    layout.info.Height = h;
    layout.topDown = signedHeight < 0;
    layout.bitCount = *bits;

    // next tracks the first byte after header, masks and palette, which is the default pixel
    // offset.
    std::size_t next = at + *headerSize;
    switch (*bits) {
    case 1:
    case 4:
    case 8:
        // Indexed bitmaps must be uncompressed with at most 2^bits colours. A count of 0 means the
        // full palette: 8 bits gives 256 entries, 1024 bytes.
        if (*compression != Uncompressed || *colours > (1u << *bits))
            return false;
        layout.paletteSize = *colours ? *colours : 1u << *bits;
        layout.paletteOffset = next;
        next += static_cast<std::size_t>(layout.paletteSize) * 4;
        // Palette entries decode to opaque colours, hence X8R8G8B8.
        layout.info.Format = D3DFMT_X8R8G8B8;
        break;
    case 16:
    case 24:
    case 32:
        // Bit fields apply only at 16 and 32 bits; 24 bits with bit fields falls to the final else
        // and is refused.
        if (*compression == BitFields && *bits != 24) {
            // Masks follow a 40-byte header; longer headers hold them (and alpha) themselves.
            if (!ReadMasks(file, at + 40, *headerSize > 40, layout.masks))
                return false;
            // With a 40-byte header the 12 bytes of masks sit after it, moving the default pixel
            // offset.
            if (*headerSize == 40)
                next += 12;
        } else if (*compression == Uncompressed) {
            // Uncompressed 16-bit pixels are 5-5-5 and 24 or 32-bit pixels are 8-8-8 in the low
            // bytes, with no alpha.
            if (*bits == 16)
                layout.masks = {0x7C00, 0x3E0, 0x1F, 0, false};
            else
                layout.masks = {0xFF0000, 0xFF00, 0xFF, 0, false};
        } else {
            return false;
        }
        // Masks that are all zero would give no channel at all.
        if ((layout.masks.red | layout.masks.green | layout.masks.blue | layout.masks.alpha) == 0)
            return false;
        if (*bits == 16 && layout.masks.alpha == 0 && layout.masks.red == 0xF800 && layout.masks.green == 0x7E0
            && layout.masks.blue == 0x1F)
            layout.info.Format = D3DFMT_R5G6B5;
        else if (*bits == 16 && layout.masks.red == 0x7C00 && layout.masks.green == 0x3E0 && layout.masks.blue == 0x1F)
            layout.info.Format = layout.masks.alpha == 0x8000 ? D3DFMT_A1R5G5B5 : D3DFMT_X1R5G5B5;
        else
            layout.info.Format = layout.masks.alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
        break;
    default: return false;
    }
    // A BMP's own row offset wins over the computed one.
    layout.pixelOffset = place.pixels.value_or(next);
    // Rows are padded to 4 bytes: width 3 at 24 bits is 72 bits, so (72 + 31) / 32 * 4 = 12 bytes.
    layout.rowBytes = (static_cast<std::size_t>(w) * *bits + 31) / 32 * 4;
    // All rows and the palette must lie inside the file. An empty palette at offset 0 always
    // passes.
    return file.Contains(layout.pixelOffset, layout.rowBytes * h)
        && file.Contains(layout.paletteOffset, static_cast<std::size_t>(layout.paletteSize) * 4);
}

}  // namespace

bool LooksLikeDib(ByteView file, std::size_t at)
{
    // Only the header size and planes are tested; sizes and depth wait for Parse.
    auto headerSize = file.Le32(at);
    auto planes = file.Le16(at + 12);
    return headerSize && planes && HeaderSizeKnown(*headerSize) && *planes == 1;
}

bool ReadDibInfo(ByteView file, ImageInfo* info, const DibPlace& place)
{
    Layout layout;
    if (!Parse(file, place, layout))
        return false;
    *info = layout.info;
    return true;
}

bool ReadDib(ByteView file, DecodedImage* image, const DibPlace& place)
{
    Layout layout;
    if (!Parse(file, place, layout))
        return false;
    const UINT width = layout.info.Width, height = layout.info.Height;

    // Palette entries are blue, green, red, unused; indices past the palette are black.
    std::array<std::uint32_t, 256> palette;
    // All 256 entries start opaque black, which covers indices at or above paletteSize.
    palette.fill(0xFF000000u);
    for (std::uint32_t i = 0; i < layout.paletteSize; ++i) {
        auto entry = file.Le32(layout.paletteOffset + 4 * static_cast<std::size_t>(i));
        if (!entry)
            return false;
        // The fourth byte of each entry is dropped and alpha is forced to 255.
        palette[i] = 0xFF000000u | (*entry & 0xFFFFFF);
    }

    image->info = layout.info;
    image->blocks.clear();
    // Unlike resize, assign writes zeros into every colour.
    image->argb.assign(static_cast<std::size_t>(width) * height, 0);
    const MaskedPixels pixels(layout.masks);
    std::vector<std::uint8_t> row(layout.rowBytes);
    for (UINT fileRow = 0; fileRow < height; ++fileRow) {
        if (!file.Copy(layout.pixelOffset + layout.rowBytes * fileRow, row.data(), row.size()))
            return false;
        // Bottom-up files store the last image row first: with height 4, file row 0 becomes y 3.
        const UINT y = layout.topDown ? fileRow : height - 1 - fileRow;
        std::uint32_t* out = image->argb.data() + static_cast<std::size_t>(y) * width;
        for (UINT x = 0; x < width; ++x) {
            switch (layout.bitCount) {
            case 1:
            case 4:
            case 8: {
                const std::size_t bit = static_cast<std::size_t>(x) * layout.bitCount;
                // Indices are packed from the high bit: at 4 bits, x 0 shifts by 4 (high nibble)
                // and x 1 by 0; at 1 bit, x 3 shifts by 4.
                const UINT index = (row[bit / 8] >> (8 - layout.bitCount - bit % 8)) & ((1u << layout.bitCount) - 1);
                out[x] = palette[index];
                break;
            }
            default: {
                // Masked pixels are 2 to 4 little-endian bytes, passed whole to MaskedPixels.
                const std::size_t bytes = layout.bitCount / 8, at = x * bytes;
                std::uint32_t value = 0;
                for (std::size_t i = 0; i < bytes; ++i)
                    value |= static_cast<std::uint32_t>(row[at + i]) << (8 * i);
                out[x] = pixels.ToArgb(value);
                break;
            }
            }
        }
    }
    return true;
}

}  // namespace images
