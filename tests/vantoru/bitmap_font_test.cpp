// Bitmap fonts read from chunk files, measured and drawn through the sprite batch, on the
// recording back end.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "bitmap_font_file.h"
#include "fonts/chunk_stream.h"
#include "graphics/simple_texture.h"
#include "plat/byte_order.h"
#include "recording_rig.h"
#include "temp_folder.h"
#include "vantoru/bitmap_font.h"
#include "vantoru/texture.h"

namespace {

using testsupport::CharacterMap;
using testsupport::FontChunk;
using testsupport::FontFile;
using testsupport::FontInfo;
using testsupport::GlyphRects;
using testsupport::TextureBits;

// Bit flags for FontInfo's flags field. Their values must match the bits the loader tests.
constexpr unsigned LineHeightGiven = 0x0004, SpaceWidthGiven = 0x0008, Dxt5Data = 0x0010;

// Font loading needs a created 800 x 600 device and render states, so every test that loads a font
// builds this rig first.
struct FontRig : vantoru_test::RecordingRig {
    FontRig()
    {
        EXPECT_EQ(graphics.Create(nullptr, 800, 600, 32, 1), S_OK);
        render.CreateRenderStates();
    }
    // Takes ownership of the loaded font; an empty pointer means the load was refused.
    std::unique_ptr<iBitmapFont> Load(const std::vector<std::uint8_t>& file)
    {
        return std::unique_ptr<iBitmapFont>(
            render.LoadBitmapFontFromMemory(file.data(), static_cast<unsigned>(file.size())));
    }
};

// 'A' is glyph 0 (10 x 16), 'B' glyph 1 (5 x 16), 'w' glyph 2 (7 x 16); '?' maps to the "no glyph" 255.
FontChunk Rects() { return GlyphRects({{0, 0, 9, 15}, {10, 0, 14, 15}, {20, 0, 26, 15}}); }
// Every character not listed here maps to no glyph.
FontChunk Map() { return CharacterMap({{'A', 0}, {'B', 1}, {'w', 2}}); }

TEST(BitmapFont, TheThreeRequiredChunksAloneLoadWithSpaceAsWideAsWAndLinesAsHighAsGlyphs)
{
    FontRig rig;
    auto font = rig.Load(FontFile({Rects(), Map(), TextureBits(100)}));
    ASSERT_NE(font, nullptr);
    // With no info chunk, the line height is glyph 0's height: rows 0..15 give 16.
    EXPECT_EQ(font->GetHeight(), 16);
    // With no info chunk, space takes the width of 'w': columns 20..26 give 7.
    EXPECT_EQ(font->GetGlyphWidth(' '), 7);
    EXPECT_EQ(font->GetGlyphWidth('B'), 5);
    EXPECT_EQ(font->GetGlyphWidth('?'), 0);
    EXPECT_TRUE(font->HasGlyph('A'));
    EXPECT_FALSE(font->HasGlyph('?'));
    RECT rect {};
    EXPECT_TRUE(font->GetGlyphRect('B', &rect));
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.right, 14);
    EXPECT_EQ(rect.bottom, 15);
    // Space has a width but no glyph, so there is no rectangle to return.
    EXPECT_FALSE(font->GetGlyphRect(' ', &rect));
    EXPECT_FALSE(font->GetGlyphRect('?', &rect));
    int size[2] = {0, 0};
    font->GetTextExtent(L"AB\nA?", size);  // lines of 10 + 5 and 10 + 7
    // The wider line sets the width: "A?" is 10 + 7 = 17, because an unmapped character advances
    // by the space width. Two lines of 16 give a height of 32.
    EXPECT_EQ(size[0], 17);
    EXPECT_EQ(size[1], 32);
}

TEST(BitmapFont, InfoIsReadWhenItsRecordIsLargeEnoughAndTheChunksAfterItStillCount)
{
    FontRig rig;
    // Before the required chunks, with an unknown chunk between.
    auto given = rig.Load(FontFile({FontInfo(64, LineHeightGiven | SpaceWidthGiven, 20, 4), {"XTRA", {1, 2, 3}},
        Rects(), Map(), TextureBits(100)}));
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->GetGlyphWidth(' '), 4);
    int size[2] = {0, 0};
    given->GetTextExtent(L"A\nA", size);
    // Two lines at the given line height of 20 make 40.
    EXPECT_EQ(size[1], 40);
    // A 32-byte record: its flags are ignored.
    auto ignored = rig.Load(
        FontFile({Rects(), FontInfo(32, LineHeightGiven | SpaceWidthGiven, 20, 4), Map(), TextureBits(100)}));
    ASSERT_NE(ignored, nullptr);
    EXPECT_EQ(ignored->GetGlyphWidth(' '), 7);
    ignored->GetTextExtent(L"A", size);
    EXPECT_EQ(size[1], 16);
}

