// Engine fonts on the recording back end: glyph texture sizes and growth, the glyph layout,
// text extents, characters outside the two blocks, and the text vertices queued in the batch.
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "font_fixtures.h"
#include "graphics/gdi_font.h"
#include "plat/text.h"
#include "recording_rig.h"

namespace {

using graphics::GdiFont;
using vantoru_test::FixedSource;
using vantoru_test::PinnedFonts;
using vantoru_test::RecordingRig;

// A recording rig with a full-screen 800x600 device, its render states made and the fixed-advance
// source installed, so each font built from it has known cell sizes.
struct FontRig {
    RecordingRig rig;
    FixedSource fixed;

    // The texture size limit is set on the hardware caps before Create, so the device reports it
    // to the fonts.
    explicit FontRig(DWORD maxTexture = 2048)
    {
        rig.driver.adapters[0].halCaps.MaxTextureWidth = maxTexture;
        rig.driver.adapters[0].halCaps.MaxTextureHeight = maxTexture;
        EXPECT_EQ(rig.graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
        rig.render.CreateRenderStates();
        rig.render.SetFontSource(&fixed);
    }
    // CreateFontEx returns the interface; the render object builds a GdiFont, so the cast gives
    // the tests its texture and layout accessors, and the unique_ptr deletes the font.
    std::unique_ptr<GdiFont> Make(const wchar_t* face, int points, int style = 0, int codePage = 0)
    {
        return std::unique_ptr<GdiFont>(
            static_cast<GdiFont*>(rig.render.CreateFontEx(face, points, style, codePage, 0)));
    }
    // The pinned system fonts are installed only for this one font, and the fixed source is put
    // back for later Make calls.
    std::unique_ptr<GdiFont> MakePinned(const wchar_t* face, int points, int style = 0, int codePage = 0)
    {
        rig.render.SetFontSource(&PinnedFonts());
        auto font = Make(face, points, style, codePage);
        rig.render.SetFontSource(&fixed);
        return font;
    }
};

// A glyph's cell in texels.
struct Cell {
    int left, top, right, bottom;
};
// Entries hold normalised texture coordinates; scaling by the texture size and rounding gives
// texels, e.g. a right edge of 7/512 in a 512-wide texture gives 7.
Cell CellOf(const GdiFont& font, int entry)
{
    const GdiFont::Entry& e = font.GlyphEntry(entry);
    const auto w = static_cast<float>(font.TextureWidth()), h = static_cast<float>(font.TextureHeight());
    return {static_cast<int>(e.left * w + 0.5f), static_cast<int>(e.top * h + 0.5f),
        static_cast<int>(e.right * w + 0.5f), static_cast<int>(e.bottom * h + 0.5f)};
}

// Copies the font texture as 16-bit texels, one row at a time, because the locked pitch can exceed
// width x 2 bytes.
std::vector<std::uint16_t> Texels(GdiFont& font)
{
    std::vector<std::uint16_t> texels(std::size_t {font.TextureWidth()} * font.TextureHeight());
    D3DLOCKED_RECT locked;
    d3d::Texture* texture = font.GetD3DTexture();
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), S_OK);
    for (UINT y = 0; y < font.TextureHeight(); ++y)
        std::memcpy(&texels[std::size_t {y} * font.TextureWidth()], static_cast<BYTE*>(locked.pBits) + y * locked.Pitch,
            font.TextureWidth() * 2);
    texture->UnlockRect(0);
    return texels;
}

// Starts at -1 so a value GetTextExtent never wrote shows up.
std::array<int, 2> Extent(iFont& font, const wchar_t* text)
{
    int size[2] = {-1, -1};
    font.GetTextExtent(text, size);
    return {size[0], size[1]};
}

