/*
 * Decodes DXT1 to DXT5 levels. In each block, the colour half holds two 5-6-5 endpoints and 2-bit
 * indices into a four-entry palette. DXT2 to DXT5 add an alpha half in front: explicit 4-bit
 * values or 3-bit indices between two endpoints. DecodeDxt walks blocks in row order, decodes each
 * to 16 texels, and writes only those inside the image. The size functions serve both this decoder
 * and the DDS reader.
 */
#include "images/dxt_blocks.h"

#include <algorithm>
#include <array>

#include "plat/byte_order.h"

namespace images {
namespace {

std::uint32_t Expand565(std::uint16_t c)
{
    // Channels widen to 8 bits by repeating their top bits: 31 becomes 255, and 16 becomes 128 | 4
    // = 132.
    const std::uint32_t r = (c >> 11) & 0x1F, g = (c >> 5) & 0x3F, b = c & 0x1F;
    return ((r << 3) | (r >> 2)) << 16 | ((g << 2) | (g >> 4)) << 8 | ((b << 3) | (b >> 2));
}

// Mixes two colours channel by channel: (a * wa + b * wb) / (wa + wb).
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t wa, std::uint32_t wb)
{
    std::uint32_t out = 0;
    // Only the three colour bytes are mixed; the caller sets alpha afterwards.
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= ((ca * wa + cb * wb) / (wa + wb)) << shift;
    }
    return out;
}

// The 16 colours (alpha 255) of a colour block; three-colour mode with transparent black only
// where allowed (DXT1) and the first endpoint is not above the second.
void DecodeColours(const std::uint8_t* block, bool allowThreeColour, std::array<std::uint32_t, 16>& out)
{
    const std::uint16_t c0 = plat::ReadLe16(block);
    const std::uint16_t c1 = plat::ReadLe16(block + 2);
    std::array<std::uint32_t, 4> palette {};
    palette[0] = 0xFF000000u | Expand565(c0);
    palette[1] = 0xFF000000u | Expand565(c1);
    // In four-colour mode the extra entries lie at 1/3 and 2/3 between the endpoints. In
    // three-colour mode there is the midpoint plus transparent black (0).
    if (c0 > c1 || !allowThreeColour) {
        palette[2] = 0xFF000000u | Mix(palette[0], palette[1], 2, 1);
        palette[3] = 0xFF000000u | Mix(palette[0], palette[1], 1, 2);
    } else {
        palette[2] = 0xFF000000u | Mix(palette[0], palette[1], 1, 1);
        palette[3] = 0;
    }
    const std::uint32_t bits = plat::ReadLe32(block + 4);
    // Texel i takes bits 2i and 2i+1, so the first texel uses the lowest bits, in row order.
    for (int i = 0; i < 16; ++i)
        out[i] = palette[(bits >> (2 * i)) & 3];
}

void ExplicitAlpha(const std::uint8_t* block, std::array<std::uint32_t, 16>& texels)
{
    for (int i = 0; i < 16; ++i) {
        // Two texels a byte, low nibble first; multiplying by 17 maps 15 to 255.
        const std::uint32_t nibble = (block[i / 2] >> (4 * (i % 2))) & 0xF;
        texels[i] = (texels[i] & 0x00FFFFFFu) | ((nibble * 17) << 24);
    }
}

void InterpolatedAlpha(const std::uint8_t* block, std::array<std::uint32_t, 16>& texels)
{
    const std::uint32_t a0 = block[0], a1 = block[1];
    std::array<std::uint32_t, 8> alphas {a0, a1};
    // With a0 > a1 there are six steps between the endpoints: a0 70, a1 0 gives alphas[2] = 6 * 70
    // / 7 = 60. Otherwise there are four steps plus 0 and 255.
    if (a0 > a1) {
        for (std::uint32_t i = 1; i < 7; ++i)
            alphas[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        for (std::uint32_t i = 1; i < 5; ++i)
            alphas[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        alphas[6] = 0;
        alphas[7] = 255;
    }
    // Six bytes hold 48 bits, a 3-bit index for each of the 16 texels.
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= static_cast<std::uint64_t>(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i)
        texels[i] = (texels[i] & 0x00FFFFFFu) | (alphas[(bits >> (3 * i)) & 7] << 24);
}

}  // namespace

UINT DxtBlockBytes(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_DXT1: return 8;
    case D3DFMT_DXT2:
    case D3DFMT_DXT3:
    case D3DFMT_DXT4:
    case D3DFMT_DXT5: return 16;
    default: return 0;
    }
}

std::uint64_t DxtLevelBytes(D3DFORMAT format, UINT width, UINT height)
{
    // Partial blocks count as whole: 5x2 needs 2 columns by 1 row of blocks.
    const std::uint64_t columns = std::max<std::uint64_t>(1, (static_cast<std::uint64_t>(width) + 3) / 4);
    const std::uint64_t rows = std::max<std::uint64_t>(1, (static_cast<std::uint64_t>(height) + 3) / 4);
    return columns * rows * DxtBlockBytes(format);
}

bool DecodeDxt(D3DFORMAT format, ByteView blocks, UINT width, UINT height, std::vector<std::uint32_t>& argb)
{
    const UINT blockBytes = DxtBlockBytes(format);
    // Checking the size first means no block copy below fails for a short input.
    if (blockBytes == 0 || width == 0 || height == 0 || blocks.Size() < DxtLevelBytes(format, width, height))
        return false;
    argb.assign(static_cast<std::size_t>(width) * height, 0);
    const UINT columns = (width + 3) / 4, rows = (height + 3) / 4;
    std::array<std::uint8_t, 16> block {};
    std::array<std::uint32_t, 16> texels {};
    std::size_t offset = 0;
    for (UINT by = 0; by < rows; ++by) {
        for (UINT bx = 0; bx < columns; ++bx, offset += blockBytes) {
            if (!blocks.Copy(offset, block.data(), blockBytes))
                return false;
            if (format == D3DFMT_DXT1) {
                DecodeColours(block.data(), true, texels);
            } else {
                // In DXT2 to DXT5 the alpha half comes first and the colours always use
                // four-colour mode.
                DecodeColours(block.data() + 8, false, texels);
                if (format == D3DFMT_DXT2 || format == D3DFMT_DXT3)
                    ExplicitAlpha(block.data(), texels);
                else
                    InterpolatedAlpha(block.data(), texels);
            }
            // Edge blocks are clipped: at width 5 the second block column writes only its x 0.
            for (UINT y = 0; y < 4 && by * 4 + y < height; ++y)
                for (UINT x = 0; x < 4 && bx * 4 + x < width; ++x)
                    argb[static_cast<std::size_t>(by * 4 + y) * width + bx * 4 + x] = texels[y * 4 + x];
        }
    }
    return true;
}

}  // namespace images
