// Writes seed images for fuzz_image_readers: PNG (colour, grey, alpha, paletted, interlaced), BMP,
// TGA (raw and run-length), JPEG (baseline and progressive), PPM, DIB and DDS files, uncompressed
// and block-compressed with their mip chains.
// Usage: fuzz_image_readers_seeds <folder>
#include <cstdio>
#include <fstream>
#include <string>

#include "image_writer.h"

namespace {

// Writes in binary mode and returns false when the file cannot be created or the write fails.
bool Save(const std::string& path, const tools::Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

// Every Save is attempted even after one fails, since failures are counted rather than chained;
// the exit code is 1 if any failed.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<std::uint32_t> colours;
    // 64 colours fill the 8x8 pictures; for i up to 63 each field stays below 256 (i*4 ≤ 252,
    // 255-i ≥ 192), so the four bytes never spill into each other.
    for (std::uint32_t i = 0; i < 64; ++i)
        colours.push_back((i * 4) << 24 | (i * 3) << 16 | (255 - i) << 8 | i * 2);
    // Larger pictures give the progressive scans and the run-length packets something to do.
    std::vector<std::uint32_t> large, tones, runs;
    // Multiplying a byte by 0x010101 copies it into the three low bytes: i = 0x37 masks to 0x30
    // and gives 0xFF303030, so tones has 16 levels, each repeated for 16 pixels.
    for (std::uint32_t i = 0; i < 256; ++i) {
        large.push_back(0xFF000000u | (i * 7 & 0xFF) << 16 | (i * 13 & 0xFF) << 8 | (i * 29 & 0xFF));
        tones.push_back(0xFF000000u | (i & 0xF0) * 0x010101u);
    }
    // Twenty equal pixels, three distinct ones (20, 21, 22), then 41 equal pixels: long runs with
    // a short literal stretch between them.
    for (std::uint32_t i = 0; i < 64; ++i)
        runs.push_back(i < 20 ? 0xFF102030u : i < 23 ? i : 0x80FFFFFFu);
    tools::Bytes dxt1, dxt5;
    for (int block = 0; block < 4 + 1 + 1 + 1; ++block) {  // 8x8, 4x4, 2x2, 1x1
        // Passing the block index as the second colour makes each DXT1 block differ, while the
        // DXT5 blocks are all alike.
        const tools::Bytes one = tools::Dxt1Block(0xF800, static_cast<std::uint16_t>(block), 0xE4E4E4E4u);
        const tools::Bytes five = tools::Dxt5Block(255, 0, 0x0123456789ABull, 0x001F, 0xF800, 0x1B1B1B1Bu);
        dxt1.insert(dxt1.end(), one.begin(), one.end());
        dxt5.insert(dxt5.end(), five.begin(), five.end());
    }
    // DXT3 blocks are 16 bytes like DXT5 blocks, so the DXT5 bytes give a DXT3 chain of the right
    // length.
    tools::Bytes dxt3 = dxt5;
    // Sized for 8x8 pixels at 4, 2 and 1 bytes each: 256, 128 and 64 bytes; the i*7 ramp wraps
    // modulo 256.
    tools::Bytes argb(64 * 4), r5g6b5(64 * 2, 0x5A), l8(64, 0x80);
    for (std::size_t i = 0; i < argb.size(); ++i)
        argb[i] = static_cast<std::uint8_t>(i * 7);

    int failed = 0;
    failed += !Save(folder + "/rgba.png", tools::EncodePng(8, 8, colours, 4));
    failed += !Save(folder + "/rgb.png", tools::EncodePng(8, 8, colours, 3));
    failed += !Save(folder + "/grey.png", tools::EncodePng(8, 8, colours, 1));
    failed += !Save(folder + "/grey_alpha.png", tools::EncodePng(8, 8, colours, 2));
    failed += !Save(folder + "/interlaced.png", tools::EncodePng(8, 8, colours, 4, true));
    failed += !Save(folder + "/paletted.png", tools::EncodePalettedPng(8, 8, colours));
    failed += !Save(folder + "/paletted_interlaced.png", tools::EncodePalettedPng(8, 8, colours, true));
    failed += !Save(folder + "/colour.bmp", tools::EncodeBmp(8, 8, colours));
    failed += !Save(folder + "/alpha.bmp", tools::EncodeBmp(8, 8, colours, true));
    failed += !Save(folder + "/rgba.tga", tools::EncodeTga(8, 8, colours, 4));
    failed += !Save(folder + "/rgb.tga", tools::EncodeTga(8, 8, colours, 3));
    failed += !Save(folder + "/grey.tga", tools::EncodeTga(8, 8, colours, 1));
    failed += !Save(folder + "/run_length.tga", tools::EncodeTga(8, 8, runs, 4, true));
    failed += !Save(folder + "/picture.jpg", tools::EncodeJpeg(8, 8, colours, 90));
    failed += !Save(folder + "/progressive.jpg", tools::EncodeJpeg(16, 16, large, 75, true));
    failed += !Save(folder + "/progressive_tones.jpg", tools::EncodeJpeg(16, 16, tones, 75, true));
    failed += !Save(folder + "/picture.ppm", tools::EncodePpm(8, 8, colours));
    failed += !Save(folder + "/bottom_up.dib", tools::EncodeDib(8, 8, colours));
    // A 5-by-3 picture gives rows whose width is not a multiple of four pixels.
    failed += !Save(folder + "/top_down.dib", tools::EncodeDib(5, 3, colours, true));
    failed += !Save(folder + "/argb.dds", tools::EncodeDds({8, 8, D3DFMT_A8R8G8B8}, argb));
    failed += !Save(folder + "/r5g6b5.dds", tools::EncodeDds({8, 8, D3DFMT_R5G6B5}, r5g6b5));
    failed += !Save(folder + "/l8.dds", tools::EncodeDds({8, 8, D3DFMT_L8}, l8));
    failed += !Save(folder + "/dxt1.dds", tools::EncodeDds({8, 8, D3DFMT_DXT1, 4}, dxt1));
    failed += !Save(folder + "/dxt3.dds", tools::EncodeDds({8, 8, D3DFMT_DXT3, 4}, dxt3));
    failed += !Save(folder + "/dxt5.dds", tools::EncodeDds({8, 8, D3DFMT_DXT5, 4}, dxt5));
    return failed == 0 ? 0 : 1;
}