// The requested pixel height is points x 96 / 72, rounded: 11 gives 14.67, so 15; 41 gives 54.67,
// so 55. The texture grows in steps: up to 14 points 512x256, up to 40 points 1024x512, then
// 2048x1024.
TEST(GdiFont, TextureSizeAndPixelHeightFollowThePointSize)
{
    struct Case {
        int points;
        UINT width, height;
        int pixels;  // points at 96 dpi, rounded
    };
    const Case cases[] = {
        {9, 512, 256, 12},
        {11, 512, 256, 15},
        {13, 512, 256, 17},
        {14, 512, 256, 19},
        {15, 1024, 512, 20},
        {40, 1024, 512, 53},
        {41, 2048, 1024, 55},
    };
    FontRig f;
    for (const Case& c : cases) {
        auto font = f.Make(L"plain sans", c.points);
        ASSERT_TRUE(font) << c.points;
        EXPECT_EQ(font->TextureWidth(), c.width) << c.points;
        EXPECT_EQ(font->TextureHeight(), c.height) << c.points;
        EXPECT_EQ(font->FontScale(), 1.0f);
        EXPECT_EQ(f.fixed.lastRequest.pixelHeight, c.pixels) << c.points;
        EXPECT_EQ(font->GetSize(), c.points);
    }
    // Style bit 1 asks for bold and bit 2 for italic, so 3 asks for both.
    auto bold = f.Make(L"x", 9, 3);
    EXPECT_TRUE(f.fixed.lastRequest.bold && f.fixed.lastRequest.italic);
}

// With textures capped at 1024, a 41-point font that would take 2048x1024 gets 1024x1024 and a
// scale of 0.5. It is rasterised at 48 dpi: 41 x 48 / 72 = 27.33, so 27.
TEST(GdiFont, ADeviceWithSmallTexturesScalesTheFontDown)
{
    FontRig f(1024);
    auto font = f.Make(L"plain sans", 41);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->TextureWidth(), 1024u);
    EXPECT_EQ(font->TextureHeight(), 1024u);
    EXPECT_EQ(font->FontScale(), 0.5f);
    EXPECT_EQ(f.fixed.lastRequest.pixelHeight, 27);  // 41 points at 48 dpi

    // Drawing enlarges the glyphs by 1 / scale; extents keep the texture's sizes.
    f.rig.render.DrawText(font.get(), 0, 0, L"a", 1.0f, 0);
    const auto& v = f.rig.graphics.Batch().Vertices();
    // One glyph is queued as six vertices, two triangles.
    ASSERT_EQ(v.Size(), 6u);
    EXPECT_FLOAT_EQ(v[2].x - v[0].x, 14.0f);
    EXPECT_EQ(Extent(*font, L"a")[0], 7);
}

TEST(GdiFont, AGlyphTextureTooSmallForItsLayoutGrows)
{
    FontRig f;
    f.fixed.advance = 30;  // 480 cells of 31 pixels in rows of 512: 30 rows of 23
    // At 14 points the texture starts at 512x256. The layout needs more rows, so only the height
    // doubles, up to 1024, and the last glyph's bottom below 512 shows the second doubling was
    // needed.
    auto font = f.Make(L"wide", 14);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->TextureWidth(), 512u);
    EXPECT_EQ(font->TextureHeight(), 1024u);
    // The last entry of the block, which is the lowest in the layout.
    const Cell last = CellOf(*font, GdiFont::BlockGlyphs - 1);
    EXPECT_LE(last.bottom, 1024);
    EXPECT_GT(last.bottom, 512);

    // A real wide face: the monospaced bold face at 14 points outgrows 256 rows.
    auto mono = f.MakePinned(L"typewriter", 14, 1);
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->TextureHeight(), 512u);
    EXPECT_LE(CellOf(*mono, GdiFont::BlockGlyphs - 1).bottom, 512);
}

// At 9 points the fixed cells are 7 x (12 + 3) = 15. The first cell covers texels 0-6 of rows
// 0-14, column 7 is the one-texel gap, and the next cell begins at column 8. Covered texels are
// 0xFFFF and gap texels 0.
TEST(GdiFont, TexelsAreWhiteWithTheCoverageInAlphaAndGapsStayEmpty)
{
    FontRig f;
    auto font = f.Make(L"plain sans", 9);
    ASSERT_TRUE(font);
    const auto texels = Texels(*font);
    const Cell first = CellOf(*font, 0);
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(first.top, 0);
    EXPECT_EQ(first.right, 7);
    EXPECT_EQ(first.bottom, 15);
    EXPECT_EQ(texels[0], 0xFFFFu);
    EXPECT_EQ(texels[6], 0xFFFFu);
    EXPECT_EQ(texels[7], 0u);  // the gap
    EXPECT_EQ(texels[8], 0xFFFFu);
    // Row 15, column 0: the gap row under the first row of cells.
    EXPECT_EQ(texels[15 * 512], 0u);  // the gap below the first row
}

