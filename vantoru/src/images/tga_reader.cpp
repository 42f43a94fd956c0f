/*
 * Reads TGA files into A8R8G8B8 pixels. Parse checks the 18-byte header, chooses the kind and
 * reported format, and works out where the colour map and the pixels start; both entry points call
 * it first. ReadTga then has FilePixels gather the pixel bytes in file order, with run-length
 * packets expanded. It turns the colour map into ARGB values and writes each pixel to the place
 * given by the descriptor's vertical and horizontal origin bits. The resulting array is always top
 * row first and left to right.
 */
#include "images/tga_reader.h"

#include <algorithm>
#include <vector>

namespace images {
namespace {

// The fixed header size, which is also the offset where the identification field begins.
constexpr std::size_t HeaderBytes = 18;

enum class Kind { Mapped, TrueColour, Grey };

// What Parse derives from the header; FilePixels and ReadTga read it and never change it.
struct Layout {
    ImageInfo info;
    Kind kind = Kind::TrueColour;
    bool runLength = false;
    bool topDown = false;
    bool rightToLeft = false;
    // Bytes per stored pixel, rounded up, so a depth of 15 takes 2.
    UINT pixelBytes = 0;
    // The descriptor's low four bits. When they are nonzero, 16-bit true-colour pixels take their
    // alpha from bit 15.
    UINT alphaBits = 0;
    // The colour map follows the header and the identification field: 18 plus h[0].
    std::size_t mapOffset = 0;
    UINT mapFirst = 0;
    UINT mapLength = 0;
    UINT mapEntryBits = 0;
    std::size_t pixelOffset = 0;
};

// Widens a 5-bit channel to 8 bits by repeating its top bits: 31 gives 248|7 = 255, and 16 gives
// 128|4 = 132.
std::uint32_t Expand5(std::uint32_t v) { return (v << 3) | (v >> 2); }

// A 15- or 16-bit, 24-bit or 32-bit colour (blue first) as A8R8G8B8.
std::uint32_t ColourOf(const std::uint8_t* bytes, UINT bits, bool alpha)
{
    switch (bits) {
    case 15:
    case 16: {
        const std::uint32_t v = bytes[0] | static_cast<std::uint32_t>(bytes[1]) << 8;
        // With alpha, bit 15 set means opaque and clear means transparent: 0x7FFF gives
        // 0x00FFFFFF. Without alpha, the pixel is always opaque.
        const std::uint32_t a = (!alpha || (v & 0x8000)) ? 0xFF000000u : 0;
        return a | Expand5((v >> 10) & 31) << 16 | Expand5((v >> 5) & 31) << 8 | Expand5(v & 31);
    }
    case 24: return 0xFF000000u | static_cast<std::uint32_t>(bytes[2]) << 16 | bytes[1] << 8 | bytes[0];
    // A depth of 32 lands here: the bytes are blue, green, red, alpha.
    default:
        return static_cast<std::uint32_t>(bytes[3]) << 24 | static_cast<std::uint32_t>(bytes[2]) << 16 | bytes[1] << 8
            | bytes[0];
    }
}

bool Parse(ByteView file, Layout& layout)
{
    std::uint8_t h[HeaderBytes];
    // Fails when the file is shorter than the header.
    if (!file.Copy(0, h, sizeof h))
        return false;
    const UINT idLength = h[0], mapType = h[1], type = h[2];
    const UINT mapFirst = h[3] | h[4] << 8, mapLength = h[5] | h[6] << 8, mapEntryBits = h[7];
    const UINT width = h[12] | h[13] << 8, height = h[14] | h[15] << 8, depth = h[16], descriptor = h[17];
    if (mapType > 1 || (descriptor & 0xC0) != 0 || !FileSizeAllowed(width, height))
        return false;
    // Types 9 to 11 are the run-length forms of 1 to 3. Clearing bit 3 maps them onto the same
    // cases, so 10 is read as 2. Types such as 8 or 12 fall to the default and are refused.
    layout.runLength = type >= 9;
    switch (type & ~8u) {
    case 1:
        if (mapType != 1 || depth != 8 || mapLength == 0)
            return false;
        layout.kind = Kind::Mapped;
        layout.info.Format = mapEntryBits == 32 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
        break;
    case 2:
        if (depth != 15 && depth != 16 && depth != 24 && depth != 32)
            return false;
        layout.kind = Kind::TrueColour;
        // 16-bit pixels report an alpha format only when the descriptor gives alpha bits; 15-bit
        // pixels are decoded the same way.
        layout.info.Format = depth == 32 ? D3DFMT_A8R8G8B8
            : depth == 24                ? D3DFMT_X8R8G8B8
            : (descriptor & 0x0F) != 0   ? D3DFMT_A1R5G5B5
                                         : D3DFMT_X1R5G5B5;
        break;
    case 3:
        if (depth != 8 && depth != 16)
            return false;
        layout.kind = Kind::Grey;
        layout.info.Format = depth == 16 ? D3DFMT_A8L8 : D3DFMT_L8;
        break;
    default: return false;
    }
    // Checked for every type that has a map, because the map's bytes must be sized to be skipped.
    if (mapType == 1 && mapEntryBits != 15 && mapEntryBits != 16 && mapEntryBits != 24 && mapEntryBits != 32)
        return false;
    layout.info.Width = width;
    layout.info.Height = height;
    layout.info.MipLevels = 1;
    layout.topDown = (descriptor & 0x20) != 0;
    layout.rightToLeft = (descriptor & 0x10) != 0;
    layout.pixelBytes = (depth + 7) / 8;
    layout.alphaBits = descriptor & 0x0F;
    layout.mapOffset = HeaderBytes + idLength;
    layout.mapFirst = mapFirst;
    layout.mapLength = mapType == 1 ? mapLength : 0;
    layout.mapEntryBits = mapEntryBits;
    // For example, 256 entries of 24 bits take 768 bytes, so the pixels start at 18 + idLength +
    // 768.
    const std::size_t mapBytes = static_cast<std::size_t>(layout.mapLength) * ((mapEntryBits + 7) / 8);
    layout.pixelOffset = layout.mapOffset + mapBytes;
    if (!file.Contains(layout.mapOffset, mapBytes))
        return false;
    // Uncompressed pixels must all be there; run-length packets are checked as they are read.
    const std::size_t count = static_cast<std::size_t>(width) * height;
    return layout.runLength || file.Contains(layout.pixelOffset, count * layout.pixelBytes);
}

// The pixels' bytes in file order, run-length packets expanded; false when the data ends early.
bool FilePixels(ByteView file, const Layout& layout, std::vector<std::uint8_t>& out)
{
    // The expanded size: width × height × pixelBytes.
    const std::size_t size = static_cast<std::size_t>(layout.info.Width) * layout.info.Height * layout.pixelBytes;
    if (!layout.runLength) {
        out.resize(size);
        return file.Copy(layout.pixelOffset, out.data(), size);
    }
    out.clear();
    out.reserve(size);
    std::size_t at = layout.pixelOffset;
    std::uint8_t pixel[4];
    while (out.size() < size) {
        auto packet = file.U8(at++);
        if (!packet)
            return false;
        // The low seven bits hold the count minus one, so a packet covers 1 to 128 pixels. The
        // high bit marks one pixel that is repeated.
        const std::size_t count = (*packet & 0x7F) + 1u;
        const std::size_t bytes = count * layout.pixelBytes;
        if (*packet & 0x80) {
            if (!file.Copy(at, pixel, layout.pixelBytes))
                return false;
            at += layout.pixelBytes;
            // A run reaching past the image end is cut at size.
            for (std::size_t i = 0; i < count && out.size() < size; ++i)
                out.insert(out.end(), pixel, pixel + layout.pixelBytes);
        } else {
            auto raw = file.Slice(at, bytes);
            if (!raw)
                return false;
            at += bytes;
            // A raw packet must be wholly in the file even when only part of it is still needed.
            // Copying stops at size.
            out.insert(out.end(), raw->Data(), raw->Data() + std::min(bytes, size - out.size()));
        }
    }
    return true;
}

}  // namespace

bool ReadTgaInfo(ByteView file, ImageInfo* info)
{
    Layout layout;
    if (!Parse(file, layout))
        return false;
    *info = layout.info;
    return true;
}

bool ReadTga(ByteView file, DecodedImage* image)
{
    Layout layout;
    std::vector<std::uint8_t> pixels;
    if (!Parse(file, layout) || !FilePixels(file, layout, pixels))
        return false;

    // Every entry is overwritten below; the opaque black only sizes the vector.
    std::vector<std::uint32_t> map(layout.mapLength, 0xFF000000u);
    const UINT entryBytes = (layout.mapEntryBits + 7) / 8;
    for (UINT i = 0; i < layout.mapLength; ++i) {
        std::uint8_t entry[4] = {};
        // The result is not checked: Parse already confirmed that every map byte is in the file.
        // Unused bytes of entry stay zero.
        file.Copy(layout.mapOffset + static_cast<std::size_t>(i) * entryBytes, entry, entryBytes);
        map[i] = ColourOf(entry, layout.mapEntryBits, false);
    }

    const UINT width = layout.info.Width, height = layout.info.Height;
    image->info = layout.info;
    image->blocks.clear();
    image->argb.resize(static_cast<std::size_t>(width) * height);
    const bool alpha = layout.alphaBits != 0;
    for (UINT row = 0; row < height; ++row) {
        // Rows come in file order. The default bottom-up origin puts the first row at the bottom:
        // with a height of 4, row 0 goes to y 3.
        const UINT y = layout.topDown ? row : height - 1 - row;
        for (UINT column = 0; column < width; ++column) {
            const UINT x = layout.rightToLeft ? width - 1 - column : column;
            const std::uint8_t* p
                = pixels.data() + (static_cast<std::size_t>(row) * width + column) * layout.pixelBytes;
            std::uint32_t colour = 0;
            switch (layout.kind) {
            case Kind::Mapped: {
                // Indices outside the map are black.
                const UINT index = p[0];
                // Indices are relative to mapFirst. With mapFirst 16 and mapLength 8, index 20
                // reads map[4] and index 10 gives black.
                colour = index >= layout.mapFirst && index - layout.mapFirst < layout.mapLength
                    ? map[index - layout.mapFirst]
                    : 0xFF000000u;
                break;
            }
            case Kind::Grey: {
                // In the 16-bit grey form the second byte is alpha.
                const std::uint32_t a = layout.pixelBytes == 2 ? p[1] : 0xFFu;
                // The grey value is copied into red, green and blue: 0x40 becomes 0x404040.
                colour = a << 24 | static_cast<std::uint32_t>(p[0]) * 0x010101u;
                break;
            }
            // A 2-byte pixel decodes as 16 bits whether the header says 15 or 16. Other pixels use
            // 24 or 32 bits.
            case Kind::TrueColour: colour = ColourOf(p, layout.pixelBytes == 2 ? 16 : layout.pixelBytes * 8, alpha);
            }
            image->argb[static_cast<std::size_t>(y) * width + x] = colour;
        }
    }
    return true;
}

}  // namespace images
