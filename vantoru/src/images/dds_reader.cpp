/*
 * Reads DDS files. Parse checks the header and pixel format, and checks that the whole mip chain
 * fits in the file, filling a Layout. ReadDdsInfo returns only that Layout's info. ReadDds also
 * copies the top level: raw blocks for DXT formats, or each pixel turned into ARGB through
 * MaskedPixels. Each public reader parses the file anew.
 */
#include "images/dds_reader.h"

#include <algorithm>
#include <bit>

#include "images/dxt_blocks.h"
#include "images/masked_pixels.h"

namespace images {
namespace {

constexpr std::uint32_t Magic = 0x20534444u;  // "DDS "
constexpr std::uint32_t HeaderSize = 124;
constexpr std::uint32_t PixelFormatSize = 32;
// Pixel data starts after the 4-byte magic and the 124-byte header, at byte 128.
constexpr std::size_t DataOffset = 4 + HeaderSize;

// Header flags, pixel-format flags and caps.
constexpr std::uint32_t FlagMipMapCount = 0x20000;
constexpr std::uint32_t PixelAlphaPixels = 0x1;
constexpr std::uint32_t PixelAlpha = 0x2;
constexpr std::uint32_t PixelFourCc = 0x4;
constexpr std::uint32_t PixelPaletted8 = 0x20;
constexpr std::uint32_t PixelRgb = 0x40;
constexpr std::uint32_t PixelLuminance = 0x20000;
constexpr std::uint32_t Caps2Volume = 0x200000;

// What Parse gathers for the readers. bitCount and masks are set only for uncompressed formats.
// topLevelBytes is the size of level 0, which ReadDds slices out.
struct Layout {
    ImageInfo info;
    bool compressed = false;
    UINT bitCount = 0;
    ChannelMasks masks;
    std::uint64_t topLevelBytes = 0;
};

struct KnownFormat {
    D3DFORMAT format;
    UINT bits;
    ChannelMasks masks;
};

// Uncompressed formats by their masks; also what a file naming one by number means.
constexpr KnownFormat KnownFormats[] = {
    {D3DFMT_A8R8G8B8, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u, false}},
    {D3DFMT_X8R8G8B8, 32, {0xFF0000, 0xFF00, 0xFF, 0, false}},
    {D3DFMT_R8G8B8, 24, {0xFF0000, 0xFF00, 0xFF, 0, false}},
    {D3DFMT_R5G6B5, 16, {0xF800, 0x7E0, 0x1F, 0, false}},
    {D3DFMT_A1R5G5B5, 16, {0x7C00, 0x3E0, 0x1F, 0x8000, false}},
    {D3DFMT_X1R5G5B5, 16, {0x7C00, 0x3E0, 0x1F, 0, false}},
    {D3DFMT_A4R4G4B4, 16, {0xF00, 0xF0, 0xF, 0xF000, false}},
    {D3DFMT_X4R4G4B4, 16, {0xF00, 0xF0, 0xF, 0, false}},
    {D3DFMT_R3G3B2, 8, {0xE0, 0x1C, 0x3, 0, false}},
    {D3DFMT_A8, 8, {0, 0, 0, 0xFF, false}},
    {D3DFMT_L8, 8, {0xFF, 0, 0, 0, true}},
    {D3DFMT_A8L8, 16, {0xFF, 0, 0, 0xFF00, true}},
};

// The luminance flag counts too, so an L8 layout (0xFF, luminance) never matches a red-only layout
// with the same mask.
bool SameMasks(const ChannelMasks& a, const ChannelMasks& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha && a.luminance == b.luminance;
}

// Uncompressed rows are unpadded, each rounded up to whole bytes: width 3 at 16 bits gives (48 +
// 7) / 8 = 6 bytes a row, times the height.
std::uint64_t LevelBytes(const Layout& layout, UINT width, UINT height)
{
    if (layout.compressed)
        return DxtLevelBytes(layout.info.Format, width, height);
    return (static_cast<std::uint64_t>(width) * layout.bitCount + 7) / 8 * height;
}

bool ReadPixelFormat(ByteView file, Layout& layout)
{
    // The pixel format lies 72 bytes into the header, which itself starts after the 4-byte magic.
    const std::size_t at = 4 + 72;
    auto size = file.Le32(at), flags = file.Le32(at + 4), fourCc = file.Le32(at + 8), bits = file.Le32(at + 12),
         red = file.Le32(at + 16), green = file.Le32(at + 20), blue = file.Le32(at + 24), alpha = file.Le32(at + 28);
    // All eight fields must be inside the file, and the structure must declare its own size as 32.
    if (!size || !flags || !fourCc || !bits || !red || !green || !blue || !alpha || *size != PixelFormatSize)
        return false;
    if (*flags & PixelPaletted8)
        return false;
    if (*flags & PixelFourCc) {
        // A DXT code becomes the format itself. bitCount and masks stay unset because LevelBytes
        // then goes through DxtLevelBytes.
        if (DxtBlockBytes(*fourCc)) {
            layout.compressed = true;
            layout.info.Format = *fourCc;
            return true;
        }
        // Some writers name an uncompressed format by its number.
        for (const KnownFormat& known : KnownFormats) {
            // A code matching a table entry takes that entry's bits and masks; the file's own mask
            // fields are ignored.
            if (known.format == *fourCc) {
                layout.info.Format = known.format;
                layout.bitCount = known.bits;
                layout.masks = known.masks;
                return true;
            }
        }
        return false;
    }
    // Without an RGB, luminance or alpha flag there is no channel to read.
    if (!(*flags & (PixelRgb | PixelLuminance | PixelAlpha)))
        return false;
    if (*bits != 8 && *bits != 16 && *bits != 24 && *bits != 32)
        return false;
    layout.bitCount = *bits;
    // For luminance the red mask carries the grey value, and green and blue are cleared so
    // MaskedPixels sees one channel.
    layout.masks.luminance = (*flags & PixelLuminance) != 0;
    if (*flags & (PixelRgb | PixelLuminance)) {
        layout.masks.red = *red;
        layout.masks.green = layout.masks.luminance ? 0 : *green;
        layout.masks.blue = layout.masks.luminance ? 0 : *blue;
    }
    // An alpha mask is taken only when an alpha flag is set, so an alpha-only file has masks only
    // for alpha.
    if (*flags & (PixelAlphaPixels | PixelAlpha))
        layout.masks.alpha = *alpha;
    // Every mask bit must fit inside the pixel: at 16 bits reach is 0xFFFF, so a red mask of
    // 0xFF0000 is refused.
    const std::uint64_t reach = *bits == 32 ? 0xFFFFFFFFull : (1ull << *bits) - 1;
    const ChannelMasks& m = layout.masks;
    if ((m.red | m.green | m.blue | m.alpha) == 0 || ((m.red | m.green | m.blue | m.alpha) & ~reach) != 0)
        return false;
    // The default follows whether there is alpha; an entry with the same bits and masks replaces
    // it with its exact format.
    layout.info.Format = m.alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    for (const KnownFormat& known : KnownFormats)
        if (known.bits == *bits && SameMasks(known.masks, m))
            layout.info.Format = known.format;
    return true;
}

bool Parse(ByteView file, Layout& layout)
{
    // The whole 128-byte header must be present before any field is trusted.
    if (!LooksLikeDds(file) || !file.Contains(0, DataOffset))
        return false;
    auto headerSize = file.Le32(4), flags = file.Le32(8), height = file.Le32(12), width = file.Le32(16),
         depth = file.Le32(24), mipCount = file.Le32(28), caps2 = file.Le32(4 + 108);
    if (!headerSize || !flags || !height || !width || !depth || !mipCount || !caps2 || *headerSize != HeaderSize)
        return false;
    if (*width == 0 || *height == 0 || !FileSizeAllowed(*width, *height))
        return false;
    // Only volumes with more than one slice are refused; depth 0 or 1 with the volume flag reads
    // as a 2D image.
    if ((*caps2 & Caps2Volume) && *depth > 1)
        return false;
    layout.info.Width = *width;
    layout.info.Height = *height;
    // The count is used only when its flag is set and it is above 1; otherwise one level.
    layout.info.MipLevels = (*flags & FlagMipMapCount) && *mipCount > 1 ? *mipCount : 1;
    // A full chain runs down to 1x1: 256x64 has bit_width(256) = 9 levels, so a file claiming 10
    // is refused.
    const UINT fullChain = static_cast<UINT>(std::bit_width(std::max(*width, *height)));
    if (layout.info.MipLevels > fullChain)
        return false;
    if (!ReadPixelFormat(file, layout))
        return false;

    // The whole chain must be there, not only the level that is read.
    std::uint64_t chain = 0;
    // Each level halves but never drops below 1: 8x2 goes to 4x1, 2x1, 1x1.
    UINT w = layout.info.Width, h = layout.info.Height;
    for (UINT level = 0; level < layout.info.MipLevels; ++level) {
        const std::uint64_t bytes = LevelBytes(layout, w, h);
        if (level == 0)
            layout.topLevelBytes = bytes;
        chain += bytes;
        w = std::max(1u, w / 2);
        h = std::max(1u, h / 2);
    }
    // The sum of every level must fit after the header, even though ReadDds reads only level 0.
    return file.Contains(DataOffset, chain);
}

}  // namespace

