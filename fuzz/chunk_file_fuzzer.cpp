// Chunk files from hostile bytes: every header and body through the chunk stream, then the same
// bytes read as a bitmap font file and the font's lookups exercised.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fonts/bitmap_font_file.h"
#include "fonts/chunk_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    const auto size32 = static_cast<std::uint32_t>(size);
    fonts::ChunkStream stream;
    if (stream.OpenMemory(data, size32)) {
        std::vector<std::uint8_t> body;
        for (stream.NextHeader(); stream.Header().length != 0; stream.NextHeader()) {
            const std::uint32_t length = stream.Header().length;
            if (length <= stream.Remaining() && length % 2 == 0) {
                body.resize(length);
                stream.ReadBody(length, body.data());
            } else if (!stream.ReadBody(length, nullptr)) {
                break;
            }
        }
    }
    fonts::BitmapFontFile font;
    if (stream.OpenMemory(data, size32) && fonts::ReadBitmapFontFile(stream, &font)) {
        volatile int sum = static_cast<int>(font.TextureSide());
        for (int c = -1; c < 600; ++c)
            sum = sum + font.GlyphWidth(c) + font.GlyphIndex(c);
    }
    return 0;
}
