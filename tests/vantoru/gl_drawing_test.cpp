// Sprites, tiled textures, lines and primitives and textures from image files, read back as
// pixels from the OpenGL back end (SDL_VIDEODRIVER=offscreen).
#include <memory>

#include "gl_rig.h"
#include "graphics/simple_texture.h"
#include "graphics/tiled_texture.h"
#include "image_writer.h"
#include "images/image_reader.h"
#include "temp_folder.h"

namespace {

using tools::Bytes;

// The clear colour for every frame. Any pixel still equal to it was not drawn. Its red 0x20 and
// blue 0x40 feed the blend arithmetic in the blend test.
constexpr ArgbColour Background = 0xFF203040u;

class GlDrawing : public vantoru_test::GlRig {
protected:
    // The returned texture is owned by the caller through the unique_ptr. The byte count is
    // narrowed to unsigned, as the loader takes it.
    std::unique_ptr<iTexture> FromMemory(const Bytes& file)
    {
        return std::unique_ptr<iTexture>(
            m_render.LoadTextureFromMemory(file.data(), static_cast<unsigned>(file.size()), 0, D3DPOOL_MANAGED, false));
    }
    // Clear, begin: what is drawn next lands in this frame until End.
    void Begin()
    {
        // Both targets are cleared at the start of each frame, so pixels from an earlier DrawFrame
        // in the same test read as Background again.
        ASSERT_EQ(m_graphics.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, Background, 0.0f, 0), S_OK);
        ASSERT_EQ(m_graphics.BeginScene(), S_OK);
    }
    void End() { ASSERT_EQ(m_graphics.EndScene(), S_OK); }
    // Draws the current texture as one sprite in a frame of its own. A null source takes the whole
    // texture, and a null destination keeps the source's own size and place, as the first test
    // shows.
    void DrawFrame(const RECT* source, const RECT* destination)
    {
        Begin();
        m_render.DrawSprite(source, destination, nullptr, 0.0f);
        End();
    }
};

// A distinct opaque colour for every texel.
std::vector<std::uint32_t> Pattern(UINT width, UINT height)
{
    // Example for x=1, y=2: red 37, green 106, blue 11+58=69, giving 0xFF256A45. Each channel is
    // masked to a byte, so large patterns wrap around.
    std::vector<std::uint32_t> out;
    for (UINT y = 0; y < height; ++y)
        for (UINT x = 0; x < width; ++x)
            out.push_back(0xFF000000u | ((x * 37) & 0xFF) << 16 | ((y * 53) & 0xFF) << 8 | ((x * 11 + y * 29) & 0xFF));
    return out;
}

TEST_F(GlDrawing, WholeTextureAtTheOriginAndAPartAtItsOwnPlace)
{
    const auto texels = Pattern(5, 4);
    auto texture = FromMemory(tools::EncodePng(5, 4, texels));
    m_render.SetTexture(texture.get());
    DrawFrame(nullptr, nullptr);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(Pixel(x, y), texels[y * 5 + x]) << x << "," << y;
    // One pixel right of and one below the 5x4 sprite must stay untouched.
    EXPECT_EQ(Pixel(5, 0), Background);
    EXPECT_EQ(Pixel(0, 4), Background);

    // Texels 1..2 in both directions, since right and bottom are exclusive. With no destination
    // they land at (1,1)..(2,2), so (3,2) stays Background.
    const RECT source {1, 1, 3, 3};
    DrawFrame(&source, nullptr);
    EXPECT_EQ(Pixel(0, 0), Background);
    EXPECT_EQ(Pixel(1, 1), texels[1 * 5 + 1]);
    EXPECT_EQ(Pixel(2, 2), texels[2 * 5 + 2]);
    EXPECT_EQ(Pixel(3, 2), Background);
}

TEST_F(GlDrawing, AHundredByFiftyStretchedToTwoHundredByAHundredKeepsItsCorners)
{
    const auto texels = Pattern(100, 50);
    auto texture = FromMemory(tools::EncodePng(100, 50, texels));
    m_render.SetTexture(texture.get());
    const RECT source {0, 0, 100, 50};
    const RECT stretched {0, 0, 200, 100};
    DrawFrame(&source, &stretched);
    // Each texel covers two by two pixels from the top-left corner.
    EXPECT_EQ(Pixel(0, 0), texels[0]);
    EXPECT_EQ(Pixel(1, 1), texels[0]);
    EXPECT_EQ(Pixel(2, 0), texels[1]);
    EXPECT_EQ(Pixel(2, 2), texels[100 + 1]);
    // The bottom-right corner, moved into the back buffer.
    const RECT moved {Width - 200, Height - 100, Width, Height};
    DrawFrame(&source, &moved);
    EXPECT_EQ(Pixel(Width - 1, Height - 1), texels.back());
    EXPECT_EQ(Pixel(Width - 2, Height - 2), texels.back());
    // Three pixels in from the right edge is destination column 197, which is texel column 98. The
    // bottom row is destination row 99, which is texel row 49.
    EXPECT_EQ(Pixel(Width - 3, Height - 1), texels[49 * 100 + 98]);
}

