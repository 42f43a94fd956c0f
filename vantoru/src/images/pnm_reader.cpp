/*
 * Reads binary PGM (P5, one channel) and PPM (P6, three channels). The header holds width, height
 * and maximum value as decimal numbers, with white space and comments between them, and ends in
 * one white-space byte. The samples follow, one byte each, or two bytes most significant first
 * when the maximum is above 255. Parse is shared by the info and decode paths, and checks that all
 * the sample bytes are present before anything is decoded. Each sample is scaled to 8 bits with
 * rounding.
 */
#include "images/pnm_reader.h"

namespace images {
namespace {

// Header results. dataOffset is where the first sample byte is, and sampleBytes is 1 or 2.
struct Layout {
    ImageInfo info;
    int channels = 0;
    std::uint32_t maxValue = 0;
    std::size_t sampleBytes = 0;
    std::size_t dataOffset = 0;
};

bool IsSpace(std::uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The next decimal number after white space and comments; false when there is none or it
// exceeds the limit.
bool ReadNumber(ByteView file, std::size_t& at, std::uint32_t limit, std::uint32_t* value)
{
    for (;;) {
        auto c = file.U8(at);
        if (!c)
            return false;
        // A comment runs to the end of its line. The \n or \r that ends it is then skipped as
        // white space.
        if (*c == '#') {
            while (file.U8(at) && *file.U8(at) != '\n' && *file.U8(at) != '\r')
                ++at;
        } else if (IsSpace(*c)) {
            ++at;
        } else {
            break;
        }
    }
    std::uint64_t number = 0;
    std::size_t digits = 0;
    // The limit is checked after every digit, so the 64-bit total cannot overflow. With a limit of
    // 65535, "65536" fails at its last digit.
    for (auto c = file.U8(at); c && *c >= '0' && *c <= '9'; c = file.U8(++at), ++digits) {
        number = number * 10 + (*c - '0');
        if (number > limit)
            return false;
    }
    *value = static_cast<std::uint32_t>(number);
    // False when no digit follows, for example at an 'x'.
    return digits > 0;
}

bool Parse(ByteView file, Layout& layout)
{
    if (!LooksLikePnm(file))
        return false;
    // LooksLikePnm has checked that byte 1 exists and is '5' or '6'.
    layout.channels = *file.U8(1) == '6' ? 3 : 1;
    std::size_t at = 2;
    std::uint32_t width = 0, height = 0;
    if (!ReadNumber(file, at, MaxImageSide, &width) || !ReadNumber(file, at, MaxImageSide, &height)
        || !ReadNumber(file, at, 65535, &layout.maxValue))
        return false;
    // Exactly one white-space character ends the header.
    auto end = file.U8(at);
    // A maximum of 0 is refused because it is the divisor when samples are scaled.
    if (!end || !IsSpace(*end) || layout.maxValue == 0 || !FileSizeAllowed(width, height))
        return false;
    // The samples start right after the single ending byte, so a first sample that looks like
    // white space is not skipped.
    layout.dataOffset = at + 1;
    layout.sampleBytes = layout.maxValue > 255 ? 2 : 1;
    layout.info.Width = width;
    layout.info.Height = height;
    layout.info.Format = layout.channels == 3 ? D3DFMT_X8R8G8B8 : D3DFMT_L8;
    // All the samples must be present. For example, a 4x2 P6 file with a maximum of 65535 needs
    // 4*2*3*2 = 48 bytes from dataOffset.
    return file.Contains(layout.dataOffset,
        static_cast<std::size_t>(width) * height * static_cast<std::size_t>(layout.channels) * layout.sampleBytes);
}

}  // namespace

bool LooksLikePnm(ByteView file)
{
    auto p = file.U8(0), kind = file.U8(1), space = file.U8(2);
    // A third byte of '#' allows a comment straight after the magic number.
    return p && kind && space && *p == 'P' && (*kind == '5' || *kind == '6') && (IsSpace(*space) || *space == '#');
}

bool ReadPnmInfo(ByteView file, ImageInfo* info)
{
    Layout layout;
    if (!Parse(file, layout))
        return false;
    *info = layout.info;
    return true;
}

bool ReadPnm(ByteView file, DecodedImage* image)
{
    Layout layout;
    if (!Parse(file, layout))
        return false;
    const std::size_t count = static_cast<std::size_t>(layout.info.Width) * layout.info.Height;
    const std::size_t rowBytes = static_cast<std::size_t>(layout.info.Width) * layout.channels * layout.sampleBytes;
    image->info = layout.info;
    image->blocks.clear();
    image->argb.resize(count);
    std::vector<std::uint8_t> row(rowBytes);
    for (UINT y = 0; y < layout.info.Height; ++y) {
        if (!file.Copy(layout.dataOffset + rowBytes * y, row.data(), rowBytes))
            return false;
        for (UINT x = 0; x < layout.info.Width; ++x) {
            std::uint32_t channel[3] = {};
            for (int c = 0; c < layout.channels; ++c) {
                const std::size_t at = (static_cast<std::size_t>(x) * layout.channels + c) * layout.sampleBytes;
                // Two-byte samples are read most significant byte first.
                std::uint32_t sample = layout.sampleBytes == 2 ? (row[at] << 8 | row[at + 1]) : row[at];
                // Samples above the declared maximum are clamped to it.
                if (sample > layout.maxValue)
                    sample = layout.maxValue;
                // Rounded scaling. For example, a maximum of 1023 and a sample of 512 give (130560
                // + 511) / 1023 = 128.
                channel[c] = (sample * 255 + layout.maxValue / 2) / layout.maxValue;
            }
            // Grey is copied into all three colours.
            if (layout.channels == 1)
                channel[1] = channel[2] = channel[0];
            image->argb[static_cast<std::size_t>(y) * layout.info.Width + x]
                = 0xFF000000u | channel[0] << 16 | channel[1] << 8 | channel[2];
        }
    }
    return true;
}

}  // namespace images
