// The sprite batch's merged replay draws exactly the pixels of one device draw per queued draw.
#include <cmath>
#include <memory>
#include <vector>

#include "font_fixtures.h"
#include "gl_rig.h"
#include "vantoru/font.h"
#include "vantoru/texture.h"

namespace {

// The fixture draws one scene through the sprite batch and reads back every pixel, so the two
// modes of the batch can be compared.
class GlBatchMerge : public vantoru_test::GlRig {
protected:
    // A scene of overlapping, rotated, stretched, part-texture and corner-coloured sprites in two
    // blend modes and several depths, with lines, triangles and text between them.
    void DrawScene(iTexture* texture, iFont* font)
    {
        // The depth buffer is cleared to 0 along with the colour, so each replay of the scene
        // starts from the same state.
        ASSERT_EQ(m_graphics.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040u, 0.0f, 0), S_OK);
        ASSERT_EQ(m_graphics.BeginScene(), S_OK);
        const ArgbColour corners[4] = {0xFFFF0000u, 0x8000FF00u, 0xC00000FFu, 0xFFFFFFFFu};
        m_render.SetBlendMode(BlendMode::AlphaTinted);
        m_render.SetTexture(texture);
        // The 60 sprites cycle through four depths, so later sprites are sometimes hidden by
        // earlier, higher ones.
        for (int i = 0; i < 60; ++i) {
            m_render.SetDepth(static_cast<float>(1 + i % 4));
            m_render.SetColour(0x80FFFFFFu | static_cast<ArgbColour>(i * 40) << 8);
            // Every third sprite gets per-corner colours, so the batch must handle sprites with
            // and without them.
            m_render.SetCornerColours(i % 3 == 0 ? corners : nullptr);
            // x runs from -4 to 51 and y from -4 to 35, so some sprites cross the left and top
            // edges; sizes run from 5 by 4 to 17 by 12.
            const LONG x = (i * 7) % 56 - 4, y = (i * 11) % 40 - 4;
            const RECT destination {x, y, x + 5 + i % 13, y + 4 + i % 9};
            const RECT source {i % 5, i % 3, 8 + i % 7, 6 + i % 9};
            // Odd sprites use a part of the texture and even ones use all of it; the last argument
            // takes values from 0 to 89.
            m_render.DrawSprite(i % 2 ? &source : nullptr, &destination, nullptr, static_cast<float>(i * 17 % 90));
        }
        // The corner colours stay set until cleared, so they are reset before the text.
        m_render.SetCornerColours(nullptr);
        m_render.SetColour(0xFFFFFF00u);
        m_render.DrawText(font, 2, 20, L"Merged text\nline two", 1.0f, 0);
        // The lines and triangles are drawn untextured between two textured runs, so the texture
        // changes twice in mid-scene.
        m_render.SetTexture(nullptr);
        const Vertex2D lines[4] = {{0, 0}, {63, 47}, {63, 0}, {0, 47}};
        m_render.DrawLines(lines, 2, false);
        const ColouredVertex2D triangles[6] = {{10, 10, 0x80FF00FFu}, {30, 12, 0x8000FFFFu}, {12, 30, 0x80FFFF00u},
            {40, 40, 0xFF00FF00u}, {60, 30, 0xFF0000FFu}, {50, 47, 0xFFFF0000u}};
        m_render.DrawColouredTriangles(triangles, 2, nullptr, 0);
        // The second run uses additive blending with a different texture binding, which adds one
        // more state change.
        m_render.SetBlendMode(BlendMode::Add);
        m_render.SetTexture(texture);
        for (int i = 0; i < 20; ++i) {
            const LONG x = (i * 13) % 60, y = (i * 5) % 44;
            const RECT destination {x, y, x + 9, y + 9};
            m_render.DrawSprite(nullptr, &destination, nullptr, static_cast<float>(i * 31));
        }
        m_render.SetTexture(nullptr);
        ASSERT_EQ(m_graphics.EndScene(), S_OK);
    }
    // Pixels come back row by row, so index y times Width plus x matches between the two reads.
    std::vector<DWORD> Pixels()
    {
        std::vector<DWORD> out;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                out.push_back(Pixel(x, y));
        return out;
    }
};

TEST_F(GlBatchMerge, MergedDrawsGiveTheSamePixelsAsOneDrawPerCommand)
{
    // Alpha is the low byte of x*16 + y*7, so it wraps and varies across the texture; red, green
    // and blue run from 0 to 225.
    std::vector<std::uint32_t> texels;
    for (UINT y = 0; y < 16; ++y)
        for (UINT x = 0; x < 16; ++x)
            texels.push_back((x * 16 + y * 7) << 24 | (x * 15) << 16 | (y * 15) << 8 | ((x ^ y) * 15));
    std::unique_ptr<iTexture> texture(m_render.CreateTexture(16, 16));
    ASSERT_TRUE(texture);
    // Rows of the locked texture are GetPitch bytes apart, so each 16-texel row is copied on its
    // own.
    auto* bits = static_cast<std::uint32_t*>(texture->Lock(nullptr, 0));
    ASSERT_NE(bits, nullptr);
    for (int row = 0; row < 16; ++row)
        std::copy_n(&texels[row * 16], 16,
            reinterpret_cast<std::uint32_t*>(reinterpret_cast<BYTE*>(bits) + row * texture->GetPitch()));
    texture->Unlock();
    // The pinned font source makes the text render the same in both passes.
    m_render.SetFontSource(&vantoru_test::PinnedFonts());
    std::unique_ptr<iFont> font(m_render.CreateFontEx(L"plain sans", 9, 0, 0, 0));
    ASSERT_TRUE(font);

    // The first pass, with merging off, is the reference; the second pass draws the same scene
    // merged.
    m_graphics.Batch().SetMerging(false);
    DrawScene(texture.get(), font.get());
    const auto oneByOne = Pixels();
    m_graphics.Batch().SetMerging(true);
    DrawScene(texture.get(), font.get());
    const auto merged = Pixels();
    // Counting the differing pixels makes a failure report how many pixels differ, not just that
    // some did.
    int differing = 0;
    for (std::size_t i = 0; i < merged.size(); ++i)
        differing += merged[i] != oneByOne[i];
    EXPECT_EQ(differing, 0);
    // Without this check, a scene that drew nothing would also pass the comparison.
    EXPECT_NE(merged, std::vector<DWORD>(merged.size(), merged[0]));  // the scene drew something
}

}  // namespace