TEST(BitmapFont, TheTextureIsTheSmallestSquareThatHoldsTheData)
{
    FontRig rig;
    // The cases fit sides doubling from 4. A4R4G4B4 takes 2 bytes a texel and DXT5 1 byte, so 5000
    // bytes need 64 × 64 × 2 = 8192 or 128 × 128 = 16384. Exactly 8192 bytes still fit 64.
    struct Case {
        unsigned flags;
        std::size_t bytes;
        int side;
        D3DFORMAT format;
    } cases[] = {
        {0, 5000, 64, D3DFMT_A4R4G4B4},  // 32 x 32 x 2 = 2048 is too small
        {Dxt5Data, 5000, 128, D3DFMT_DXT5},
        {0, 1, 4, D3DFMT_A4R4G4B4},
        {0, 8192, 64, D3DFMT_A4R4G4B4},
    };
    for (const Case& c : cases) {
        auto font = rig.Load(FontFile({FontInfo(64, c.flags, 0, 0), Rects(), Map(), TextureBits(c.bytes, 0x5A)}));
        ASSERT_NE(font, nullptr) << c.bytes;
        iTexture* texture = font->GetTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetWidth(), c.side) << c.bytes;
        EXPECT_EQ(texture->GetHeight(), c.side) << c.bytes;
        EXPECT_EQ(texture->GetFormat(), c.format) << c.bytes;
    }
    // The data lands at the start of the texture's bits.
    auto font = rig.Load(FontFile({Rects(), Map(), TextureBits(32, 0xA5)}));
    ASSERT_NE(font, nullptr);
    // Read-only lock. Bytes 0 and 31 are the ends of the 32-byte fill.
    const auto* bits = static_cast<const std::uint8_t*>(font->GetTexture()->Lock(nullptr, D3DLOCK_READONLY));
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits[0], 0xA5);
    EXPECT_EQ(bits[31], 0xA5);
    font->GetTexture()->Unlock();
}

TEST(BitmapFont, DamagedFilesGiveNoFont)
{
    FontRig rig;
    auto noFntTag = FontFile({Rects(), Map(), TextureBits(10)});
    noFntTag[0] = 'X';
    auto textCutShort = FontFile({Rects(), Map(), TextureBits(10)});
    textCutShort.resize(textCutShort.size() - 1);
    // The third field gives the length written into the header, far beyond the bytes that actually
    // follow it.
    FontChunk hugeText {"TEXT", {1, 2, 3}, 0xFFFFFFF0ll};
    FontChunk hugeRects {"SOFS", {0, 0, 0, 0, 9, 0, 9, 0}, 0x7FFFFFFFll};
    FontChunk hugeSkip {"XTRA", {1}, 0x80000000ll};
    // In order: wrong file tag; file one byte short; no glyph rectangles; no character map; no
    // texture chunk; then three oversized chunk lengths; no glyph 0; a bare tag with no length.
    const std::vector<std::vector<std::uint8_t>> files {
        noFntTag,
        textCutShort,
        FontFile({Map(), TextureBits(10)}),
        FontFile({Rects(), TextureBits(10)}),
        FontFile({Rects(), Map()}),
        FontFile({Rects(), Map(), hugeText}),
        FontFile({hugeRects, Map(), TextureBits(10)}),
        FontFile({Rects(), Map(), hugeSkip, TextureBits(10)}),
        FontFile({GlyphRects({}), Map(), TextureBits(10)}),  // no glyph 0: height 0
        {'F', 'N', 'T', '_'},
    };
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(rig.Load(files[i]), nullptr) << "file " << i;
    // A null buffer and a zero size are both refused before any parsing.
    EXPECT_EQ(rig.render.LoadBitmapFontFromMemory(nullptr, 10), nullptr);
    EXPECT_EQ(rig.render.LoadBitmapFontFromMemory(files[0].data(), 0), nullptr);
}

TEST(BitmapFont, AMapEntryBeyondTheGlyphsIsNoGlyphAndHighCharactersFoldIntoTheMap)
{
    FontRig rig;
    // 'C' names glyph 7 of three; code 0x112 folds to entry (0x12 + 112) = 130.
    auto font = rig.Load(FontFile({Rects(), CharacterMap({{'A', 0}, {'C', 7}, {130, 1}}), TextureBits(10)}));
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->HasGlyph('C'));
    RECT rect {};
    EXPECT_FALSE(font->GetGlyphRect('C', &rect));
    EXPECT_EQ(font->GetGlyphWidth(0x112), 5);
    // A negative character code has no map entry, so its width is 0.
    EXPECT_EQ(font->GetGlyphWidth(-5), 0);
}

