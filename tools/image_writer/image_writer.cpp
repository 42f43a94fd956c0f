/*
 * Turns A8R8G8B8 pixel arrays, indexed y * width + x from the top row, into BMP, TGA, PPM and
 * headerless DIB byte streams. It also puts a DDS header around texel data the caller supplies and
 * packs single DXT1 and DXT5 blocks. Every encoder appends to a growing Bytes vector, writing
 * 32-bit fields little-endian through Put32, and reorders rows and channels as its format needs.
 */
#include "image_writer.h"

#include <string>

#include "plat/byte_order.h"

namespace tools {
namespace {

void Put32(Bytes& out, std::uint32_t value)
{
    std::uint8_t bytes[4];
    plat::WriteLe32(bytes, value);
    out.insert(out.end(), bytes, bytes + 4);
}

struct Masks {
    std::uint32_t flags, bits, red, green, blue, alpha;
};

// Gives the DDS pixel-format flags (RGB, alpha pixels, alpha only, luminance), the bit count and
// the channel masks. Any format not listed gets the 32-bit A8R8G8B8 layout with an alpha mask.
Masks MasksOf(D3DFORMAT format)
{
    constexpr std::uint32_t Rgb = 0x40, AlphaPixels = 0x1, Alpha = 0x2, Luminance = 0x20000;
    switch (format) {
    case D3DFMT_X8R8G8B8: return {Rgb, 32, 0xFF0000, 0xFF00, 0xFF, 0};
    case D3DFMT_R8G8B8: return {Rgb, 24, 0xFF0000, 0xFF00, 0xFF, 0};
    case D3DFMT_R5G6B5: return {Rgb, 16, 0xF800, 0x7E0, 0x1F, 0};
    case D3DFMT_X1R5G5B5: return {Rgb, 16, 0x7C00, 0x3E0, 0x1F, 0};
    case D3DFMT_A1R5G5B5: return {Rgb | AlphaPixels, 16, 0x7C00, 0x3E0, 0x1F, 0x8000};
    case D3DFMT_A4R4G4B4: return {Rgb | AlphaPixels, 16, 0xF00, 0xF0, 0xF, 0xF000};
    case D3DFMT_A8: return {Alpha, 8, 0, 0, 0, 0xFF};
    case D3DFMT_L8: return {Luminance, 8, 0xFF, 0, 0, 0};
    case D3DFMT_A8L8: return {Luminance | AlphaPixels, 16, 0xFF, 0, 0, 0xFF00};
    default: return {Rgb | AlphaPixels, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u};
    }
}

}  // namespace

Bytes EncodeBmp(UINT width, UINT height, const std::vector<std::uint32_t>& argb, bool alpha)
{
    // With alpha: a 108-byte header whose bit fields name the alpha byte.
    const UINT bits = alpha ? 32 : 24, headerBytes = alpha ? 108 : 40;
    // Pads each row to a multiple of four bytes; e.g. width 5 at 24 bits is 15 bytes, and (15 + 3)
    // / 4 * 4 = 16.
    const std::uint32_t rowBytes = (width * (bits / 8) + 3) / 4 * 4;
    // The 14-byte file header plus the information header, so pixels start at byte 54 without
    // alpha and at byte 122 with it.
    const std::uint32_t pixelOffset = 14 + headerBytes;
    Bytes out {'B', 'M'};
    Put32(out, pixelOffset + rowBytes * height);
    Put32(out, 0);
    Put32(out, pixelOffset);
    Put32(out, headerBytes);
    Put32(out, width);
    Put32(out, height);
    // One little-endian word holds two 16-bit fields: plane count 1 in the low half and the bit
    // count in the high half.
    Put32(out, 1 | (bits << 16));  // planes, bits per pixel
    Put32(out, alpha ? 3 : 0);     // bit fields or uncompressed
    Put32(out, rowBytes * height);
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);  // resolution, colours used and important
    if (alpha) {
        for (std::uint32_t mask : {0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u})
            Put32(out, mask);
        // The four masks end at byte 56 of the header; zeros fill the rest up to 108.
        out.resize(out.size() + 108 - 56, 0);  // colour space and its end points
    }
    for (UINT row = 0; row < height; ++row) {
        const UINT y = height - 1 - row;
        for (UINT x = 0; x < width; ++x) {
            const std::uint32_t c = argb[static_cast<std::size_t>(y) * width + x];
            // Writing the low byte first gives blue, green, red and, at 32 bits, alpha; at 24 bits
            // the alpha byte is left out. Rows go bottom first because the stored height is
            // positive.
            for (UINT i = 0; i < bits / 8; ++i)
                out.push_back(static_cast<std::uint8_t>(c >> (8 * i)));
        }
        out.resize(out.size() + (rowBytes - width * (bits / 8)), 0);
    }
    return out;
}