bool LooksLikeDds(ByteView file)
{
    // The four bytes are read little-endian, so they must match Magic exactly.
    auto magic = file.Le32(0);
    return magic && *magic == Magic;
}

bool ReadDdsInfo(ByteView file, ImageInfo* info)
{
    Layout layout;
    if (!Parse(file, layout))
        return false;
    *info = layout.info;
    return true;
}

bool ReadDds(ByteView file, DecodedImage* image)
{
    Layout layout;
    if (!Parse(file, layout))
        return false;
    // Parse already checked the whole chain, so this slice lies within the checked range.
    auto top = file.Slice(DataOffset, layout.topLevelBytes);
    if (!top)
        return false;
    image->info = layout.info;
    // Both vectors are cleared so that Compressed() reports only what this read stored.
    image->argb.clear();
    image->blocks.clear();
    if (layout.compressed) {
        // Compressed levels are copied as stored; decoding is left to DecodeDxt.
        image->blocks.resize(layout.topLevelBytes);
        return top->Copy(0, image->blocks.data(), image->blocks.size());
    }

    const UINT width = layout.info.Width, height = layout.info.Height;
    // bitCount is 8, 16, 24 or 32 here, so 1 to 4 bytes a pixel.
    const std::size_t bytesPerPixel = layout.bitCount / 8;
    const std::size_t rowBytes = bytesPerPixel * width;
    const MaskedPixels pixels(layout.masks);
    std::vector<std::uint8_t> row(rowBytes);
    // Colours' allocator leaves new entries unset; every one is written below unless a row copy
    // fails first.
    image->argb.resize(static_cast<std::size_t>(width) * height);
    for (UINT y = 0; y < height; ++y) {
        // Row y starts at rowBytes * y inside the top level, with no padding between rows.
        if (!top->Copy(rowBytes * y, row.data(), rowBytes))
            return false;
        std::uint32_t* out = image->argb.data() + static_cast<std::size_t>(y) * width;
        for (std::size_t x = 0, at = 0; x < width; ++x, at += bytesPerPixel) {
            std::uint32_t value = 0;
            // Pixel bytes are little-endian: the bytes 0x1F, 0xF8 give 0xF81F.
            for (std::size_t i = 0; i < bytesPerPixel; ++i)
                value |= static_cast<std::uint32_t>(row[at + i]) << (8 * i);
            out[x] = pixels.ToArgb(value);
        }
    }
    return true;
}

}  // namespace images