TEST(BitmapFont, LoadsFromAFileAndNotFromAMissingOne)
{
    FontRig rig;
    testsupport::TempFolder folder;
    const std::string path = folder.Write("fonts/Small.FNT", FontFile({Rects(), Map(), TextureBits(100)}));
    // The path is converted byte by byte to a wide string, which is correct only for ASCII paths
    // like the temporary ones here.
    std::unique_ptr<iBitmapFont> font(rig.render.LoadBitmapFont(std::wstring(path.begin(), path.end()).c_str()));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetGlyphWidth('A'), 10);
    EXPECT_EQ(rig.render.LoadBitmapFont((std::wstring(path.begin(), path.end()) + L".missing").c_str()), nullptr);
    auto shortened = FontFile({Rects(), Map(), TextureBits(100)});
    shortened.pop_back();
    const std::string cut = folder.Write("cut.fnt", shortened);
    EXPECT_EQ(rig.render.LoadBitmapFont(std::wstring(cut.begin(), cut.end()).c_str()), nullptr);
}

// A font written chunk by chunk through the chunk writer is the file the format describes and loads back;
// while the stream writes it reads nothing, and closing it ends the writing.
TEST(ChunkWriter, AFontWrittenChunkByChunkLoadsBackAndAWritingStreamReadsNothing)
{
    FontRig rig;
    testsupport::TempFolder folder;
    // Creating "Fonts" with a capital F lets the write below, spelled "fonts\\", show that the
    // folder is matched without regard to case.
    folder.Write("Fonts/other.fnt", "");
    const std::vector<FontChunk> chunks {
        FontInfo(64, LineHeightGiven | SpaceWidthGiven, 20, 4), Rects(), Map(), TextureBits(5000, 0x3C)};
    const std::vector<std::uint8_t> expected = FontFile(chunks);
    fonts::ChunkStream stream;
    // Resolved like a read: separators turned and the folder found without regard to case.
    ASSERT_TRUE(stream.OpenFileForWriting((folder / "fonts\\Written.fnt").c_str()));
    EXPECT_TRUE(stream.IsWriting());
    // The outer "FNT_" length counts everything after its own 8-byte header, so it is the whole
    // file size minus 8.
    EXPECT_TRUE(stream.WriteChunk({fonts::ChunkTag("FNT_"), static_cast<std::uint32_t>(expected.size() - 8)}, nullptr));
    for (const FontChunk& chunk : chunks) {
        stream.NextHeader();  // nothing to read: the stream stays open for writing
        EXPECT_TRUE(stream.IsWriting()) << chunk.tag;
        std::uint8_t byte = 0;
        EXPECT_FALSE(stream.ReadBody(1, &byte)) << chunk.tag;
        EXPECT_FALSE(stream.ReadBody(1, nullptr)) << chunk.tag;
        // The four tag characters are read as a little-endian 32-bit value, the same layout the
        // tag has on disk.
        const fonts::ChunkHeader header {plat::ReadLe32(reinterpret_cast<const std::uint8_t*>(chunk.tag.data())),
            static_cast<std::uint32_t>(chunk.body.size())};
        EXPECT_TRUE(stream.WriteChunk(header, chunk.body.data())) << chunk.tag;
    }
    stream.Close();
    EXPECT_FALSE(stream.IsWriting());
    // After Close the stream is neither reading nor writing, so the write is refused.
    EXPECT_FALSE(stream.WriteChunk({fonts::ChunkTag("SMAP"), 1}, "x"));
    EXPECT_EQ(folder.Read("Fonts/Written.fnt"), expected);

    const std::string path = folder / "Fonts/Written.fnt";
    std::unique_ptr<iBitmapFont> font(rig.render.LoadBitmapFont(std::wstring(path.begin(), path.end()).c_str()));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetHeight(), 16);
    EXPECT_EQ(font->GetGlyphWidth('B'), 5);
    // The info chunk written in the loop gives space 4 and line height 20, so these values prove
    // it was read back.
    EXPECT_EQ(font->GetGlyphWidth(' '), 4);
    int size[2] = {0, 0};
    font->GetTextExtent(L"A\nA", size);
    EXPECT_EQ(size[1], 40);
    // 5000 bytes of A4R4G4B4 data need the 64-texel square; the last data byte is 4999.
    EXPECT_EQ(font->GetTexture()->GetWidth(), 64);
    const auto* bits = static_cast<const std::uint8_t*>(font->GetTexture()->Lock(nullptr, D3DLOCK_READONLY));
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits[4999], 0x3C);
    font->GetTexture()->Unlock();
}

