// Builds bitmap font files in memory for the tests and the fuzzer's seeds: a chunk file that starts
// with "FNT_" followed by the chunks given, in order.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct FontChunk {
    std::string tag;  // four characters
    std::vector<std::uint8_t> body;
    // The length written in the header; the body's size when negative.
    long long statedLength = -1;
};

inline void PutLe16(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    PutLe16(out, value & 0xFFFF);
    PutLe16(out, value >> 16);
}

inline std::vector<std::uint8_t> FontFile(const std::vector<FontChunk>& chunks)
{
    std::vector<std::uint8_t> rest;
    for (const FontChunk& chunk : chunks) {
        rest.insert(rest.end(), chunk.tag.begin(), chunk.tag.begin() + 4);
        PutLe32(rest,
            static_cast<std::uint32_t>(
                chunk.statedLength < 0 ? static_cast<long long>(chunk.body.size()) : chunk.statedLength));
        rest.insert(rest.end(), chunk.body.begin(), chunk.body.end());
    }
    std::vector<std::uint8_t> out {'F', 'N', 'T', '_'};
    PutLe32(out, static_cast<std::uint32_t>(rest.size()));
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// Glyph rectangles: left, top, right, bottom (inclusive).
inline FontChunk GlyphRects(const std::vector<std::array<unsigned, 4>>& rects)
{
    FontChunk chunk {"SOFS", {}};
    for (const auto& rect : rects)
        for (unsigned value : rect)
            PutLe16(chunk.body, value);
    return chunk;
}

// The character map: character code to glyph index, every other code 255.
inline FontChunk CharacterMap(const std::map<int, int>& glyphs)
{
    FontChunk chunk {"SMAP", std::vector<std::uint8_t>(256, 255)};
    for (const auto& [code, glyph] : glyphs)
        chunk.body[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(glyph);
    return chunk;
}

// An information record of recordSize bytes (at least 12).
inline FontChunk FontInfo(std::uint32_t recordSize, unsigned flags, unsigned lineHeight, unsigned spaceWidth)
{
    FontChunk chunk {"INFO", {}};
    PutLe32(chunk.body, recordSize);
    PutLe16(chunk.body, 0);
    PutLe16(chunk.body, flags);
    PutLe16(chunk.body, 0);
    chunk.body.push_back(static_cast<std::uint8_t>(lineHeight));
    chunk.body.push_back(static_cast<std::uint8_t>(spaceWidth));
    chunk.body.resize(recordSize < 12 ? 12 : recordSize, 0);
    return chunk;
}

inline FontChunk TextureBits(std::size_t bytes, std::uint8_t fill = 0xFF)
{
    return FontChunk {"TEXT", std::vector<std::uint8_t>(bytes, fill)};
}

}  // namespace testsupport