// Every glyph lies inside the texture, one pixel after the one before it or at the start of the
// next row; its width is the face's advance; nothing is drawn outside the cells.
void ExpectLayoutRules(GdiFont& font, fonts::Rasteriser& rasteriser, const std::string& name)
{
    // Each texel inside a glyph cell is marked, so at the end any texel left unmarked must be
    // zero.
    const auto texels = Texels(font);
    std::vector<bool> inCell(texels.size(), false);
    Cell previous {};
    for (int i = 0; i < GdiFont::BlockGlyphs; ++i) {
        // Entries 0-223 hold characters 32-255; entries from 224 onward hold the block that starts
        // at BlockStart().
        const char32_t c = i < 224 ? static_cast<char32_t>(32 + i) : font.BlockStart() + (i - 224);
        const Cell cell = CellOf(font, i);
        const fonts::CellSize size = rasteriser.Measure(c);
        ASSERT_EQ(cell.right - cell.left, size.width) << name << " entry " << i;
        ASSERT_EQ(cell.bottom - cell.top, size.height) << name << " entry " << i;
        ASSERT_GE(cell.left, 0);
        // A cell may end at width - 1 at most, so the last texel column is never used.
        ASSERT_LE(cell.right, static_cast<int>(font.TextureWidth()) - 1) << name << " entry " << i;
        ASSERT_LE(cell.bottom, static_cast<int>(font.TextureHeight())) << name << " entry " << i;
        if (i > 0) {
            const bool sameRow = cell.top == previous.top;
            if (sameRow) {
                ASSERT_EQ(cell.left, previous.right + 1) << name << " entry " << i;
            } else {
                // A new row starts at column 0, one texel below the previous cell's bottom.
                ASSERT_TRUE(cell.left == 0 && cell.top == previous.bottom + 1) << name << " entry " << i;
            }
        }
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                inCell[std::size_t(y) * font.TextureWidth() + x] = true;
        previous = cell;
    }
    for (std::size_t at = 0; at < texels.size(); ++at) {
        if (!inCell[at]) {
            ASSERT_EQ(texels[at], 0u) << name << " texel " << at;
        }
    }
}

// Each game face, at the code page and style the game uses, is built from the pinned fonts. The
// same face is then opened again at the font's pixel height to measure every glyph against the
// layout rules.
TEST(GdiFont, TheGameFacesKeepTheLayoutRules)
{
    struct Case {
        const wchar_t* face;
        int points, style, codePage;
    };
    const Case cases[] = {
        {L"plain sans", 9, 1, 866},
        {L"plain sans", 13, 0, 852},
        {L"typewriter", 12, 1, 866},
        {L"casual sans", 9, 1, 866},
        {L"hanzi sans", 13, 1, 866},
        {L"hebrew sans", 12, 1, 862},
        {L"plain sans", 18, 2, 1253},
    };
    FontRig f;
    for (const Case& c : cases) {
        auto font = f.MakePinned(c.face, c.points, c.style, c.codePage);
        ASSERT_TRUE(font) << plat::WideToUtf8(c.face);
        // Bold comes from style bit 1 and italic from bit 2; the last field is false.
        fonts::FontRequest request {c.face, font->PixelHeight(), (c.style & 1) != 0, (c.style & 2) != 0, false};
        auto rasteriser = PinnedFonts().Open(request);
        ASSERT_TRUE(rasteriser);
        ExpectLayoutRules(*font, *rasteriser, plat::WideToUtf8(c.face) + " " + std::to_string(c.points));
    }
}

