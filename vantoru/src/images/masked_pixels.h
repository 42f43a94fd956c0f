// Pixels whose channels are given by bit masks (uncompressed DDS and DIB files): each channel is
// cut out of the pixel's value and widened to 8 bits by repeating its bits.
#pragma once

#include <cstdint>

namespace images {

struct ChannelMasks {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    std::uint32_t alpha = 0;  // 0: opaque
    bool luminance = false;   // red holds a grey level for all three colours
};

class MaskedPixels {
public:
    explicit MaskedPixels(const ChannelMasks& masks);
    std::uint32_t ToArgb(std::uint32_t value) const;

private:
    struct Channel {
        std::uint32_t mask = 0;
        int shift = 0;
        int bits = 0;
    };
    static Channel Describe(std::uint32_t mask);
    static std::uint32_t Widen(std::uint32_t value, const Channel& channel);

    Channel m_red, m_green, m_blue, m_alpha;
    bool m_luminance;
};

}  // namespace images
