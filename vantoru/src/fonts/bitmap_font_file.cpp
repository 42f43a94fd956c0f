/*
 * Parses a bitmap font from a chunk stream and answers glyph lookups over the result.
 * ReadBitmapFontFile walks the chunks after "FNT_" until a zero-length header, filling rectangles,
 * map, INFO fields and texels, then derives the space width and line height from the glyphs when
 * INFO gave none.
 */
#include "fonts/bitmap_font_file.h"

#include <algorithm>

#include "plat/byte_order.h"

namespace fonts {
namespace {

// Bits of the INFO record's 16-bit flags word at offset 6, each enabling one field read below.
constexpr std::uint16_t InfoLineHeight = 0x0004;
constexpr std::uint16_t InfoSpaceWidth = 0x0008;
constexpr std::uint16_t InfoDxt5 = 0x0010;

// The whole body of the current chunk, refused when it runs past the data.
bool ReadWholeBody(ChunkStream& stream, std::uint32_t length, std::vector<std::uint8_t>* body)
{
    // Checking against Remaining first keeps a huge declared length from resizing the buffer at
    // all.
    if (length > stream.Remaining())
        return false;
    body->resize(length);
    return stream.ReadBody(length, body->data());
}

}  // namespace

int BitmapFontFile::GlyphIndex(int character) const
{
    if (character < 0)
        return -1;
    // Codes above 255 fold into the map: 300 gives (44 + 112) mod 256 = 156.
    if (character >= 256)
        character = (character % 256 + 112) % 256;
    const std::uint8_t index = map[static_cast<std::size_t>(character)];
    return index == NoGlyph || index >= glyphs.size() ? -1 : index;
}

int BitmapFontFile::GlyphWidth(int character) const
{
    if (character == 32)
        return spaceWidth;
    const int index = GlyphIndex(character);
    if (index < 0)
        return 0;
    return glyphs[static_cast<std::size_t>(index)].right - glyphs[static_cast<std::size_t>(index)].left + 1;
}

std::uint32_t BitmapFontFile::TextureSide() const
{
    const std::uint64_t bytesPerTexel = dxt5 ? 1 : 2;
    std::uint64_t side = 4;
    // Doubles a side from 4 until side squared times the bytes per texel covers the data: 40000
    // A4R4G4B4 bytes need 2 bytes per texel, 128 gives 32768, too few, so 256 is chosen.
    while (side * side * bytesPerTexel < texels.size())
        side *= 2;
    return static_cast<std::uint32_t>(side);
}

bool ReadBitmapFontFile(ChunkStream& stream, BitmapFontFile* out)
{
    *out = BitmapFontFile {};
    out->map.fill(BitmapFontFile::NoGlyph);
    stream.NextHeader();
    if (stream.Header().tag != ChunkTag("FNT_"))
        return false;
    out->lineHeight = -1;
    bool haveRects = false, haveMap = false, haveTexels = false;
    std::vector<std::uint8_t> body;
    // The "FNT_" body is the other chunks: its length is not used.
    for (stream.NextHeader(); stream.Header().length != 0; stream.NextHeader()) {
        const std::uint32_t tag = stream.Header().tag, length = stream.Header().length;
        if (tag == ChunkTag("SOFS")) {
            if (!ReadWholeBody(stream, length, &body))
                return false;
            // Each rectangle is four little-endian 16-bit values in 8 bytes; a remainder under 8
            // bytes is dropped.
            out->glyphs.resize(length / 8);
            for (std::size_t i = 0; i < out->glyphs.size(); ++i) {
                const std::uint8_t* p = body.data() + i * 8;
                out->glyphs[i]
                    = {plat::ReadLe16(p), plat::ReadLe16(p + 2), plat::ReadLe16(p + 4), plat::ReadLe16(p + 6)};
            }
            out->glyphHeight = out->glyphs.empty() ? 0 : out->glyphs[0].bottom - out->glyphs[0].top + 1;
            haveRects = true;
        } else if (tag == ChunkTag("INFO")) {
            if (!ReadWholeBody(stream, length, &body))
                return false;
            // The record is used only when it has at least 12 bytes and its first 32-bit value is
            // at least 64.
            if (body.size() >= 12 && plat::ReadLe32(body.data()) >= 64) {
                const std::uint16_t flags = plat::ReadLe16(body.data() + 6);
                if (flags & InfoSpaceWidth)
                    out->spaceWidth = body[11];
                if (flags & InfoLineHeight)
                    out->lineHeight = body[10];
                out->dxt5 = (flags & InfoDxt5) != 0;
            }
        } else if (tag == ChunkTag("SMAP")) {
            // Only the first 256 bytes fill the map; the rest are skipped so the next header lines
            // up.
            const std::uint32_t mapped = std::min<std::uint32_t>(length, 256);
            if (!stream.ReadBody(mapped, out->map.data()))
                return false;
            if (length > mapped && !stream.ReadBody(length - mapped, nullptr))
                return false;
            haveMap = true;
        } else if (tag == ChunkTag("TEXT")) {
            if (!ReadWholeBody(stream, length, &out->texels))
                return false;
            haveTexels = true;
        } else if (!stream.ReadBody(length, nullptr)) {
            return false;
        }
    }
    if (!haveRects || !haveMap || !haveTexels)
        return false;
    // The space falls back to the width of 'w'; lineHeight started at -1, so an explicit 0 from
    // INFO is kept.
    if (out->spaceWidth == 0)
        out->spaceWidth = out->GlyphWidth('w');
    if (out->lineHeight < 0)
        out->lineHeight = out->glyphHeight;
    return true;
}

}  // namespace fonts
