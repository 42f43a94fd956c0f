/*
 * Turns channel masks into pixel colours. The constructor works out each mask's shift and bit
 * count once. ToArgb then cuts each channel out of a pixel value and widens it to 8 bits. A
 * channel with no mask reads as 0, except alpha, which reads as 0xFF. In luminance mode the red
 * channel is copied to all three colours.
 */
#include "images/masked_pixels.h"

#include <bit>

namespace images {

MaskedPixels::MaskedPixels(const ChannelMasks& masks)
    : m_red(Describe(masks.red))
    , m_green(Describe(masks.green))
    , m_blue(Describe(masks.blue))
    , m_alpha(Describe(masks.alpha))
    , m_luminance(masks.luminance)
{
}

// A zero mask leaves every field 0, and ToArgb tests the mask before using it. For example, 0x7E0
// gives shift 5, and 0x7E0 >> 5 = 0x3F gives 6 bits.
MaskedPixels::Channel MaskedPixels::Describe(std::uint32_t mask)
{
    Channel c;
    if (mask == 0)
        return c;
    c.mask = mask;
    c.shift = std::countr_zero(mask);
    c.bits = std::bit_width(mask >> c.shift);
    return c;
}

// Channels of 8 bits or more keep their top 8 bits. Narrower ones repeat their bits downward. For
// example, the 5-bit value 22 (10110) gives top = 176, and 176 | (176 >> 5) = 181 (10110101).
std::uint32_t MaskedPixels::Widen(std::uint32_t value, const Channel& channel)
{
    const std::uint32_t v = (value & channel.mask) >> channel.shift;
    if (channel.bits >= 8)
        return (v >> (channel.bits - 8)) & 0xFF;
    // The channel's bits at the top of the byte, repeated below until it is full.
    const std::uint32_t top = v << (8 - channel.bits);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 8; shift += channel.bits)
        out |= top >> shift;
    return out & 0xFF;
}

std::uint32_t MaskedPixels::ToArgb(std::uint32_t value) const
{
    const std::uint32_t a = m_alpha.mask ? Widen(value, m_alpha) : 0xFF;
    const std::uint32_t r = m_red.mask ? Widen(value, m_red) : 0;
    if (m_luminance)
        return a << 24 | r << 16 | r << 8 | r;
    const std::uint32_t g = m_green.mask ? Widen(value, m_green) : 0;
    const std::uint32_t b = m_blue.mask ? Widen(value, m_blue) : 0;
    return a << 24 | r << 16 | g << 8 | b;
}

}  // namespace images