TEST(GdiFont, FacesResolveThroughTheDataSetsMapAndAMissingOneFallsBackToDejaVuSans)
{
    FontRig f;
    auto plain = f.MakePinned(L"plain sans", 11);
    auto missing = f.MakePinned(L"no such face at all", 11);
    auto dejavu = f.MakePinned(L"DejaVu Sans", 11);
    auto mono = f.MakePinned(L"typewriter", 11);
    auto casual = f.MakePinned(L"casual sans", 11);
    ASSERT_TRUE(plain && missing && dejavu && mono && casual);
    const wchar_t* pangram = L"Sphinx of black quartz, judge my vow";
    // The casual face measures differently from DejaVu Sans. An unknown name keeps its text as the
    // face name but measures exactly like DejaVu Sans, and so does plain sans.
    EXPECT_NE(Extent(*casual, pangram)[0], Extent(*dejavu, pangram)[0]);
    EXPECT_EQ(std::wstring(missing->GetFaceName()), L"no such face at all");
    for (const wchar_t* text : {L"Quartz fix", L"WWW mmm", L"il1|"}) {
        EXPECT_EQ(Extent(*missing, text), Extent(*dejavu, text));
        EXPECT_EQ(Extent(*plain, text), Extent(*dejavu, text));
    }
    // The typewriter face gives equal widths for "iiii" and "WWWW", and plain sans does not.
    EXPECT_EQ(Extent(*mono, L"iiii")[0], Extent(*mono, L"WWWW")[0]);
    EXPECT_NE(Extent(*plain, L"iiii")[0], Extent(*plain, L"WWWW")[0]);

    // Without the data set's map the game's names are unknown faces: DejaVu Sans, not monospaced.
    auto unmapped = fonts::MakeSystemFontSource("/no/such/fonts.conf", "/no/such/folder");
    ASSERT_TRUE(unmapped);
    f.rig.render.SetFontSource(unmapped.get());
    auto plainMono = f.Make(L"typewriter", 11);
    f.rig.render.SetFontSource(&f.fixed);
    ASSERT_TRUE(plainMono);
    EXPECT_EQ(Extent(*plainMono, L"WWW iii"), Extent(*dejavu, L"WWW iii"));

    // A 120-character face name is cut to 79 characters.
    const std::wstring longName(120, L'n');
    auto cut = f.MakePinned(longName.c_str(), 9);
    ASSERT_TRUE(cut);
    EXPECT_EQ(std::wstring(cut->GetFaceName()).size(), 79u);
}

// Cells are 7 x 15. Width is the longest line: "a\nbc" gives 14 over two lines, and "\n\n" gives
// width 0 over three lines. U+0416 is above 255, so its cell is twice as wide: 14.
TEST(GdiFont, TextExtents)
{
    struct Case {
        const wchar_t* text;
        int width, lines;
    };
    const Case cases[] = {
        {L"", 0, 1}, {L"abc", 21, 1}, {L"a\nbc", 14, 2}, {L"abc\nd", 21, 2},
        {L"a\tb\x01\r", 14, 1},               // control characters neither draw nor advance
        {L"\n\n", 0, 3}, {L"\x0416", 14, 1},  // outside the blocks: its own (wider) glyph
    };
    FontRig f;
    auto font = f.Make(L"plain sans", 9);  // cells 7 x 15
    for (const Case& c : cases)
        EXPECT_EQ(Extent(*font, c.text), (std::array<int, 2> {c.width, 15 * c.lines})) << plat::WideToUtf8(c.text);
    // A null text leaves the size unwritten, and a null size array is accepted.
    int untouched[2] = {-1, -1};
    font->GetTextExtent(nullptr, untouched);
    EXPECT_EQ(untouched[0], -1);
    font->GetTextExtent(L"a", nullptr);
}