TEST_F(GlDrawing, LineListsAndStrips)
{
    m_render.SetColour(0xFFFFFF00u);
    // The list's four vertices form two separate segments. The strip's three vertices form two
    // joined segments.
    const Vertex2D list[4] = {{2, 5}, {20, 5}, {30, 2}, {30, 20}};
    const Vertex2D strip[3] = {{2, 30}, {20, 30}, {20, 40}};
    Begin();
    m_render.DrawLines(list, 2, false);
    m_render.DrawLines(strip, 2, true);
    End();
    EXPECT_EQ(Pixel(10, 5), 0xFFFFFF00u);
    EXPECT_EQ(Pixel(10, 4), Background);
    EXPECT_EQ(Pixel(10, 6), Background);
    // The second list segment is vertical at x=30, so its neighbours on either side stay
    // Background.
    EXPECT_EQ(Pixel(30, 10), 0xFFFFFF00u);
    EXPECT_EQ(Pixel(29, 10), Background);
    EXPECT_EQ(Pixel(31, 10), Background);
    EXPECT_EQ(Pixel(10, 30), 0xFFFFFF00u);
    EXPECT_EQ(Pixel(20, 35), 0xFFFFFF00u);
    EXPECT_EQ(Pixel(25, 5), Background);  // past the first line's end
}

TEST_F(GlDrawing, ABlendChangeTakesEffectBetweenTwoSprites)
{
    // A single red texel with alpha 0x80, about half.
    auto texture = FromMemory(tools::EncodePng(1, 1, {0x80FF0000u}));
    m_render.SetTexture(texture.get());
    const RECT first {0, 0, 4, 4}, second {10, 0, 14, 4};
    Begin();
    m_render.DrawSprite(nullptr, &first, nullptr, 0.0f);  // Solid: the texel's colour as it is
    m_render.SetBlendMode(BlendMode::Alpha);
    m_render.DrawSprite(nullptr, &second, nullptr, 0.0f);  // half over the background
    End();
    EXPECT_EQ(Pixel(1, 1), 0xFFFF0000u);
    const DWORD blended = Pixel(11, 1);
    // Alpha blend of red: 0xFF·0x80/255 plus the background's 0x20·(255−0x80)/255 gives about 143.
    // Blue comes only from the background, 0x40·0x7F/255 ≈ 31. Two steps of slack cover rounding.
    EXPECT_NEAR(static_cast<int>((blended >> 16) & 0xFF), (0xFF * 0x80 + 0x20 * 0x7F) / 255, 2);
    EXPECT_NEAR(static_cast<int>(blended & 0xFF), 0x40 * 0x7F / 255, 2);
}

TEST_F(GlDrawing, TwoIndexedDrawsInOneFrameBothDrawTheirTriangles)
{
    const WORD indices[6] = {0, 1, 2, 0, 2, 3};
    auto quad = [](float x, ArgbColour colour) {
        return std::vector<ColouredVertex2D> {{x, 0, colour}, {x + 8, 0, colour}, {x + 8, 8, colour}, {x, 8, colour}};
    };
    // Two 8x8 quads, red at x 0..8 and green at x 20..28, split along the diagonal from (x,0) to
    // (x+8,8).
    const auto red = quad(0, 0xFFFF0000u), green = quad(20, 0xFF00FF00u);
    Begin();
    m_render.DrawColouredTriangles(red.data(), 2, indices, 4);
    EXPECT_TRUE(m_render.DrawColouredIndexedPrimitive(D3DPT_TRIANGLELIST, green.data(), 4, indices));
    End();
    // Four indices are given to the second; the list takes the first three.
    EXPECT_EQ(Pixel(4, 2), 0xFFFF0000u);
    EXPECT_EQ(Pixel(2, 6), 0xFFFF0000u);
    // (26,2) lies in the upper-right triangle of the green quad (x−20=6 > y=2), and (22,6) in the
    // lower-left one, which is not drawn.
    EXPECT_EQ(Pixel(26, 2), 0xFF00FF00u);
    EXPECT_EQ(Pixel(22, 6), Background);
}

