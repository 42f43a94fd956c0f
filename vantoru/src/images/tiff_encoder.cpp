// A baseline TIFF: header, one uncompressed strip of 8-bit RGB, the values that do not fit into
// their directory entries, then the image file directory.
#include "images/byte_appender.h"
#include "images/image.h"
#include "images/image_encoders.h"

namespace images {
namespace {

// TIFF field type codes for the directory entries.
constexpr std::uint16_t Short = 3, Long = 4, Rational = 5;

// Writes one 12-byte directory entry: tag, type, count, then the value itself or the offset of its
// data.
void Entry(EncodedFile& out, std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value)
{
    Append16(out, tag);
    Append16(out, type);
    Append32(out, count);
    if (type == Short && count == 1) {
        Append16(out, value);  // a short value sits in the entry's first two bytes
        Append16(out, 0);
    } else {
        // A long value fits here as it is; the multi-value and rational entries pass the offset of
        // their data instead.
        Append32(out, value);
    }
}

}  // namespace

bool EncodeTiffFile(UINT width, UINT height, const std::vector<std::uint32_t>& argb, EncodedFile* out)
{
    out->clear();
    if (width == 0 || height == 0 || !SizeAllowed(width, height)
        || argb.size() != static_cast<std::size_t>(width) * height)
        return false;
    // Three bytes per pixel: red, green, blue.
    const std::uint32_t dataSize = width * height * 3;
    // "II" marks little-endian byte order, and 42 identifies TIFF.
    out->insert(out->end(), {'I', 'I', 42, 0});
    const std::uint32_t dataOffset = 8;
    // The pixel data is padded to an even length so the values after it start on a word boundary.
    // A 3×1 image has 9 bytes, so its bits-per-sample values sit at 18.
    const std::uint32_t bitsOffset = dataOffset + dataSize + (dataSize & 1);
    // Three shorts of bits per sample take 6 bytes; each rational takes 8.
    const std::uint32_t xResolutionOffset = bitsOffset + 6;
    const std::uint32_t yResolutionOffset = xResolutionOffset + 8;
    const std::uint32_t directoryOffset = yResolutionOffset + 8;
    Append32(*out, directoryOffset);
    // Alpha is dropped: only red, green and blue are written.
    for (std::uint32_t c : argb)
        out->insert(out->end(),
            {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
    if (dataSize & 1)
        out->push_back(0);
    for (int channel = 0; channel < 3; ++channel)
        Append16(*out, 8);
    for (int axis = 0; axis < 2; ++axis) {
        // Each resolution is the rational 96/1.
        Append32(*out, 96);
        Append32(*out, 1);
    }
    // Must equal the number of Entry calls below, which are kept in ascending tag order as TIFF
    // requires.
    constexpr std::uint16_t EntryCount = 12;
    Append16(*out, EntryCount);
    Entry(*out, 256, Long, 1, width);
    Entry(*out, 257, Long, 1, height);
    // Three shorts do not fit in four bytes, so the entry holds the offset of the values written
    // above.
    Entry(*out, 258, Short, 3, bitsOffset);
    Entry(*out, 259, Short, 1, 1);  // no compression
    Entry(*out, 262, Short, 1, 2);  // RGB
    Entry(*out, 273, Long, 1, dataOffset);
    Entry(*out, 277, Short, 1, 3);
    // RowsPerStrip is the full height, so the whole image is one strip.
    Entry(*out, 278, Long, 1, height);
    Entry(*out, 279, Long, 1, dataSize);
    Entry(*out, 282, Rational, 1, xResolutionOffset);
    Entry(*out, 283, Rational, 1, yResolutionOffset);
    Entry(*out, 296, Short, 1, 2);  // inches
    Append32(*out, 0);              // no further directory
    return true;
}

}  // namespace images
