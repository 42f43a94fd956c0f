// Writes seed bitmap font files for fuzz_chunk_file: the required chunks alone, with an
// information record before and after them, DXT5 data, an unknown chunk and a cut-short file.
// Usage: fuzz_chunk_file_seeds <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "bitmap_font_file.h"
#include "plat/folders.h"

int main(int argc, char** argv)
{
    using namespace testsupport;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const FontChunk rects = GlyphRects({{0, 0, 9, 15}, {10, 0, 14, 15}, {20, 0, 26, 15}});
    const FontChunk map = CharacterMap({{'A', 0}, {'B', 1}, {'w', 2}, {200, 1}});
    const std::vector<std::vector<std::uint8_t>> files {
        FontFile({rects, map, TextureBits(64)}),
        FontFile({FontInfo(64, 0x0C, 20, 4), rects, map, TextureBits(96)}),
        FontFile({rects, FontInfo(32, 0x1C, 20, 4), map, TextureBits(40)}),
        FontFile({FontInfo(64, 0x10, 0, 0), {"XTRA", {1, 2, 3}}, rects, map, TextureBits(300)}),
        [&] {
            auto cut = FontFile({rects, map, TextureBits(64)});
            cut.resize(cut.size() - 9);
            return cut;
        }(),
    };
    bool ok = true;
    for (std::size_t i = 0; i < files.size(); ++i)
        ok &= plat::ReplaceFile(folder + "/font" + std::to_string(i) + ".fnt", files[i].data(), files[i].size());
    return ok ? 0 : 1;
}
