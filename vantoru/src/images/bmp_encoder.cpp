/*
 * Encodes 32-bit ARGB pixels as an uncompressed 24-bit BMP in memory. The file is a 14-byte file
 * header, a 40-byte info header, then the rows bottom-up, each in blue, green, red byte order and
 * padded to 4 bytes; alpha is dropped.
 */
#include "images/byte_appender.h"
#include "images/image.h"
#include "images/image_encoders.h"

namespace images {

bool EncodeBmpFile(UINT width, UINT height, const std::vector<std::uint32_t>& argb, EncodedFile* out)
{
    // The output is cleared first, so on failure it is left empty.
    out->clear();
    if (width == 0 || height == 0 || !SizeAllowed(width, height)
        || argb.size() != static_cast<std::size_t>(width) * height)
        return false;
    constexpr std::uint32_t HeadersSize = 14 + 40;
    // Rows are padded to 4 bytes: width 5 gives 15 bytes, rounded up to 16.
    const std::uint32_t rowBytes = (width * 3 + 3) & ~3u;
    const std::uint32_t dataSize = rowBytes * height;
    out->reserve(HeadersSize + dataSize);
    out->insert(out->end(), {'B', 'M'});
    Append32(*out, HeadersSize + dataSize);
    // The reserved fields are zero.
    Append32(*out, 0);
    Append32(*out, HeadersSize);
    Append32(*out, 40);
    Append32(*out, width);
    Append32(*out, height);  // positive: bottom row first
    Append16(*out, 1);
    Append16(*out, 24);
    Append32(*out, 0);  // no compression
    Append32(*out, dataSize);
    Append32(*out, 3780);  // 96 dpi in pixels per metre
    Append32(*out, 3780);
    // Palette colour counts are zero, since a 24-bit image has no palette.
    Append32(*out, 0);
    Append32(*out, 0);
    for (UINT y = height; y-- > 0;) {
        const std::uint32_t* row = argb.data() + static_cast<std::size_t>(y) * width;
        for (UINT x = 0; x < width; ++x)
            out->insert(out->end(),
                {static_cast<std::uint8_t>(row[x]), static_cast<std::uint8_t>(row[x] >> 8),
                    static_cast<std::uint8_t>(row[x] >> 16)});
        // Appends the row's padding as zero bytes (one byte for width 5).
        out->resize(out->size() + (rowBytes - width * 3), 0);
    }
    return true;
}

}  // namespace images