// At code page 866 the block starts at U+0400, so U+0416 sits at entry 224 + 0x16 = 246 with the
// face's own width. At code page 0 it falls outside both blocks: the first measure adds an extra
// page with the same width.
TEST(GdiFont, ACyrillicLetterAtCodePage866UsesTheBlocksGlyphAndElsewhereItsOwn)
{
    FontRig f;
    auto cyrillic = f.MakePinned(L"plain sans", 11, 0, 866);
    auto latin = f.MakePinned(L"plain sans", 11, 0, 0);
    ASSERT_TRUE(cyrillic && latin);
    EXPECT_EQ(cyrillic->BlockStart(), 0x0400u);
    fonts::FontRequest request {L"plain sans", cyrillic->PixelHeight(), false, false, false};
    auto rasteriser = PinnedFonts().Open(request);
    const Cell zhe = CellOf(*cyrillic, 246);  // 0x16 + 224
    EXPECT_EQ(zhe.right - zhe.left, rasteriser->Measure(0x0416).width);
    EXPECT_EQ(Extent(*cyrillic, L"\x0416")[0], rasteriser->Measure(0x0416).width);
    // At code page 0 the letter is outside both blocks and gets its own glyph on a page.
    EXPECT_EQ(latin->PageCount(), 0u);
    EXPECT_EQ(Extent(*latin, L"\x0416"), Extent(*cyrillic, L"\x0416"));
    EXPECT_EQ(latin->PageCount(), 1u);
    // Its width is not that of the pair U+0016 U+00D0.
    EXPECT_NE(Extent(*latin, L"\x0416")[0], Extent(*latin, L"\x0016\x00D0")[0]);
}

// The texture limit is 512. Characters above 255 take 14 x 15 cells, so 34 of them, at 15 texels
// each with their gaps, fill one 510-texel row, and the extra page is 512x32.
TEST(GdiFont, ExtraPagesGrowAsTheyFillAndAFullOneStartsAnother)
{
    FontRig f(512);
    auto font = f.Make(L"plain sans", 9);  // 512 x 256, cells 7 x 15, extras 14 x 15
    ASSERT_TRUE(font);
    std::wstring text;
    for (wchar_t c = 0x4E00; c < 0x4E00 + 34; ++c)  // one row of 34 cells of 15 pixels
        text += c;
    EXPECT_EQ(Extent(*font, text.c_str())[0], 34 * 14);
    ASSERT_EQ(font->PageCount(), 1u);
    EXPECT_EQ(font->PageHeight(0), 32u);
    EXPECT_EQ(font->PageWidth(0), 512u);
    f.rig.render.DrawText(font.get(), 0, 0, L"\x4E00", 1.0f, 0);
    // The first vertex is the bottom-left corner, so its v is the glyph's bottom on the page: 15 /
    // 32.
    const float firstBottom = f.rig.graphics.Batch().Vertices()[0].v;

    text.clear();
    // 40 more rows make 41 rows of 16 = 656 texels, more than the 512 limit. Page 0 grows to 512,
    // and the rows left over go to a second page of 256.
    for (wchar_t c = 0x5000; c < 0x5000 + 34 * 40; ++c)  // 40 more rows: 41 x 16 = 656 > 512
        text += c;
    EXPECT_EQ(Extent(*font, text.c_str())[0], 34 * 40 * 14);
    ASSERT_EQ(font->PageCount(), 2u);
    EXPECT_EQ(font->PageHeight(0), 512u);
    EXPECT_EQ(font->PageHeight(1), 256u);  // the rows left over, a power of two
    EXPECT_EQ(Extent(*font, L"\x4E00")[0], 14);

    // The first glyph is now drawn with the grown page's coordinates.
    f.rig.render.DrawText(font.get(), 0, 0, L"\x4E00", 1.0f, 0);
    const auto& v = f.rig.graphics.Batch().Vertices();
    ASSERT_EQ(v.Size(), 12u);
    // The first glyph's cell did not move, but page 0 is now 512 high, so its bottom becomes 15 /
    // 512. Vertex 6 is the first vertex of the second draw.
    EXPECT_FLOAT_EQ(firstBottom, 15.0f / 32.0f);
    EXPECT_FLOAT_EQ(v[6].v, 15.0f / 512.0f);
}