Bytes EncodeTga(UINT width, UINT height, const std::vector<std::uint32_t>& argb, int channels, bool runLength)
{
    const bool grey = channels == 1;
    const UINT bytes = grey ? 1 : channels == 4 ? 4 : 3;
    // Image type 2 means colour and 3 means grey, plus 8 when run-length encoded; channels 2 falls
    // through to three colour bytes.
    Bytes out {0, 0, static_cast<std::uint8_t>((grey ? 3 : 2) + (runLength ? 8 : 0))};
    out.resize(12, 0);  // colour map, origin
    for (UINT v : {width, height})
        out.insert(out.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
    out.push_back(static_cast<std::uint8_t>(bytes * 8));
    // Bit 0x20 marks a top-left origin, matching the top-first order of argb; 8 alpha bits are
    // declared only when each pixel has four bytes.
    out.push_back(static_cast<std::uint8_t>((bytes == 4 ? 8 : 0) | 0x20));  // alpha bits; top row first
    auto pixel = [&](std::size_t i) {
        const std::uint32_t c = argb[i];
        Bytes p;
        for (UINT b = 0; b < bytes; ++b)
            p.push_back(static_cast<std::uint8_t>(grey ? c >> 16 : c >> (8 * b)));
        return p;
    };
    const std::size_t count = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < count;) {
        if (!runLength) {
            const Bytes p = pixel(i++);
            out.insert(out.end(), p.begin(), p.end());
            continue;
        }
        // Runs of equal pixels as repeat packets, everything else as raw packets of one pixel.
        std::size_t run = 1;
        // A run stops at the end of the image, at 128 pixels (the most one packet header can
        // count), or at the first different colour. Whole ARGB values are compared, even when
        // fewer bytes are written.
        while (i + run < count && run < 128 && argb[i + run] == argb[i])
            ++run;
        // E.g. three equal pixels give 0x82 and then one pixel; a lone pixel gives 0x00, a raw
        // packet of one pixel.
        out.push_back(static_cast<std::uint8_t>(run > 1 ? 0x80 | (run - 1) : 0));
        const Bytes p = pixel(i);
        out.insert(out.end(), p.begin(), p.end());
        i += run;
    }
    return out;
}

Bytes EncodePpm(UINT width, UINT height, const std::vector<std::uint32_t>& argb)
{
    const std::string header = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    Bytes out(header.begin(), header.end());
    for (std::uint32_t c : argb)
        out.insert(out.end(),
            {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
    return out;
}

Bytes EncodeDib(UINT width, UINT height, const std::vector<std::uint32_t>& argb, bool topDown)
{
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    Bytes out;
    Put32(out, 40);
    Put32(out, width);
    // A top-down image stores its height negated in two's complement; e.g. height 3 becomes
    // 0xFFFFFFFD.
    Put32(out, topDown ? static_cast<std::uint32_t>(-static_cast<std::int32_t>(height)) : height);
    Put32(out, 1 | (24u << 16));  // planes, bits per pixel
    Put32(out, 0);                // uncompressed
    Put32(out, rowBytes * height);
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);  // resolution, colours used and important
    for (UINT row = 0; row < height; ++row) {
        const UINT y = topDown ? row : height - 1 - row;
        for (UINT x = 0; x < width; ++x) {
            const std::uint32_t c = argb[static_cast<std::size_t>(y) * width + x];
            out.insert(out.end(),
                {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c >> 16)});
        }
        out.resize(out.size() + (rowBytes - width * 3), 0);
    }
    return out;
}

Bytes EncodeDds(const DdsHeader& header, const Bytes& data)
{
    // These five formats are described by a FourCC code instead of by masks.
    const bool compressed = header.format == D3DFMT_DXT1 || header.format == D3DFMT_DXT2 || header.format == D3DFMT_DXT3
        || header.format == D3DFMT_DXT4 || header.format == D3DFMT_DXT5;
    const Masks masks = MasksOf(header.format);
    Bytes out;
    Put32(out, MakeFourCc('D', 'D', 'S', ' '));
    Put32(out, 124);
    // 0x1007 sets the caps, height, width and pixel-format flags; 0x20000 adds the mip-map count
    // flag. Pitch and depth are left at zero.
    Put32(out, 0x1007 | (header.mipLevels > 1 ? 0x20000u : 0u));  // caps, height, width, pixel format
    Put32(out, header.height);
    Put32(out, header.width);
    Put32(out, 0);  // pitch or linear size
    Put32(out, 0);  // depth
    Put32(out, header.mipLevels);
    for (int i = 0; i < 11; ++i)
        Put32(out, 0);
    Put32(out, 32);
    // 0x4 says the pixel format is given by the FourCC written next, which is the format value
    // itself.
    Put32(out, compressed ? 0x4u : masks.flags);
    Put32(out, compressed ? header.format : 0u);
    Put32(out, compressed ? 0u : masks.bits);
    Put32(out, compressed ? 0u : masks.red);
    Put32(out, compressed ? 0u : masks.green);
    Put32(out, compressed ? 0u : masks.blue);
    Put32(out, compressed ? 0u : masks.alpha);
    // 0x1000 marks a texture; with more than one level, 0x400008 adds the mip-map and complex
    // flags.
    Put32(out, 0x1000 | (header.mipLevels > 1 ? 0x400008u : 0u));  // texture, mip-map, complex
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    // The data is appended unchanged, so its size and the order of its levels are left to the
    // caller.
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes Dxt1Block(std::uint16_t colour0, std::uint16_t colour1, std::uint32_t indices)
{
    Bytes out(8);
    plat::WriteLe16(out.data(), colour0);
    plat::WriteLe16(out.data() + 2, colour1);
    plat::WriteLe32(out.data() + 4, indices);
    return out;
}

Bytes Dxt5Block(std::uint8_t alpha0, std::uint8_t alpha1, std::uint64_t alphaIndices, std::uint16_t colour0,
    std::uint16_t colour1, std::uint32_t indices)
{
    Bytes out {alpha0, alpha1};
    // Only the low 48 bits of alphaIndices are written, as six little-endian bytes, so the block
    // is 16 bytes with the 8-byte colour block after them.
    for (int i = 0; i < 6; ++i)
        out.push_back(static_cast<std::uint8_t>(alphaIndices >> (8 * i)));
    const Bytes colour = Dxt1Block(colour0, colour1, indices);
    out.insert(out.end(), colour.begin(), colour.end());
    return out;
}

}  // namespace tools
