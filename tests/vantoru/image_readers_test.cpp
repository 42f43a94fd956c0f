// The image readers: every file kind with its size, own format and colours; DXT blocks; broken
// and hostile files; writing decoded images into the device formats.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "image_claims.h"
#include "image_writer.h"
#include "images/dxt_blocks.h"
#include "images/image_reader.h"
#include "images/pixel_writer.h"
#include "plat/byte_order.h"
#include "vantoru/texture.h"

namespace {

using tools::Bytes;
using vantoru_test::PngClaiming;

// A small picture with a different colour (and alpha) in every pixel.
std::vector<std::uint32_t> Pattern(UINT width, UINT height, bool alpha)
{
    // Every channel is masked to one byte, so large x and y wrap: x = 8 gives red (0x20 + 0x280) &
    // 0xFF = 0xA0. Pixel (1, 0) with alpha is 0x70703010.
    std::vector<std::uint32_t> out;
    for (UINT y = 0; y < height; ++y)
        for (UINT x = 0; x < width; ++x)
            out.push_back((alpha ? ((0x40 + 0x30 * x + 0x08 * y) & 0xFF) << 24 : 0xFF000000u)
                | ((0x20 + 0x50 * x) & 0xFF) << 16 | ((0x30 + 0x60 * y) & 0xFF) << 8 | ((0x10 * (x + y)) & 0xFF));
    return out;
}

// Uses the red byte as the grey level in all three channels and keeps alpha only when asked, so
// 0x70703010 becomes 0x70707070 with alpha and 0xFF707070 without.
std::vector<std::uint32_t> Grey(const std::vector<std::uint32_t>& colours, bool alpha)
{
    std::vector<std::uint32_t> out;
    for (std::uint32_t c : colours) {
        const std::uint32_t level = (c >> 16) & 0xFF;
        out.push_back((alpha ? c & 0xFF000000u : 0xFF000000u) | level << 16 | level << 8 | level);
    }
    return out;
}

// Little-endian, low byte first: 0xFC00 becomes 00 FC.
Bytes Le16s(std::initializer_list<std::uint16_t> values)
{
    Bytes out;
    for (std::uint16_t v : values)
        out.insert(out.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
    return out;
}

// The bytes of a literal, zeros included.
template <std::size_t N> Bytes Text(const char (&text)[N]) { return Bytes(text, text + N - 1); }

// A heap block of exactly the file's size, so a read past its end is caught by the sanitizers.
struct ExactCopy {
    // An empty file still gets a one-byte block so the pointer is valid, while size stays 0 and
    // nothing may be read.
    explicit ExactCopy(const Bytes& bytes)
        : size(bytes.size())
        , data(new std::uint8_t[bytes.empty() ? 1 : bytes.size()])
    {
        if (!bytes.empty())
            std::memcpy(data.get(), bytes.data(), bytes.size());
    }
    std::size_t size;
    std::unique_ptr<std::uint8_t[]> data;
};

::testing::AssertionResult ColoursNear(
    const images::Colours& actual, const std::vector<std::uint32_t>& expected, int tolerance)
{
    // A different count fails before any colour is compared.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " colours, expected " << expected.size();
    // Alpha is compared too; every channel of every colour must be within tolerance.
    for (std::size_t i = 0; i < actual.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8) {
            const int a = static_cast<int>((actual[i] >> shift) & 0xFF),
                      e = static_cast<int>((expected[i] >> shift) & 0xFF);
            if (std::abs(a - e) > tolerance)
                return ::testing::AssertionFailure()
                    << "colour " << i << ": " << std::hex << actual[i] << ", expected " << expected[i];
        }
    return ::testing::AssertionSuccess();
}

// Each value keeps only its low byte.
Bytes Bytes8(std::initializer_list<int> values)
{
    Bytes out;
    for (int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

// Concatenates the parts in order.
Bytes Joined(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A 2x2 colour-mapped TGA, bottom row first, of two 24-bit map entries (red, green); its last
// index lies past the map.
Bytes MappedTga()
{
    // Read top row first, the indices 1 and 7 give green and opaque black, then 0 and 1 give red
    // and green; the index past the map comes out black.
    return Joined({Bytes8({0, 1, 1, 0, 0, 2, 0, 24, 0, 0, 0, 0, 2, 0, 2, 0, 8, 0}), Bytes8({0, 0, 255, 0, 255, 0}),
        Bytes8({0, 1, 1, 7})});
}

// A 2x1 TGA of 16-bit pixels with one alpha bit, top row first, right to left.
Bytes SixteenBitTga()
{
    // The second stored pixel, 0x001F, comes out first: blue with its alpha bit clear gives
    // 0x000000FF, and 0xFC00, red with the bit set, gives 0xFFFF0000.
    return Joined({Bytes8({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 16, 0x31}), Le16s({0xFC00, 0x001F})});
}

TEST(ImageReaders, EachKindOfFileGivesItsSizeOwnFormatAndColours)
{
    const auto colour = Pattern(3, 2, false), withAlpha = Pattern(3, 2, true);
    const auto large = Pattern(9, 7, true), largeOpaque = Pattern(9, 7, false);
    // An 8 x 8 picture of one half-transparent red with a stretch of ten texels, 20 to 29, that
    // differ from each other in the low byte.
    std::vector<std::uint32_t> runs(8 * 8, 0x80FF0000u);
    for (std::size_t i = 20; i < 30; ++i)
        runs[i] = 0xFF00FF00u + static_cast<std::uint32_t>(i % 3);
    // Flat 8x8 areas survive JPEG's compression nearly unchanged.
    std::vector<std::uint32_t> blocks(16 * 8);
    // The left eight columns take one colour and the right eight another, so each 8 x 8 block is
    // flat.
    for (UINT i = 0; i < blocks.size(); ++i)
        blocks[i] = (i % 16) < 8 ? 0xFFC04020u : 0xFF2080E0u;
    struct Case {
        const char* name;
        Bytes file;
        UINT width, height;
        D3DFORMAT format;
        std::vector<std::uint32_t> colours;
        int tolerance;
    };
    // Worked values: PGM samples scale by 255 / 15, so 15 gives 0xFF and 5 gives 0x55; 16-bit PPM
    // samples keep their high byte (0xFFFF, 0x8000, 0 give FF, 80, 00); DDS A8R8G8B8 bytes 11 22
    // 33 44 read as 0x44332211; X8R8G8B8 forces alpha to FF; A4R4G4B4 0x8421 repeats each nibble
    // into 0x88442211; A8L8 bytes 40 80 give alpha 0x80 and grey 0x40. JPEG alone gets a
    // tolerance, of 6.
    const Case cases[] = {
        {"png rgba", tools::EncodePng(3, 2, withAlpha, 4), 3, 2, D3DFMT_A8R8G8B8, withAlpha, 0},
        {"png rgb", tools::EncodePng(3, 2, colour, 3), 3, 2, D3DFMT_X8R8G8B8, colour, 0},
        {"png grey", tools::EncodePng(3, 2, colour, 1), 3, 2, D3DFMT_L8, Grey(colour, false), 0},
        {"png grey alpha", tools::EncodePng(3, 2, withAlpha, 2), 3, 2, D3DFMT_A8L8, Grey(withAlpha, true), 0},
        {"png interlaced", tools::EncodePng(9, 7, large, 4, true), 9, 7, D3DFMT_A8R8G8B8, large, 0},
        {"png paletted", tools::EncodePalettedPng(9, 7, largeOpaque), 9, 7, D3DFMT_X8R8G8B8, largeOpaque, 0},
        {"png paletted with alphas, interlaced", tools::EncodePalettedPng(9, 7, large, true), 9, 7, D3DFMT_A8R8G8B8,
            large, 0},
        {"bmp", tools::EncodeBmp(3, 2, colour), 3, 2, D3DFMT_X8R8G8B8, colour, 0},
        {"bmp with alpha", tools::EncodeBmp(3, 2, withAlpha, true), 3, 2, D3DFMT_A8R8G8B8, withAlpha, 0},
        {"tga", tools::EncodeTga(3, 2, withAlpha), 3, 2, D3DFMT_A8R8G8B8, withAlpha, 0},
        {"tga rgb", tools::EncodeTga(3, 2, colour, 3), 3, 2, D3DFMT_X8R8G8B8, colour, 0},
        {"tga grey", tools::EncodeTga(3, 2, colour, 1), 3, 2, D3DFMT_L8, Grey(colour, false), 0},
        {"tga run-length", tools::EncodeTga(8, 8, runs, 4, true), 8, 8, D3DFMT_A8R8G8B8, runs, 0},
        {"tga colour-mapped, bottom row first", MappedTga(), 2, 2, D3DFMT_X8R8G8B8,
            {0xFF00FF00u, 0xFF000000u, 0xFFFF0000u, 0xFF00FF00u}, 0},
        {"tga 16 bits, right to left", SixteenBitTga(), 2, 1, D3DFMT_A1R5G5B5, {0x000000FFu, 0xFFFF0000u}, 0},
        {"jpeg", tools::EncodeJpeg(16, 8, blocks), 16, 8, D3DFMT_X8R8G8B8, blocks, 6},
        {"jpeg progressive", tools::EncodeJpeg(16, 8, blocks, 100, true), 16, 8, D3DFMT_X8R8G8B8, blocks, 6},
        {"ppm", tools::EncodePpm(3, 2, colour), 3, 2, D3DFMT_X8R8G8B8, colour, 0},
        {"pgm with a comment, samples up to 15", Text("P5 # grey\n2 1\n15\n\x0f\x05"), 2, 1, D3DFMT_L8,
            {0xFFFFFFFFu, 0xFF555555u}, 0},
        {"ppm with 16-bit samples", Text("P6\n1 1\n65535\n\xff\xff\x80\x00\x00\x00"), 1, 1, D3DFMT_X8R8G8B8,
            {0xFFFF8000u}, 0},
        {"dib", tools::EncodeDib(3, 2, colour), 3, 2, D3DFMT_X8R8G8B8, colour, 0},
        {"dib top-down", tools::EncodeDib(3, 2, colour, true), 3, 2, D3DFMT_X8R8G8B8, colour, 0},
        {"dds a8r8g8b8", tools::EncodeDds({2, 1, D3DFMT_A8R8G8B8}, {0x11, 0x22, 0x33, 0x44, 1, 2, 3, 0}), 2, 1,
            D3DFMT_A8R8G8B8, {0x44332211u, 0x00030201u}, 0},
        {"dds x8r8g8b8", tools::EncodeDds({1, 1, D3DFMT_X8R8G8B8}, {0x11, 0x22, 0x33, 0x00}), 1, 1, D3DFMT_X8R8G8B8,
            {0xFF332211u}, 0},
        {"dds r8g8b8", tools::EncodeDds({1, 1, D3DFMT_R8G8B8}, {0x11, 0x22, 0x33}), 1, 1, D3DFMT_R8G8B8, {0xFF332211u},
            0},
        {"dds r5g6b5", tools::EncodeDds({2, 1, D3DFMT_R5G6B5}, Le16s({0xF800, 0x07E0})), 2, 1, D3DFMT_R5G6B5,
            {0xFFFF0000u, 0xFF00FF00u}, 0},
        {"dds a1r5g5b5", tools::EncodeDds({2, 1, D3DFMT_A1R5G5B5}, Le16s({0xFC00, 0x001F})), 2, 1, D3DFMT_A1R5G5B5,
            {0xFFFF0000u, 0x000000FFu}, 0},
        {"dds a4r4g4b4", tools::EncodeDds({2, 1, D3DFMT_A4R4G4B4}, Le16s({0xF0F0, 0x8421})), 2, 1, D3DFMT_A4R4G4B4,
            {0xFF00FF00u, 0x88442211u}, 0},
        {"dds l8", tools::EncodeDds({1, 1, D3DFMT_L8}, {0x80}), 1, 1, D3DFMT_L8, {0xFF808080u}, 0},
        {"dds a8", tools::EncodeDds({1, 1, D3DFMT_A8}, {0x80}), 1, 1, D3DFMT_A8, {0x80000000u}, 0},
        {"dds a8l8", tools::EncodeDds({1, 1, D3DFMT_A8L8}, {0x40, 0x80}), 1, 1, D3DFMT_A8L8, {0x80404040u}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An exact-size heap copy, so any read past the file's end is a heap overrun the
        // sanitizers report.
        const ExactCopy file(c.file);
        images::ImageInfo info;
        // The header must give size and format on its own; the full decode follows on the same
        // bytes.
        ASSERT_TRUE(images::ReadImageInfo(file.data.get(), file.size, &info));
        EXPECT_EQ(info.Width, c.width);
        EXPECT_EQ(info.Height, c.height);
        EXPECT_EQ(info.Format, c.format);
        images::DecodedImage image;
        ASSERT_TRUE(images::DecodeImage(file.data.get(), file.size, &image));
        // None of these kinds keeps blocks; each decodes into colours.
        EXPECT_FALSE(image.Compressed());
        EXPECT_TRUE(ColoursNear(image.argb, c.colours, c.tolerance));
    }
}

TEST(ImageReaders, DdsWithBlocksKeepsThemAndItsFormat)
{
    Bytes data = tools::Dxt5Block(255, 0, 0, 0xF800, 0x001F, 0);
    const Bytes mip = tools::Dxt5Block(0, 0, 0, 0, 0, 0);
    // Each smaller level still fills a whole 16-byte block.
    data.insert(data.end(), mip.begin(), mip.end());  // 2x2
    data.insert(data.end(), mip.begin(), mip.end());  // 1x1
    const ExactCopy file(tools::EncodeDds({4, 4, D3DFMT_DXT5, 3}, data));
    images::DecodedImage image;
    ASSERT_TRUE(images::DecodeImage(file.data.get(), file.size, &image));
    EXPECT_EQ(image.info.Format, D3DFMT_DXT5);
    EXPECT_EQ(image.info.MipLevels, 3u);
    // Only the first level's block is kept, though the level count still reports 3.
    EXPECT_EQ(image.blocks, tools::Dxt5Block(255, 0, 0, 0xF800, 0x001F, 0));
}

std::vector<std::uint32_t> Decode(D3DFORMAT format, const Bytes& blocks, UINT width, UINT height)
{
    std::vector<std::uint32_t> argb;
    // A failed decode only records a failure and returns whatever argb holds.
    EXPECT_TRUE(images::DecodeDxt(format, images::ByteView(blocks.data(), blocks.size()), width, height, argb));
    return argb;
}

TEST(DxtBlocks, DecodeToTheirColoursAndAlphas)
{
    using Colours = std::vector<std::uint32_t>;
    // Takes the four texels of row y, so the decoded width must be 4.
    auto row = [](const Colours& texels, int y) { return Colours(texels.begin() + 4 * y, texels.begin() + 4 * y + 4); };
    // 0xE4 is 11 10 01 00 in binary; read two bits at a time from the low end it gives 0, 1, 2, 3.
    const std::uint32_t ramp = 0xE4E4E4E4u;  // indices 0, 1, 2, 3 along every row
    // DXT1, first endpoint above the second: four opaque colours.
    EXPECT_EQ(row(Decode(D3DFMT_DXT1, tools::Dxt1Block(0xF800, 0x001F, ramp), 4, 4), 0),
        (Colours {0xFFFF0000u, 0xFF0000FFu, 0xFFAA0055u, 0xFF5500AAu}));
    // Not above: three colours and transparent black.
    EXPECT_EQ(row(Decode(D3DFMT_DXT1, tools::Dxt1Block(0x001F, 0xF800, ramp), 4, 4), 3),
        (Colours {0xFF0000FFu, 0xFFFF0000u, 0xFF7F007Fu, 0x00000000u}));

    // DXT5: the colours always have four entries; the alphas eight (first above second) ...
    const std::uint64_t alphaIndices = 2ull | 6ull << 3 | 7ull << 6 | 1ull << 9;
    // With 255 above 0 the alphas are 255, 0 and six steps between; indices 2, 6, 7 and 1 give 255
    // * 6 / 7 = 218 (0xDA), 255 * 2 / 7 = 72 (0x48), 255 / 7 = 36 (0x24) and 0. The colours use
    // four entries even though 0x001F is below 0xF800.
    EXPECT_EQ(row(Decode(D3DFMT_DXT5, tools::Dxt5Block(255, 0, alphaIndices, 0x001F, 0xF800, ramp), 4, 4), 0),
        (Colours {0xDA0000FFu, 0x48FF0000u, 0x245500AAu, 0x00AA0055u}));
    // ... or six with 0 and 255.
    const std::uint64_t sixIndices = 2ull | 6ull << 3 | 7ull << 6 | 5ull << 9;
    // With 0 not above 255 the alphas are four steps between the endpoints plus 0 (index 6) and
    // 255 (index 7); index 2 gives 255 / 5 = 51 (0x33) and index 5 gives 255 * 4 / 5 = 204 (0xCC).
    EXPECT_EQ(row(Decode(D3DFMT_DXT5, tools::Dxt5Block(0, 255, sixIndices, 0xF800, 0xF800, 0), 4, 4), 0),
        (Colours {0x33FF0000u, 0x00FF0000u, 0xFFFF0000u, 0xCCFF0000u}));
    // DXT3: four bits of alpha per texel, the low nibble first.
    Bytes dxt3 {0x8F, 0, 0, 0, 0, 0, 0, 0};
    const Bytes colour = tools::Dxt1Block(0x001F, 0xF800, ramp);
    dxt3.insert(dxt3.end(), colour.begin(), colour.end());
    // The third texel is the two-thirds mix 0x5500AA, not transparent black, so DXT3 colour blocks
    // use four colours whatever their endpoint order.
    EXPECT_EQ(row(Decode(D3DFMT_DXT3, dxt3, 4, 4), 0), (Colours {0xFF0000FFu, 0x88FF0000u, 0x005500AAu, 0x00AA0055u}));
}

TEST(DxtBlocks, PartialBlocksAtTheEdgesAndTooFewBlocks)
{
    Bytes blocks = tools::Dxt1Block(0xF800, 0, 0);  // red
    const Bytes blue = tools::Dxt1Block(0x001F, 0, 0);
    blocks.insert(blocks.end(), blue.begin(), blue.end());
    std::vector<std::uint32_t> argb;
    // A 5-pixel width needs two blocks side by side; the output is trimmed to 5 x 2 texels.
    ASSERT_TRUE(images::DecodeDxt(D3DFMT_DXT1, images::ByteView(blocks.data(), blocks.size()), 5, 2, argb));
    ASSERT_EQ(argb.size(), 10u);
    // Row 1, column 3 still lies in the first, red block; column 4 starts the second, blue one.
    EXPECT_EQ(argb[5 + 3], 0xFFFF0000u);
    EXPECT_EQ(argb[5 + 4], 0xFF0000FFu);
    // Even one texel takes a whole 16-byte DXT5 block.
    EXPECT_EQ(images::DxtLevelBytes(D3DFMT_DXT5, 1, 1), 16u);
    // Nine columns need 3 blocks and five rows 2, at 8 bytes a block: 48 bytes.
    EXPECT_EQ(images::DxtLevelBytes(D3DFMT_DXT1, 9, 5), 3u * 2u * 8u);
    // A width of 9 needs three blocks in the row but only two are given, so decoding fails.
    EXPECT_FALSE(images::DecodeDxt(D3DFMT_DXT1, images::ByteView(blocks.data(), blocks.size()), 9, 2, argb));
}

// A DDS header whose fields a case then spoils.
Bytes Dds(UINT width, UINT height, D3DFORMAT format, std::size_t dataBytes, UINT mipLevels = 1)
{
    // The pixel bytes are all 0x5A; the cases patch the header afterwards.
    return tools::EncodeDds({width, height, format, mipLevels}, Bytes(dataBytes, 0x5A));
}

// Works on a copy and writes the value little-endian at the offset.
Bytes Patched(Bytes bytes, std::size_t offset, std::uint32_t value)
{
    plat::WriteLe32(bytes.data() + offset, value);
    return bytes;
}

// A JPEG whose first Huffman table claims 16 x 20 codes.
Bytes OverfullHuffmanTable(Bytes jpeg)
{
    // The marker is followed by two length bytes and one class byte, then the sixteen code counts
    // at at + 5 to at + 20, so at + 21 < size keeps them inside the file; 16 counts of 20 make 320
    // codes.
    for (std::size_t at = 0; at + 21 < jpeg.size(); ++at)
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC4) {
            for (std::size_t i = 0; i < 16; ++i)
                jpeg[at + 5 + i] = 20;
            break;
        }
    return jpeg;
}

// A JPEG whose frame header claims the size.
Bytes JpegClaiming(std::uint16_t width, std::uint16_t height)
{
    Bytes jpeg = tools::EncodeJpeg(8, 8, Pattern(8, 8, false));
    // Starts past the start-of-image marker and takes the first baseline or progressive frame
    // header, whose big-endian height sits at at + 5 and width at at + 7.
    for (std::size_t at = 2; at + 9 < jpeg.size(); ++at)
        if (jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2)) {
            jpeg[at + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[at + 6] = static_cast<std::uint8_t>(height);
            jpeg[at + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[at + 8] = static_cast<std::uint8_t>(width);
            break;
        }
    return jpeg;
}

// A progressive JPEG whose first scan (its header and data) is repeated.
Bytes JpegWithScanRepeated(int copies)
{
    Bytes jpeg = tools::EncodeJpeg(16, 16, Pattern(16, 16, false), 90, true);
    std::size_t at = 2;
    // Walks segment by segment from the start-of-image marker until the start-of-scan marker FF
    // DA.
    while (at + 4 < jpeg.size() && !(jpeg[at] == 0xFF && jpeg[at + 1] == 0xDA))
        at += 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);  // a segment: marker, length, contents
    // Skips past the scan header to the start of its entropy-coded data.
    std::size_t end = at + 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);
    // The entropy-coded data ends at the next marker other than a stuffed zero or a restart.
    while (end + 1 < jpeg.size() && !(jpeg[end] == 0xFF && jpeg[end + 1] != 0 && (jpeg[end + 1] & 0xF8) != 0xD0))
        ++end;
    const Bytes scan(jpeg.begin() + static_cast<std::ptrdiff_t>(at), jpeg.begin() + static_cast<std::ptrdiff_t>(end));
    // Every copy is inserted at the same place, right after the first scan, so the copies sit back
    // to back.
    for (int i = 0; i < copies; ++i)
        jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(end), scan.begin(), scan.end());
    return jpeg;
}

TEST(ImageReaders, ProgressiveJpegWithEndlessScansIsRefused)
{
    for (int copies : {10, 600}) {
        SCOPED_TRACE(copies);
        const ExactCopy file(JpegWithScanRepeated(copies));
        images::DecodedImage image;
        // Ten copies must decode, six hundred must be refused; only these two counts are tried.
        EXPECT_EQ(images::DecodeImage(file.data.get(), file.size, &image), copies < 100);
    }
}

TEST(ImageReaders, BrokenAndHostileFilesAreRefused)
{
    // The PNG signature and header chunk take 33 bytes, so the cut at 45 below keeps the size and
    // loses the pixel data.
    const Bytes png = tools::EncodePng(4, 4, Pattern(4, 4, true));
    // In the DIB header the width is at offset 4, height 8, planes and bit count 12, compression
    // 16 and colours used 32.
    const Bytes dib = tools::EncodeDib(4, 4, Pattern(4, 4, false));
    // Offsets count the four-byte signature: header size at 4, height 12, width 16, depth 24,
    // pixel format size 76, its flags 80, four-character code 84, bit count 88, masks 92 to 104,
    // second caps 112. Four 4 x 4 texels of four bytes take 64 bytes.
    const Bytes dds = Dds(4, 4, D3DFMT_A8R8G8B8, 64);
    const Bytes bmp = tools::EncodeBmp(4, 4, Pattern(4, 4, false));
    const Bytes tga = tools::EncodeTga(4, 4, Pattern(4, 4, true));
    const Bytes rleTga = tools::EncodeTga(4, 4, Pattern(4, 4, true), 4, true);
    // Type 4 is not an image type the reader knows.
    Bytes tgaType4 = tga, tgaMapPastTheEnd = MappedTga();
    tgaType4[2] = 4;
    // Raises the colour map's entry count from 2 to 200, far past the bytes the file holds.
    tgaMapPastTheEnd[5] = 200;
    Bytes randomBytes(200);
    // A fixed seed gives the same bytes on every run with one C library.
    std::srand(7);
    for (auto& b : randomBytes)
        b = static_cast<std::uint8_t>(std::rand());
    struct Case {
        const char* name;
        Bytes file;
    };
    // Worked sizes: three A8R8G8B8 levels of 4 x 4 need 64 + 16 + 4 = 84 bytes, 80 are given; a 4
    // x 4 has only three level sizes, 4, 2 and 1; 8 x 8 DXT1 needs 4 blocks of 8 but gets 24
    // bytes; 0x80000000 is the most negative height; PNG width patched little-endian as 0x05000000
    // lands as 5 with the checksum unchanged; PPM samples up to 1255 take two bytes each, far more
    // than three.
    const Case cases[] = {
        {"empty", {}},
        {"three bytes", {'D', 'D', 'S'}},
        {"random bytes", randomBytes},
        {"dds header cut", Bytes(dds.begin(), dds.begin() + 100)},
        {"dds pixels cut", Bytes(dds.begin(), dds.end() - 1)},
        {"dds width 0", Patched(dds, 16, 0)},
        {"dds height 0", Patched(dds, 12, 0)},
        {"dds too wide", Patched(Dds(40000, 1, D3DFMT_L8, 40000), 16, 40000)},
        {"dds too many pixels", Dds(16384, 16384, D3DFMT_DXT1, 64)},
        {"dds header size", Patched(dds, 4, 100)},
        {"dds pixel format size", Patched(dds, 76, 0)},
        {"dds mip chain past the end", Dds(4, 4, D3DFMT_A8R8G8B8, 64 + 16, 3)},
        {"dds more mips than sizes", Dds(4, 4, D3DFMT_A8R8G8B8, 64 + 16 + 4 + 4, 4)},
        {"dds blocks past the end", Dds(8, 8, D3DFMT_DXT1, 3 * 8)},
        {"dds dxt5 blocks past the end", Dds(4, 4, D3DFMT_DXT5, 15)},
        {"dds palette", Patched(dds, 80, 0x20)},
        {"dds volume", Patched(Patched(dds, 112, 0x200000), 24, 2)},
        {"dds other four-character code", Patched(Patched(dds, 80, 0x4), 84, MakeFourCc('A', 'T', 'I', '2'))},
        {"dds 12 bits per pixel", Patched(dds, 88, 12)},
        {"dds mask beyond its bits", Patched(Patched(Dds(4, 4, D3DFMT_R5G6B5, 32), 92, 0xFF0000), 88, 16)},
        {"dds no channels", Patched(Patched(Patched(Patched(dds, 92, 0), 96, 0), 100, 0), 104, 0)},
        {"dib height 0", Patched(dib, 8, 0)},
        {"dib negative width", Patched(dib, 4, static_cast<std::uint32_t>(-4))},
        {"dib smallest height", Patched(dib, 8, 0x80000000u)},
        {"dib too wide", Patched(dib, 4, 40000)},
        {"dib rows cut", Bytes(dib.begin(), dib.end() - 1)},
        {"dib run-length", Patched(dib, 16, 1)},
        {"dib 24-bit bit fields", Patched(dib, 16, 3)},
        {"dib 7 bits", Patched(dib, 12, 1 | 7u << 16)},
        {"dib palette larger than its bits", Patched(Patched(dib, 12, 1 | 8u << 16), 32, 300)},
        {"dib palette past the end", Patched(Patched(Bytes(dib.begin(), dib.begin() + 60), 12, 1 | 8u << 16), 32, 0)},
        {"png too wide", PngClaiming(40000, 1)},
        {"png too many pixels", PngClaiming(16384, 16384)},
        // Larger than any picture the game draws: refused before it is decoded.
        {"png 8192 x 8192", PngClaiming(8192, 8192)},
        {"png one pixel wider than the largest side", PngClaiming(kLargestImageFileSide + 1, 1)},
        {"jpeg one pixel higher than the largest side", JpegClaiming(8, kLargestImageFileSide + 1)},
        {"png checksum wrong", Patched(png, 16, 0x05000000u)},
        {"png 0 wide", PngClaiming(0, 4)},
        {"jpeg too many pixels", JpegClaiming(16384, 16384)},
        {"jpeg 0 high", JpegClaiming(8, 0)},
        {"jpeg of its signature only", Bytes8({0xFF, 0xD8, 0xFF})},
        {"bmp rows cut", Bytes(bmp.begin(), bmp.end() - 1)},
        {"bmp row offset past the end", Patched(bmp, 10, 0x7FFFFFF0u)},
        {"bmp header cut", Bytes(bmp.begin(), bmp.begin() + 20)},
        {"tga pixels cut", Bytes(tga.begin(), tga.end() - 1)},
        {"tga header cut", Bytes(tga.begin(), tga.begin() + 17)},
        {"tga unknown type", tgaType4},
        {"tga colour map past the end", tgaMapPastTheEnd},
        {"jpeg huffman table of more than 256 codes",
            OverfullHuffmanTable(tools::EncodeJpeg(8, 8, Pattern(8, 8, false)))},
        {"ppm samples cut", Text("P6\n8 8\n1255\n\x00\xff\x01")},
        {"ppm largest sample 0", Text("P5\n1 1\n0\n\x00")},
        {"ppm largest sample above 16 bits", Text("P5\n1 1\n70000\n\x00\x00")},
        {"ppm without a size", Text("P6\n# only a comment\n")},
        {"ppm too wide", Text("P5\n99999999999999999999 1\n255\n\x00")},
    };
    // Each case must fail both the header read and the full decode.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExactCopy file(c.file);
        images::ImageInfo info;
        EXPECT_FALSE(images::ReadImageInfo(file.data.get(), file.size, &info));
        images::DecodedImage image;
        EXPECT_FALSE(images::DecodeImage(file.data.get(), file.size, &image));
    }
    // A PNG whose pixel data or a TGA whose run-length packets are cut off still tells its size,
    // but does not decode.
    for (const Bytes& bytes : {Bytes(png.begin(), png.begin() + 45), Bytes(rleTga.begin(), rleTga.end() - 1)}) {
        const ExactCopy cut(bytes);
        images::ImageInfo info;
        EXPECT_TRUE(images::ReadImageInfo(cut.data.get(), cut.size, &info));
        images::DecodedImage image;
        EXPECT_FALSE(images::DecodeImage(cut.data.get(), cut.size, &image));
    }
    images::ImageInfo info;
    // No data with a nonzero size is refused.
    EXPECT_FALSE(images::ReadImageInfo(nullptr, 100, &info));
    // The largest side itself is read.
    const ExactCopy largest(PngClaiming(kLargestImageFileSide, 2));
    ASSERT_TRUE(images::ReadImageInfo(largest.data.get(), largest.size, &info));
    EXPECT_EQ(info.Width, static_cast<UINT>(kLargestImageFileSide));
}

TEST(ImageReaders, PngWhoseBytesHappenToLookLikeAnOverfullJpegTableReads)
{
    // An ancillary chunk right after the header holding FF C4 and sixteen code counts of 255.
    Bytes png = tools::EncodePng(4, 4, Pattern(4, 4, true));
    // Length 20 matches the data: FF C4 and two more bytes, then sixteen 0xFF counts.
    Bytes chunk = {0, 0, 0, 20, 'p', 'r', 'V', 't', 0xFF, 0xC4, 0x01, 0x13};
    chunk.insert(chunk.end(), 16, 0xFF);
    chunk.insert(chunk.end(), 4, 0);  // the CRC, which the reader does not check
    // Offset 33 is right after the signature and the header chunk.
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    const ExactCopy file(png);
    images::DecodedImage image;
    // Decoding must still succeed with the exact pattern, so FF C4 inside a PNG chunk is not taken
    // for a JPEG table.
    ASSERT_TRUE(images::DecodeImage(file.data.get(), file.size, &image));
    EXPECT_EQ(image.info.Width, 4u);
    EXPECT_TRUE(ColoursNear(image.argb, Pattern(4, 4, true), 0));
}

TEST(PixelWriter, KeysConvertsAndClipsIntoTheDeviceFormats)
{
    images::DecodedImage image;
    image.info = {3, 1, 1, D3DFMT_A8R8G8B8};
    image.argb = {0xFFFFFFFFu, 0xFEFFFFFFu, 0xFF804020u};
    std::uint32_t out[4] = {1, 2, 3, 0xABCDEFu};
    // Only texels of exactly the key's colour and alpha become transparent black; the area's
    // fourth texel lies outside the image and keeps what it held.
    ASSERT_TRUE(
        images::WritePixels(image, D3DFMT_A8R8G8B8, 0xFFFFFFFFu, reinterpret_cast<std::uint8_t*>(out), 16, 4, 1));
    EXPECT_EQ(out[0], 0u);
    EXPECT_EQ(out[1], 0xFEFFFFFFu);
    EXPECT_EQ(out[2], 0xFF804020u);
    EXPECT_EQ(out[3], 0xABCDEFu);
    // With key 0 none of these texels is keyed, and out[0] is white again.
    ASSERT_TRUE(images::WritePixels(image, D3DFMT_A8R8G8B8, 0, reinterpret_cast<std::uint8_t*>(out), 16, 2, 1));
    EXPECT_EQ(out[0], 0xFFFFFFFFu);
    EXPECT_EQ(out[2], 0xFF804020u);  // cut off: the area is two texels wide
    // X8R8G8B8 holds the colours with an opaque alpha, keyed texels too; each row goes to its pitch and
    // the area's third column, outside the image, keeps what it held.
    images::DecodedImage square;
    square.info = {2, 2, 1, D3DFMT_A8R8G8B8};
    square.argb = {0x00112233u, 0x80FFFFFFu, 0xFFFFFFFFu, 0x00445566u};
    for (const std::uint32_t key : {0u, 0xFFFFFFFFu}) {
        std::uint32_t level[6] = {7, 7, 7, 7, 7, 7};
        ASSERT_TRUE(
            images::WritePixels(square, D3DFMT_X8R8G8B8, key, reinterpret_cast<std::uint8_t*>(level), 12, 3, 2));
        // With key 0xFFFFFFFF texel 2 is keyed to transparent black and then made opaque,
        // 0xFF000000; 0x80FFFFFF differs in alpha, so it is written as opaque white for either
        // key.
        const std::uint32_t expected[6]
            = {0xFF112233u, 0xFFFFFFFFu, 7u, key != 0 ? 0xFF000000u : 0xFFFFFFFFu, 0xFF445566u, 7u};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(level[i], expected[i]) << "key " << key << ", texel " << i;
    }

    struct Case {
        D3DFORMAT format;
        std::uint32_t colour;
        std::uint32_t expected;
    };
    // 0xFF8040 in R5G6B5 is 0xFF >> 3 = 31, 0x80 >> 2 = 32, 0x40 >> 3 = 8; in five-bit green 0x80
    // >> 3 = 16. X1R5G5B5 sets its top bit whatever the alpha, while A1R5G5B5 clears it for alpha
    // 0x7F. 0x8844CC11 keeps the high nibbles 8, 4, C, 1.
    const Case cases[] = {
        {D3DFMT_X8R8G8B8, 0x00804020u, 0xFF804020u},
        {D3DFMT_R5G6B5, 0xFFFF8040u, 31u << 11 | 32u << 5 | 8u},
        {D3DFMT_X1R5G5B5, 0x00FF8040u, 0x8000u | 31u << 10 | 16u << 5 | 8u},
        {D3DFMT_A1R5G5B5, 0x7FFF8040u, 31u << 10 | 16u << 5 | 8u},
        {D3DFMT_A4R4G4B4, 0x8844CC11u, 0x84C1u},
        {D3DFMT_X4R4G4B4, 0x0044CC11u, 0xF4C1u},
        {D3DFMT_A8, 0x80FFFFFFu, 0x80u},
        {D3DFMT_L8, 0xFF606060u, 0x60u},
        {D3DFMT_A8L8, 0x40606060u, 0x4060u},
    };
    for (const Case& c : cases) {
        std::uint8_t bytes[4] = {};
        const UINT written = images::EncodeColour(c.colour, c.format, bytes);
        // Only the bytes EncodeColour reports are copied and the rest stays zero, so one-byte
        // formats compare as, for example, 0x80.
        std::uint32_t value = 0;
        std::memcpy(&value, bytes, written);
        EXPECT_EQ(value, c.expected) << "format " << c.format;
    }
    // A decoded image of colours is refused for the palette format and for a block format.
    EXPECT_FALSE(images::WritePixels(image, D3DFMT_P8, 0, reinterpret_cast<std::uint8_t*>(out), 16, 4, 1));
    EXPECT_FALSE(images::WritePixels(image, D3DFMT_DXT1, 0, reinterpret_cast<std::uint8_t*>(out), 16, 4, 1));
}

TEST(PixelWriter, BlocksGoIntoALargerLevelOfTheirOwnFormatRowByRow)
{
    images::DecodedImage image;
    image.info = {5, 5, 1, D3DFMT_DXT1};
    // Four blocks for a 5 x 5 image, two by two, each told apart by its first endpoint i + 1.
    for (int i = 0; i < 4; ++i) {
        const Bytes block = tools::Dxt1Block(static_cast<std::uint16_t>(i + 1), 0, 0);
        image.blocks.insert(image.blocks.end(), block.begin(), block.end());
    }
    // An 8x8 level: two rows of two blocks, 16 bytes apart.
    Bytes level(32, 0xEE);
    ASSERT_TRUE(images::WritePixels(image, D3DFMT_DXT1, 0, level.data(), 16, 8, 8));
    // Bytes 16 to 23 start the second row of blocks, which holds the third block, endpoint 3.
    EXPECT_EQ(Bytes(level.begin() + 16, level.begin() + 24), tools::Dxt1Block(3, 0, 0));
    // Blocks go only into a level of the image's own format.
    EXPECT_FALSE(images::WritePixels(image, D3DFMT_DXT5, 0, level.data(), 16, 8, 8));
    // Decoded into colours for a format without blocks.
    std::vector<std::uint32_t> colours(25);
    ASSERT_TRUE(
        images::WritePixels(image, D3DFMT_A8R8G8B8, 0, reinterpret_cast<std::uint8_t*>(colours.data()), 20, 5, 5));
    // Texel (4, 4) lies in the fourth block; its five-bit blue of 4 widens to 8 bits by repeating
    // its top bits: 4 << 3 | 4 >> 2 = 33.
    EXPECT_EQ(colours[24], 0xFF000000u | (4u << 3 | 4u >> 2));
}

}  // namespace