// 200 glyphs make 1200 vertices queued as two commands: 169 glyphs (1014 vertices), then 31 (186).
// Each glyph is offset by -0.5: left 10 - 0.5 = 9.5, top 19.5, right 9.5 + 7, bottom 19.5 + 15.
// Corner colours go bottom-left [0], top-left [1], top-right [2], bottom-right [3], and depth 3
// gives z 0.2.
TEST(GdiFont, ATwoHundredCharacterLineIsQueuedInTwoAppendsWithTheCornerColours)
{
    FontRig f;
    auto font = f.Make(L"plain sans", 9);  // cells 7 x 15 in a 512 x 256 texture
    ASSERT_TRUE(font);
    const ArgbColour corners[4] = {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u};
    f.rig.render.SetCornerColours(corners);
    f.rig.render.SetDepth(3.0f);
    const std::wstring line(200, L'a');
    f.rig.render.DrawText(font.get(), 10, 20, line.c_str(), 1.0f, 0);

    const graphics::SpriteBatch& batch = f.rig.graphics.Batch();
    ASSERT_EQ(batch.CommandCount(), 2u);
    EXPECT_EQ(batch.VertexCount(), 1200u);  // 1014 (169 glyphs), then 186
    const auto& v = batch.Vertices();
    const GdiFont::Entry& a = font->GlyphEntry('a' - 32);
    struct Corner {
        float x, y, u, v;
        ArgbColour colour;
    };
    // Bottom-left, top-left, bottom-right, top-right, bottom-right, top-left.
    const Corner expected[6] = {
        {9.5f, 34.5f, a.left, a.bottom, corners[0]},
        {9.5f, 19.5f, a.left, a.top, corners[1]},
        {16.5f, 34.5f, a.right, a.bottom, corners[3]},
        {16.5f, 19.5f, a.right, a.top, corners[2]},
        {16.5f, 34.5f, a.right, a.bottom, corners[3]},
        {9.5f, 19.5f, a.left, a.top, corners[1]},
    };
    // Glyph 168 ends the first append and 169 starts the second.
    for (std::uint32_t glyph : {0u, 168u, 169u, 199u}) {
        for (int i = 0; i < 6; ++i) {
            const graphics::SpriteVertex& got = v[glyph * 6 + i];
            EXPECT_FLOAT_EQ(got.x, expected[i].x + 7.0f * static_cast<float>(glyph)) << glyph << " " << i;
            EXPECT_FLOAT_EQ(got.y, expected[i].y);
            EXPECT_FLOAT_EQ(got.u, expected[i].u);
            EXPECT_FLOAT_EQ(got.v, expected[i].v);
            EXPECT_EQ(got.diffuse, expected[i].colour);
            EXPECT_FLOAT_EQ(got.z, 0.2f);
            EXPECT_EQ(got.rhw, 1.0f);
        }
    }

    // Without corner colours: the current colour four times; a line break returns the pen.
    f.rig.render.SetCornerColours(nullptr);
    f.rig.render.SetColour(0x80FF0000u);
    f.rig.render.DrawText(font.get(), 0, 0, L"a\nb", 2.0f, 0);
    ASSERT_EQ(batch.VertexCount(), 1212u);
    EXPECT_EQ(v[1200].diffuse, 0x80FF0000u);
    EXPECT_FLOAT_EQ(v[1206 + 1].x, -0.5f);
    EXPECT_FLOAT_EQ(v[1206 + 1].y, 30.0f - 0.5f);
    EXPECT_FLOAT_EQ(v[1206 + 2].x, 14.0f - 0.5f);
}

// Without a device CreateFontEx gives no font. A source that opens no rasteriser also gives none,
// and DrawText with a null font queues nothing.
TEST(GdiFont, NoDeviceOrNoFaceGivesNoFontAndNoFontDrawsNothing)
{
    RecordingRig rig;
    FixedSource fixed;
    rig.render.SetFontSource(&fixed);
    EXPECT_EQ(rig.render.CreateFontEx(L"plain sans", 9, 0, 0, 0), nullptr);

    FontRig f;
    class Nothing : public fonts::FontSource {
        std::unique_ptr<fonts::Rasteriser> Open(const fonts::FontRequest&) override { return nullptr; }
    } nothing;
    f.rig.render.SetFontSource(&nothing);
    EXPECT_EQ(f.rig.render.CreateFont(L"plain sans", 9, 0), nullptr);
    f.rig.render.DrawText(nullptr, 0, 0, L"text", 1.0f, 0);
    EXPECT_EQ(f.rig.graphics.Batch().CommandCount(), 0u);
}

}  // namespace
