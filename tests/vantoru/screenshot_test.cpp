// Screenshots and back-buffer reads on the recording back end: the file type chosen by type or
// extension, the encoders' files read back, the pixel formats, scaling and the failures that leave
// no file behind.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gif_reader.h"
#include "graphics/screenshot_files.h"
#include "images/image_encoders.h"
#include "images/image_reader.h"
#include "plat/folders.h"
#include "plat/text.h"
#include "recording_rig.h"
#include "temp_folder.h"

namespace {

using Colours = std::vector<std::uint32_t>;

// Both colours are opaque ARGB values, so every lossless read-back can be compared with them
// exactly.
constexpr UINT Width = 800, Height = 600;
constexpr DWORD Background = 0xFF204060u;
constexpr DWORD Block = 0xFFF0C010u;
// The block covered by the second colour: x 100..299, y 50..149.
constexpr D3DRECT BlockRect {100, 50, 300, 150};

// Each rig clears the whole back buffer to Background and then BlockRect to Block, so every saved
// picture has a known layout to check against.
struct ScreenshotRig : vantoru_test::RecordingRig {
    ScreenshotRig()
    {
        EXPECT_EQ(graphics.Create(nullptr, Width, Height, 32, 1), S_OK);
        EXPECT_EQ(graphics.Clear(0, nullptr, D3DCLEAR_TARGET, Background, 0.0f, 0), S_OK);
        EXPECT_EQ(graphics.Clear(1, &BlockRect, D3DCLEAR_TARGET, Block, 0.0f, 0), S_OK);
    }
    // Passes the same rectangle as source and size, so the saved picture is unscaled. The default
    // is the whole 800x600 buffer.
    HRESULT Save(const std::string& path, D3DFORMAT format, ImageFileType type, const RECT* size = &Whole)
    {
        return graphics.SaveScreenshot(size, size, plat::Utf8ToWide(path).c_str(), format, type);
    }
    static constexpr RECT Whole {0, 0, static_cast<LONG>(Width), static_cast<LONG>(Height)};
    testsupport::TempFolder dir;
};

bool Exists(const std::string& path) { return plat::FileExists(path); }

std::vector<std::uint8_t> Bytes(const std::string& path)
{
    return plat::ReadWholeFile(path).value_or(std::vector<std::uint8_t> {});
}

images::DecodedImage Decode(const std::string& path)
{
    images::DecodedImage image;
    const auto file = Bytes(path);
    EXPECT_TRUE(images::DecodeImage(file.data(), file.size(), &image)) << path;
    return image;
}

// Reads row-major pixels; at() throws if x or y lies outside the decoded picture.
std::uint32_t At(const images::DecodedImage& image, UINT x, UINT y)
{
    return image.argb.at(static_cast<std::size_t>(y) * image.info.Width + x);
}

// Type 0 picks the MIME type from the last path part's extension, ignoring case, so the dot in
// "a.b/" does not count. No extension gives BMP, and an unknown extension is passed through as
// "image/txt". Types 1 to 5 ignore the extension, and other numbers give "image/unknown".
TEST(ScreenshotMime, ByTypeOrByTheExtension)
{
    struct Case {
        ImageFileType type;
        const wchar_t* path;
        const char* mime;
    } cases[] = {
        {0, L"shots/a.JPG", "image/jpeg"},
        {0, L"a.b/picture.tif", "image/tiff"},
        {0, L"shots/noextension", "image/bmp"},
        {0, L"x.Png", "image/png"},
        {0, L"x.txt", "image/txt"},
        {1, L"x.jpg", "image/bmp"},
        {2, L"x", "image/gif"},
        {3, L"x", "image/tiff"},
        {4, L"x", "image/png"},
        {5, L"x.png", "image/jpeg"},
        {7, L"x.jpg", "image/unknown"},
        {-1, L"x.jpg", "image/unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(graphics::ScreenshotMimeType(c.type, c.path), c.mime) << c.type << " " << plat::WideToUtf8(c.path);
}

TEST(Screenshot, EachTypeWritesItsFormatWithThePicture)
{
    ScreenshotRig rig;
    // Lossless formats keep every pixel; JPEG stays within its loss.
    const std::string png = rig.dir / "shot.PNG", bmp = rig.dir / "shot", jpeg = rig.dir / "shot.jpg";
    ASSERT_EQ(rig.Save(png, D3DFMT_X8R8G8B8, ImageFile::ByExtension), S_OK);
    ASSERT_EQ(rig.Save(bmp, D3DFMT_R8G8B8, ImageFile::ByExtension), S_OK);
    ASSERT_EQ(rig.Save(jpeg, D3DFMT_R8G8B8, ImageFile::ByExtension), S_OK);
    for (const std::string& path : {png, bmp}) {
        const images::DecodedImage image = Decode(path);
        ASSERT_EQ(image.info.Width, Width);
        ASSERT_EQ(image.info.Height, Height);
        EXPECT_EQ(At(image, 0, 0), Background) << path;
        EXPECT_EQ(At(image, 100, 50), Block) << path;
        EXPECT_EQ(At(image, 299, 149), Block) << path;
        // Column 300 is the first past the block, because the rectangle's right edge is exclusive.
        EXPECT_EQ(At(image, 300, 149), Background) << path;
        EXPECT_EQ(At(image, 799, 599), Background) << path;
    }
    // The extensionless file starts with 'B', the first byte of a BMP header.
    EXPECT_EQ(Bytes(bmp).at(0), 'B');
    const images::DecodedImage decoded = Decode(jpeg);
    ASSERT_EQ(decoded.info.Width, Width);
    // JPEG is lossy, so each of the blue, green and red bytes only has to be within 3 of the
    // cleared colour.
    for (auto [x, y, colour] : {std::tuple {10u, 10u, Background}, {200u, 100u, Block}, {700u, 500u, Background}})
        for (int shift : {0, 8, 16}) {
            const int got = static_cast<int>((At(decoded, x, y) >> shift) & 0xFF);
            EXPECT_NEAR(got, static_cast<int>((colour >> shift) & 0xFF), 3) << x << "," << y;
        }
}

TEST(Screenshot, GifAndTiffHoldThePicture)
{
    ScreenshotRig rig;
    const std::string gif = rig.dir / "shot.gif", tiff = rig.dir / "shot.tif";
    ASSERT_EQ(rig.Save(gif, D3DFMT_X8R8G8B8, ImageFile::Gif), S_OK);
    ASSERT_EQ(rig.Save(tiff, D3DFMT_X8R8G8B8, ImageFile::ByExtension), S_OK);

    // The GIF's palette holds the nearest cube colours: 0x20,0x40,0x60 -> 0x33,0x33,0x66.
    const vantoru_test::GifPicture picture = vantoru_test::ReadGif(Bytes(gif));
    ASSERT_EQ(picture.width, static_cast<int>(Width));
    ASSERT_EQ(picture.height, static_cast<int>(Height));
    auto rgb = [&](int x, int y) { return picture.argb[static_cast<std::size_t>(y) * Width + x] & 0xFFFFFF; };
    EXPECT_EQ(rgb(0, 0), 0x333366u);
    // The block colour F0,C0,10 maps to FF,CC,00 in the same cube.
    EXPECT_EQ(rgb(150, 100), 0xFFCC00u);
    EXPECT_EQ(rgb(799, 599), 0x333366u);

    // The TIFF's one strip starts at byte 8 with the first pixel's red, green and blue.
    const auto tiffBytes = Bytes(tiff);
    // The uncompressed strip needs 3 bytes per pixel after the 8-byte header: 8 + 800 * 600 * 3 =
    // 1,440,008 bytes.
    ASSERT_GT(tiffBytes.size(), 8u + Width * Height * 3);
    // "II*\0" is the little-endian TIFF signature.
    EXPECT_EQ(std::string(tiffBytes.begin(), tiffBytes.begin() + 4), std::string("II*\0", 4));
    // Pixel (100, 50) starts at 8 + (50 * 800 + 100) * 3 = 120,308.
    const std::size_t block = 8 + (50 * Width + 100) * 3;
    EXPECT_EQ(tiffBytes[8], 0x20);
    EXPECT_EQ(tiffBytes[block], 0xF0);
    EXPECT_EQ(tiffBytes[block + 1], 0xC0);
    EXPECT_EQ(tiffBytes[block + 2], 0x10);
}

// A linear congruential sequence picks one of 216 cube colours for each of 200 * 200 pixels. Each
// channel is a multiple of 51, so the palette holds every colour exactly and the decoded pixels
// must equal the input.
TEST(ScreenshotEncoders, ANoisyGifFillsItsCodeTableAndStillDecodesExactly)
{
    // Palette colours in a pseudo-random order: far more than 4096 codes, so the table is cleared.
    constexpr UINT Side = 200;
    Colours picture;
    std::uint32_t seed = 12345;
    for (UINT i = 0; i < Side * Side; ++i) {
        seed = seed * 1103515245u + 12345u;
        const std::uint32_t cube = (seed >> 16) % 216;
        picture.push_back(0xFF000000u | (cube / 36 * 51) << 16 | (cube / 6 % 6 * 51) << 8 | (cube % 6 * 51));
    }
    images::EncodedFile file;
    ASSERT_TRUE(images::EncodeGifFile(Side, Side, picture, &file));
    const vantoru_test::GifPicture decoded = vantoru_test::ReadGif(file);
    ASSERT_EQ(decoded.width, static_cast<int>(Side));
    EXPECT_EQ(decoded.argb, picture);
}

TEST(Screenshot, A16BitFormatKeepsTheColoursItHolds)
{
    ScreenshotRig rig;
    const std::string path = rig.dir / "shot.png";
    ASSERT_EQ(rig.Save(path, D3DFMT_R5G6B5, ImageFile::Png), S_OK);
    // 0x20,0x40,0x60 through 5:6:5 bits: 0x21,0x41,0x63.
    EXPECT_EQ(At(Decode(path), 0, 0), 0xFF214163u);
}

// A save that fails after the target path is chosen leaves no file there, not even one that
// existed before.
TEST(Screenshot, FailuresLeaveNoFile)
{
    ScreenshotRig rig;
    const std::string old = rig.dir / "old.jpg";
    rig.dir.Write("old.jpg", "an earlier file");
    // A format without a bits-per-pixel rule fails and removes the file at the path.
    EXPECT_EQ(rig.Save(old, D3DFMT_A1R5G5B5, ImageFile::Jpeg), E_FAIL);
    EXPECT_FALSE(Exists(old));

    const std::string unknown = rig.dir / "seven.jpg";
    // Type 7 has no encoder.
    EXPECT_EQ(rig.Save(unknown, D3DFMT_R8G8B8, 7), E_FAIL);
    EXPECT_FALSE(Exists(unknown));
    const std::string text = rig.dir / "shot.txt";
    // By extension, ".txt" has no encoder either.
    EXPECT_EQ(rig.Save(text, D3DFMT_R8G8B8, ImageFile::ByExtension), E_FAIL);
    EXPECT_FALSE(Exists(text));

    // A missing folder: nothing is written and the failure is reported.
    EXPECT_LT(rig.Save(rig.dir / "missing/shot.jpg", D3DFMT_R8G8B8, ImageFile::Jpeg), 0);
    // A null path fails even with a valid size and type.
    EXPECT_EQ(rig.graphics.SaveScreenshot(nullptr, &ScreenshotRig::Whole, nullptr, D3DFMT_R8G8B8, 5), E_FAIL);
}

// Failures found before any write, such as a source past 800x600, a size of zero width or no size
// at all, leave the earlier file untouched and create no new one.
TEST(Screenshot, AFailureBeforeSavingLeavesAnEarlierFile)
{
    ScreenshotRig rig;
    const RECT beyond {700, 500, 900, 650};
    const RECT empty {0, 0, 0, 10};
    struct Case {
        const char* what;
        const RECT* source;
        const RECT* size;
    };
    const Case cases[] = {
        {"a source beyond the back buffer", &beyond, &beyond},
        {"an empty size", nullptr, &empty},
        {"no size", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const std::string earlier = rig.dir / "earlier.png";
        rig.dir.Write("earlier.png", "an earlier file");
        EXPECT_LT(rig.graphics.SaveScreenshot(
                      c.source, c.size, plat::Utf8ToWide(earlier).c_str(), D3DFMT_R8G8B8, ImageFile::Png),
            0)
            << c.what;
        EXPECT_TRUE(Exists(earlier)) << c.what;
        // Nothing is left under a name that had no file either.
        const std::string fresh = rig.dir / "fresh.png";
        EXPECT_LT(rig.graphics.SaveScreenshot(
                      c.source, c.size, plat::Utf8ToWide(fresh).c_str(), D3DFMT_R8G8B8, ImageFile::Png),
            0)
            << c.what;
        EXPECT_FALSE(Exists(fresh)) << c.what;
    }
}

// The 400x200 source is halved by point sampling, so output pixel (x, y) reads source pixel (2x,
// 2y). Output (49, 24) reads (98, 48) in the background, (50, 25) reads (100, 50) in the block,
// and (150, 74) reads (300, 148), just past the block.
TEST(ReadBackBuffer, ScalesTheSourceWithPointSampling)
{
    ScreenshotRig rig;
    // The block's corner region (100..299 x 50..149 within 0..399 x 0..199) halved to 200 x 100.
    const RECT source {0, 0, 400, 200}, size {0, 0, 200, 100};
    BYTE* pixels = new BYTE[16];  // an old buffer is replaced
    ASSERT_EQ(rig.graphics.ReadBackBuffer(&source, &size, &pixels), S_OK);
    auto at = [&](int x, int y) {
        const BYTE* p = pixels + (y * 200 + x) * 4;
        // Each pixel is 4 bytes in blue, green, red, alpha order, in rows of 200 pixels.
        return static_cast<std::uint32_t>(p[3] << 24 | p[2] << 16 | p[1] << 8 | p[0]);
    };
    EXPECT_EQ(at(0, 0), Background);
    EXPECT_EQ(at(49, 24), Background);
    EXPECT_EQ(at(50, 25), Block);
    EXPECT_EQ(at(149, 74), Block);
    EXPECT_EQ(at(150, 74), Background);
    EXPECT_EQ(at(199, 99), Background);
    delete[] pixels;

    // A null out-pointer fails, and so does a null size, which leaves the caller's pointer null.
    EXPECT_EQ(rig.graphics.ReadBackBuffer(nullptr, &size, nullptr), E_FAIL);
    BYTE* none = nullptr;
    EXPECT_EQ(rig.graphics.ReadBackBuffer(nullptr, nullptr, &none), E_FAIL);
    EXPECT_EQ(none, nullptr);
}

}  // namespace