// The header alone or with its body, and the writes that cannot take place.
TEST(ChunkWriter, WritesTheHeaderAndTheBodyWhenGivenAndSaysWhenAWriteFails)
{
    testsupport::TempFolder folder;
    const std::uint8_t body[] = {1, 2, 3, 4, 5};
    struct Case {
        const char* what;
        std::uint32_t length;
        const void* data;
        std::vector<std::uint8_t> file;
    } cases[] = {
        {"a 5-byte chunk", 5, body, {'D', 'A', 'T', 'A', 5, 0, 0, 0, 1, 2, 3, 4, 5}},
        {"the header alone", 5, nullptr, {'D', 'A', 'T', 'A', 5, 0, 0, 0}},
        {"an empty chunk", 0, body, {'D', 'A', 'T', 'A', 0, 0, 0, 0}},
    };
    const std::string path = folder / "chunk.bin";
    fonts::ChunkStream stream;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same stream object is reopened for each case. Each open truncates the file, so only
        // that case's bytes remain.
        ASSERT_TRUE(stream.OpenFileForWriting(path.c_str()));
        EXPECT_TRUE(stream.WriteChunk({fonts::ChunkTag("DATA"), c.length}, c.data));
        stream.Close();
        EXPECT_EQ(folder.Read("chunk.bin"), c.file);
    }

    // A stream opened for reading writes nothing.
    ASSERT_TRUE(stream.OpenFile(path.c_str()));
    EXPECT_FALSE(stream.IsWriting());
    EXPECT_FALSE(stream.WriteChunk({fonts::ChunkTag("DATA"), 5}, body));
    stream.Close();
    // The last write case left an 8-byte header, and the refused write added nothing to it.
    EXPECT_EQ(std::filesystem::file_size(path), 8u);
    // Nowhere to write: no folder, or a device that is always full.
    EXPECT_FALSE(stream.OpenFileForWriting((folder / "missing/chunk.bin").c_str()));
    EXPECT_FALSE(stream.IsWriting());
    // Opening /dev/full succeeds; only the write fails, and WriteChunk must report that failure.
    if (std::filesystem::exists("/dev/full")) {
        ASSERT_TRUE(stream.OpenFileForWriting("/dev/full"));
        EXPECT_FALSE(stream.WriteChunk({fonts::ChunkTag("DATA"), 5}, body));
    }
}

TEST(DrawBitmapText, EachGlyphIsASpriteOfTheLineHeightAndGapsAdvanceByTheSpaceWidth)
{
    FontRig rig;
    // The depth is set but no vertex depth is checked here.
    rig.render.SetDepth(2.0f);
    auto font = rig.Load(FontFile({FontInfo(64, LineHeightGiven | SpaceWidthGiven, 20, 4), Rects(), Map(),
        TextureBits(8192)}));  // a 64 x 64 texture
    ASSERT_NE(font, nullptr);
    rig.render.DrawBitmapText(font.get(), 100, 50, L"AB?A\nB");
    EXPECT_EQ(rig.render.CurrentTexture(), font->GetTexture());
    // Destinations: A 100..109, B 109..113, '?' advances 4 to 117, A 117..126; then B on the next line.
    const int expected[][4] = {{100, 50, 109, 70}, {109, 50, 113, 70}, {117, 50, 126, 70}, {100, 70, 104, 90}};
    const auto& vertices = rig.graphics.Batch().Vertices();
    // Four quads of four vertices: 'A', 'B', 'A', 'B'; the unmapped '?' adds none.
    ASSERT_EQ(vertices.Size(), 16u);
    for (std::uint32_t glyph = 0; glyph < 4; ++glyph) {
        const auto& topLeft = vertices[glyph * 4];
        const auto& bottomRight = vertices[glyph * 4 + 2];
        // Every corner sits half a pixel up and left of its pixel position. This is the Direct3D
        // offset that lines texels up with pixels.
        EXPECT_FLOAT_EQ(topLeft.x, expected[glyph][0] - 0.5f) << glyph;
        EXPECT_FLOAT_EQ(topLeft.y, expected[glyph][1] - 0.5f) << glyph;
        EXPECT_FLOAT_EQ(bottomRight.x, expected[glyph][2] - 0.5f) << glyph;
        EXPECT_FLOAT_EQ(bottomRight.y, expected[glyph][3] - 0.5f) << glyph;
    }
    // B's texels: 10..14 of the 64-texel texture.
    EXPECT_FLOAT_EQ(vertices[4].u, 10.0f / 64.0f);
    EXPECT_FLOAT_EQ(vertices[6].u, 14.0f / 64.0f);
    rig.render.DrawBitmapText(nullptr, 0, 0, L"A");
    rig.render.DrawBitmapText(font.get(), 0, 0, nullptr);
    // A null font or null text draws nothing; the vertex count stays 16.
    EXPECT_EQ(vertices.Size(), 16u);
}

}  // namespace
