// Back-buffer reads and screenshots on the OpenGL back end: a frame drawn from a known picture is
// read back pixel for pixel and saved as PNG (exactly) and JPEG (within its loss).
#include <algorithm>
#include <cstdlib>
#include <string>

#include "gl_rig.h"
#include "images/image_reader.h"
#include "plat/folders.h"
#include "plat/text.h"
#include "temp_folder.h"

namespace {

using vantoru_test::GlRig;

// A smooth picture with a sharp block, so that JPEG's loss stays small but edges are tested too.
std::vector<std::uint32_t> Picture(UINT width, UINT height)
{
    // Each channel stays within a byte for the 64 x 48 frame: x * 4 reaches 252, y * 5 reaches
    // 235, (x + y) * 2 reaches 220. For example (10, 6) gives 0xFF000000 | 40 << 16 | 30 << 8 | 32
    // = 0xFF281E20.
    std::vector<std::uint32_t> out;
    for (UINT y = 0; y < height; ++y)
        for (UINT x = 0; x < width; ++x) {
            // A 16 x 16 square of one light grey, with hard edges against the gradient.
            const bool block = x >= 40 && x < 56 && y >= 8 && y < 24;
            out.push_back(block ? 0xFFE0E0E0u : 0xFF000000u | (x * 4) << 16 | (y * 5) << 8 | (x + y) * 2);
        }
    return out;
}

class GlScreenshot : public GlRig {
protected:
    // The texture has the back buffer's size and covers it exactly, so each texel should land on
    // one pixel.
    void DrawPicture()
    {
        d3d::Texture* texture = MakeArgbTexture(Width, Height, m_picture);
        ASSERT_NE(texture, nullptr);
        // White vertex colour, so the texture's own colours are what the tests compare against.
        QueueRect(0, 0, Width, Height, 0xFFFFFFFFu, texture);
        Frame();
        // Released only after Frame, since the queued draw still refers to the texture until the
        // frame is drawn.
        texture->Release();
    }
    images::DecodedImage Saved(const std::string& name, ImageFileType type)
    {
        // The folder joined with the name gives the file's path as a string.
        const std::string path = m_dir / name;
        const RECT whole {0, 0, Width, Height};
        // Saves the whole frame as 24-bit colour in the file type asked for.
        EXPECT_EQ(m_graphics.SaveScreenshot(&whole, &whole, plat::Utf8ToWide(path).c_str(), D3DFMT_R8G8B8, type), S_OK);
        // A file that cannot be read gives no bytes, and the decode below then fails its
        // expectation.
        const auto bytes = plat::ReadWholeFile(path).value_or(std::vector<std::uint8_t> {});
        images::DecodedImage image;
        EXPECT_TRUE(images::DecodeImage(bytes.data(), bytes.size(), &image));
        // May be empty when saving or decoding failed; the callers check the size first.
        return image;
    }

    std::vector<std::uint32_t> m_picture = Picture(Width, Height);
    testsupport::TempFolder m_dir;
};

TEST_F(GlScreenshot, AReadBackEqualsTheDrawnFrame)
{
    DrawPicture();
    BYTE* pixels = nullptr;
    const RECT whole {0, 0, Width, Height};
    // Hands back a buffer of Width * Height pixels, four bytes each, which this test frees with
    // delete[].
    ASSERT_EQ(m_graphics.ReadBackBuffer(nullptr, &whole, &pixels), S_OK);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const BYTE* p = pixels + (y * Width + x) * 4;
            // The bytes run blue, green, red, alpha, so they are put together into A8R8G8B8 to
            // compare with the picture.
            const auto read = static_cast<std::uint32_t>(p[3] << 24 | p[2] << 16 | p[1] << 8 | p[0]);
            ASSERT_EQ(read, m_picture[y * Width + x]) << x << "," << y;
            // The read-back copy must also agree with the back buffer read one pixel at a time
            // through the device.
            ASSERT_EQ(read, Pixel(x, y)) << x << "," << y;
        }
    delete[] pixels;
}

TEST_F(GlScreenshot, PngAndJpegDecodeToTheSamePicture)
{
    DrawPicture();
    const images::DecodedImage png = Saved("frame.png", ImageFile::Png);
    const images::DecodedImage jpeg = Saved("frame.jpg", ImageFile::Jpeg);
    // Both files must decode to the frame's 64 x 48 pixels before their colours are compared.
    ASSERT_EQ(png.argb.size(), m_picture.size());
    ASSERT_EQ(jpeg.argb.size(), m_picture.size());
    // PNG keeps every colour, so the decoded picture must equal the drawn one exactly.
    EXPECT_TRUE(std::equal(png.argb.begin(), png.argb.end(), m_picture.begin()));
    int worst = 0;
    // Only blue, green and red are compared (shifts 0, 8 and 16), as JPEG keeps no alpha channel.
    for (std::size_t i = 0; i < m_picture.size(); ++i)
        for (int shift : {0, 8, 16})
            worst = std::max(worst,
                std::abs(static_cast<int>((jpeg.argb[i] >> shift) & 0xFF)
                    - static_cast<int>((m_picture[i] >> shift) & 0xFF)));
    // The largest difference in any channel of any pixel, so one bad pixel fails the test.
    EXPECT_LE(worst, 6);
}

}  // namespace
