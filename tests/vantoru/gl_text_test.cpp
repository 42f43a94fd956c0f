// Text drawn on the OpenGL back end and read back: characters of the code page's block and
// characters outside both blocks are drawn with their own glyphs.
#include <memory>
#include <vector>

#include "font_fixtures.h"
#include "gl_rig.h"
#include "vantoru/font.h"

namespace {

using vantoru_test::GlRig;

class GlText : public GlRig {
protected:
    void SetUp() override
    {
        GlRig::SetUp();
        m_render.SetFontSource(&vantoru_test::PinnedFonts());
        m_render.SetBlendMode(BlendMode::AlphaTinted);
    }
    std::unique_ptr<iFont> Font(const wchar_t* face, int points, int codePage)
    {
        return std::unique_ptr<iFont>(m_render.CreateFontEx(face, points, 0, codePage, 0));
    }
    // The pixels of the text drawn white on black at (4, 4).
    std::vector<DWORD> Drawn(iFont* font, const wchar_t* text)
    {
        m_render.SetColour(0xFFFFFFFFu);
        m_render.DrawText(font, 4, 4, text, 1.0f, 0);
        Frame();
        std::vector<DWORD> pixels;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                pixels.push_back(Pixel(x, y));
        return pixels;
    }
    static int Lit(const std::vector<DWORD>& pixels)
    {
        int lit = 0;
        for (DWORD p : pixels)
            lit += (p & 0xFFFFFFu) != 0;
        return lit;
    }
};

TEST_F(GlText, ACyrillicLetterAtCodePage866IsItsOwnGlyphAsItIsOutsideTheBlocks)
{
    auto cyrillic = Font(L"plain sans", 13, 866);
    auto latin = Font(L"plain sans", 13, 0);
    ASSERT_TRUE(cyrillic && latin);
    const auto zhe = Drawn(cyrillic.get(), L"\x0416");
    EXPECT_GT(Lit(zhe), 10);
    EXPECT_EQ(Drawn(latin.get(), L"\x0416"), zhe);  // on demand at code page 0: the same glyph
    EXPECT_NE(Drawn(latin.get(), L"\x0016"), zhe);  // what entry 246 holds there
}

TEST_F(GlText, ChineseAndHebrewCharactersAreDrawnWithTheirOwnGlyphs)
{
    struct Case {
        const wchar_t* face;
        int codePage;
        const wchar_t* character;
        const wchar_t* replacement;  // the block's glyph the character's low byte would pick
    };
    const Case cases[] = {
        {L"hanzi sans", 866, L"\x4E2D", L"\x042D"},
        {L"plain sans", 866, L"\x4E2D", L"\x042D"},  // a face without it: another font's glyph
        {L"hebrew sans", 862, L"\x05D0", L"\x00D0"},
    };
    for (const Case& c : cases) {
        auto font = Font(c.face, 13, c.codePage);
        ASSERT_TRUE(font);
        const auto own = Drawn(font.get(), c.character);
        const auto replacement = Drawn(font.get(), c.replacement);
        EXPECT_GT(Lit(own), 10) << static_cast<int>(c.character[0]);
        EXPECT_GT(Lit(replacement), 10);
        EXPECT_NE(own, replacement) << static_cast<int>(c.character[0]);
        EXPECT_NE(own, Drawn(font.get(), L"\x0378")) << static_cast<int>(c.character[0]);  // no font has it
    }
}

TEST_F(GlText, ShadowedTextDrawsTheShadowUnderTheText)
{
    auto font = Font(L"plain sans", 13, 0);
    ASSERT_TRUE(font);
    m_render.SetTextShadowOffset(2, 1);
    m_render.SetTextShadowColour(0xFFFF0000u);
    m_render.SetColour(0xFF00FF00u);
    m_render.DrawTextShadow(font.get(), 4, 4, L"I", 1.0f, 0);
    Frame();
    int red = 0, green = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const DWORD p = Pixel(x, y);
            red += (p & 0xFF0000u) == 0xFF0000u && (p & 0xFF00u) == 0;
            green += (p & 0xFF00u) == 0xFF00u && (p & 0xFF0000u) == 0;
        }
    EXPECT_GT(red, 5);
    EXPECT_GT(green, 5);
}

}  // namespace