TEST_F(GlDrawing, ATiledTextureOfSixHundredByThreeHundredIsDrawnInTwoPieces)
{
    // Red in the first 256x256 block, green in the second, blue in what no whole block covers.
    std::vector<std::uint32_t> colours(600 * 300);
    for (UINT y = 0; y < 300; ++y)
        for (UINT x = 0; x < 600; ++x)
            colours[y * 600 + x] = y >= 256 || x >= 512 ? 0xFF0000FFu : x < 256 ? 0xFFFF0000u : 0xFF00FF00u;
    const Bytes png = tools::EncodePng(600, 300, colours);
    images::DecodedImage image;
    ASSERT_TRUE(images::DecodeImage(png.data(), png.size(), &image));
    // This device takes 600x300 in one texture, so the tiled one is made directly.
    graphics::TiledTexture texture(&m_graphics);
    texture.MakeFromImage(image, D3DFMT_A8R8G8B8);
    ASSERT_TRUE(texture.Valid());
    m_render.SetTexture(&texture);
    const RECT destination {0, 0, 40, 20};
    DrawFrame(nullptr, &destination);
    EXPECT_EQ(Pixel(0, 0), 0xFFFF0000u);
    // The 40-pixel destination splits into two 20-pixel halves, one per 256x256 block. None of the
    // checked pixels lands on blue.
    EXPECT_EQ(Pixel(19, 10), 0xFFFF0000u);
    EXPECT_EQ(Pixel(20, 10), 0xFF00FF00u);
    EXPECT_EQ(Pixel(39, 19), 0xFF00FF00u);
    EXPECT_EQ(Pixel(10, 20), 0xFFFF0000u);  // the pieces reach half a pixel further down
    EXPECT_EQ(Pixel(40, 10), Background);
    EXPECT_EQ(Pixel(10, 21), Background);
}

TEST_F(GlDrawing, APngOfThreeHundredByTwoHundredDrawsThroughItsScales)
{
    const auto texels = Pattern(300, 200);
    auto texture = FromMemory(tools::EncodePng(300, 200, texels));
    // The loader's result for a PNG is treated as a SimpleTexture here. Its scales are one over
    // the pixel size, mapping texel counts to 0..1 coordinates.
    auto& simple = static_cast<graphics::SimpleTexture&>(*texture);
    EXPECT_FLOAT_EQ(simple.UScale(), 1.0f / 300);
    EXPECT_FLOAT_EQ(simple.VScale(), 1.0f / 200);
    m_render.SetTexture(texture.get());
    // A 10x10 corner of the texture drawn one to one at the origin, so pixel (9,9) is the last
    // texel.
    const RECT source {290, 190, 300, 200}, destination {0, 0, 10, 10};
    DrawFrame(&source, &destination);
    EXPECT_EQ(Pixel(0, 0), texels[190 * 300 + 290]);
    EXPECT_EQ(Pixel(9, 9), texels.back());
    EXPECT_EQ(Pixel(10, 9), Background);
}

