// PNG files written with libpng: grey, grey and alpha, colour, colour and alpha, or paletted
// (with a transparency chunk when any colour is not opaque); optionally interlaced.
#include <algorithm>
#include <csetjmp>
#include <map>

#include <png.h>

#include "image_writer.h"

namespace tools {
namespace {

// libpng's write callback: it appends each chunk of encoded bytes to the Bytes that
// png_set_write_fn registered as the I/O pointer, so the whole file builds up in memory.
void Append(png_structp png, png_bytep data, png_size_t size)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// The output is a vector in memory, so a flush has nothing to do.
void NoFlush(png_structp) { }

// Rows of the colours in the layout of the colour type; for a palette, the palette is filled.
std::vector<Bytes> Rows(UINT width, UINT height, const std::vector<std::uint32_t>& argb, int channels,
    std::vector<png_color>& palette, std::vector<png_byte>& alphas)
{
    // Maps a full ARGB value to its palette index, so colours that differ only in alpha get
    // separate entries.
    std::map<std::uint32_t, png_byte> indices;
    std::vector<Bytes> rows(height);
    for (UINT y = 0; y < height; ++y) {
        for (UINT x = 0; x < width; ++x) {
            // argb is row-major and must hold at least width*height values.
            const std::uint32_t c = argb[static_cast<std::size_t>(y) * width + x];
            // The colour is packed as 0xAARRGGBB: 0x80FF2000 gives a 0x80, r 0xFF, g 0x20 and b 0.
            const auto a = static_cast<png_byte>(c >> 24), r = static_cast<png_byte>(c >> 16),
                       g = static_cast<png_byte>(c >> 8), b = static_cast<png_byte>(c);
            Bytes& row = rows[y];
            switch (channels) {
            case 0: {
                // indices.size() is read before the insert, so a new colour gets the next free
                // index: the third distinct colour gets 2. The palette and alphas grow in the same
                // order, so index i means the same colour in both.
                auto [at, added] = indices.emplace(c, static_cast<png_byte>(indices.size()));
                if (added) {
                    palette.push_back(png_color {r, g, b});
                    alphas.push_back(a);
                }
                row.push_back(at->second);
                break;
            }
            // Grey takes the red byte as its level and drops green and blue; grey with alpha adds
            // the alpha byte.
            case 1: row.push_back(r); break;
            case 2: row.insert(row.end(), {r, a}); break;
            case 3: row.insert(row.end(), {r, g, b}); break;
            // Any other channel count is written as RGBA, matching ColourType's default.
            default: row.insert(row.end(), {r, g, b, a}); break;
            }
        }
    }
    return rows;
}

int ColourType(int channels)
{
    switch (channels) {
    case 0: return PNG_COLOR_TYPE_PALETTE;
    case 1: return PNG_COLOR_TYPE_GRAY;
    case 2: return PNG_COLOR_TYPE_GRAY_ALPHA;
    case 3: return PNG_COLOR_TYPE_RGB;
    default: return PNG_COLOR_TYPE_RGB_ALPHA;
    }
}

struct PngFile {
    UINT width = 0, height = 0;
    int colourType = 0;
    bool interlaced = false;
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;  // of the palette's colours, written when any is below 255
    std::vector<Bytes> rows;
};

// Apart from the preparation, so nothing of this frame but the two handles lives across setjmp.
bool Write(PngFile& file, Bytes* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by longjmp back to this setjmp, which then returns non-zero; the
    // handles are freed there and Write returns false. A failed creation takes the same path.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, &Append, &NoFlush);
    png_set_IHDR(png, info, file.width, file.height, 8, file.colourType,
        file.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    if (file.colourType == PNG_COLOR_TYPE_PALETTE) {
        // PLTE gets one entry per distinct colour. tRNS is written only when some colour is
        // translucent: alphas {255, 128} give a two-entry tRNS.
        png_set_PLTE(png, info, file.palette.data(), static_cast<int>(file.palette.size()));
        if (!std::all_of(file.alphas.begin(), file.alphas.end(), [](png_byte a) { return a == 255; }))
            png_set_tRNS(png, info, file.alphas.data(), static_cast<int>(file.alphas.size()), nullptr);
    }
    png_write_info(png, info);
    // With Adam7 this returns 7, and libpng takes from each full row only the pixels of the
    // current pass, so every row is sent once per pass; without interlacing it returns 1.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (Bytes& row : file.rows)
            png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// channels 0 means paletted; at most 256 colours.
Bytes Encode(UINT width, UINT height, const std::vector<std::uint32_t>& argb, int channels, bool interlaced)
{
    PngFile file;
    file.width = width;
    file.height = height;
    file.colourType = ColourType(channels);
    file.interlaced = interlaced;
    file.rows = Rows(width, height, argb, channels, file.palette, file.alphas);
    Bytes out;
    // More than 256 distinct colours cannot form a palette, so the result is empty, as it is on
    // any libpng failure.
    if (file.palette.size() > 256 || !Write(file, &out))
        return {};
    return out;
}

}  // namespace

Bytes EncodePng(UINT width, UINT height, const std::vector<std::uint32_t>& argb, int channels, bool interlaced)
{
    // Channel counts outside 1..4, 0 included, become RGBA, so a palette comes only through
    // EncodePalettedPng.
    return Encode(width, height, argb, channels < 1 || channels > 4 ? 4 : channels, interlaced);
}

Bytes EncodePalettedPng(UINT width, UINT height, const std::vector<std::uint32_t>& argb, bool interlaced)
{
    return Encode(width, height, argb, 0, interlaced);
}

}  // namespace tools