TEST_F(GlDrawing, TheColourKeyOnAndOff)
{
    const Bytes bmp = tools::EncodeBmp(2, 1, {0xFFFFFFFFu, 0xFFFF0000u});
    // The colour set at load time decides keying. White loaded with white set becomes transparent,
    // while the copy loaded with 0 set keeps its white.
    m_render.SetColour(0xFFFFFFFFu);
    auto keyed = FromMemory(bmp);
    m_render.SetColour(0);
    auto plain = FromMemory(bmp);
    // Set back to white before drawing, and both textures' red texels come out unchanged.
    m_render.SetColour(0xFFFFFFFFu);
    m_render.SetBlendMode(BlendMode::AlphaTinted);
    const RECT left {0, 0, 2, 1}, right {10, 0, 12, 1};
    Begin();
    m_render.SetTexture(keyed.get());
    m_render.DrawSprite(nullptr, &left, nullptr, 0.0f);
    m_render.SetTexture(plain.get());
    m_render.DrawSprite(nullptr, &right, nullptr, 0.0f);
    End();
    EXPECT_EQ(Pixel(0, 0), Background);  // white became transparent
    EXPECT_EQ(Pixel(1, 0), 0xFFFF0000u);
    EXPECT_EQ(Pixel(10, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(11, 0), 0xFFFF0000u);
}

TEST_F(GlDrawing, DxtFilesDrawTheirColoursWhetherUploadedAsBlocksOrDecoded)
{
    testsupport::TempFolder folder;
    // DXT1: red and blue endpoints, indices 0, 1, 0, 1 along each row.
    const Bytes dxt1 = tools::EncodeDds({4, 4, D3DFMT_DXT1}, tools::Dxt1Block(0xF800, 0x001F, 0x44444444u));
    // DXT5: green, alpha 255 and 0 in turn (alpha indices 0, 1, 0, 1, ...).
    std::uint64_t alphaIndices = 0;
    // Three bits per texel. Odd texels get index 1, which selects the second endpoint, alpha 0, so
    // (1,0) shows Background under alpha blending.
    for (int i = 0; i < 16; ++i)
        alphaIndices |= static_cast<std::uint64_t>(i % 2) << (3 * i);
    const Bytes dxt5 = tools::EncodeDds({4, 4, D3DFMT_DXT5}, tools::Dxt5Block(255, 0, alphaIndices, 0x07E0, 0x07E0, 0));
    // Written to disk so that LoadTexture takes the file path, which decodes to A8R8G8B8. The
    // in-memory loads keep the block formats.
    const std::string dxt1Path = folder.Write("one.dds", dxt1), dxt5Path = folder.Write("five.dds", dxt5);

    auto blocks1 = FromMemory(dxt1);
    auto blocks5 = FromMemory(dxt5);
    EXPECT_EQ(blocks1->GetFormat(), D3DFMT_DXT1);
    EXPECT_EQ(blocks5->GetFormat(), D3DFMT_DXT5);
    // The narrow path is widened character by character into a wide string.
    std::unique_ptr<iTexture> decoded1(m_render.LoadTexture(std::wstring(dxt1Path.begin(), dxt1Path.end()).c_str()));
    std::unique_ptr<iTexture> decoded5(m_render.LoadTexture(std::wstring(dxt5Path.begin(), dxt5Path.end()).c_str()));
    ASSERT_NE(decoded1, nullptr);
    EXPECT_EQ(decoded1->GetFormat(), D3DFMT_A8R8G8B8);

    m_render.SetBlendMode(BlendMode::Alpha);
    iTexture* const textures[4] = {blocks1.get(), decoded1.get(), blocks5.get(), decoded5.get()};
    Begin();
    // Each texture gets its own 4x4 area, ten pixels apart: DXT1 blocks, DXT1 decoded, DXT5
    // blocks, DXT5 decoded.
    for (int i = 0; i < 4; ++i) {
        const RECT area {10 * i, 0, 10 * i + 4, 4};
        m_render.SetTexture(textures[i]);
        m_render.DrawSprite(nullptr, &area, nullptr, 0.0f);
    }
    End();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "DXT1 blocks" : "DXT1 decoded");
        EXPECT_EQ(Pixel(10 * i, 0), 0xFFFF0000u);
        EXPECT_EQ(Pixel(10 * i + 1, 0), 0xFF0000FFu);
        // Texel (3,3) has index 1 in its row, so it is blue.
        EXPECT_EQ(Pixel(10 * i + 3, 3), 0xFF0000FFu);
    }
    for (int i = 2; i < 4; ++i) {
        SCOPED_TRACE(i == 2 ? "DXT5 blocks" : "DXT5 decoded");
        EXPECT_EQ(Pixel(10 * i, 0), 0xFF00FF00u);
        EXPECT_EQ(Pixel(10 * i + 1, 0), Background);
        // Texel (2,3) is even, so it has alpha 255 and shows the green endpoint.
        EXPECT_EQ(Pixel(10 * i + 2, 3), 0xFF00FF00u);
    }
}

TEST_F(GlDrawing, TheTextureMemoryCounterReturnsAfterTexturesAreDeleted)
{
    const int before = m_graphics.GetTextureMemory();
    {
        auto png = FromMemory(tools::EncodePng(30, 20, Pattern(30, 20)));
        auto dxt = FromMemory(tools::EncodeDds({8, 8, D3DFMT_DXT5}, Bytes(64, 0)));
        std::unique_ptr<iTexture> empty(m_render.CreateTexture(64, 64));
        // The PNG counts 30·20·4 = 2400 bytes, the 8x8 DXT5 four 16-byte blocks = 64, and the
        // empty texture 64·64·4 = 16384. That is 18848 above the starting value.
        EXPECT_EQ(m_graphics.GetTextureMemory(), before + 30 * 20 * 4 + 64 + 64 * 64 * 4);
    }
    // Leaving the scope deletes all three textures, and each deletion must give its bytes back.
    EXPECT_EQ(m_graphics.GetTextureMemory(), before);
}

}  // namespace
