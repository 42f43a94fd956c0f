// PNG through libpng into memory; libpng's errors jump back through png_jmpbuf.
#include <csetjmp>

#include <png.h>

#include "images/image_encoders.h"

namespace images {
namespace {

// libpng's write callback. The EncodedFile comes from the io pointer set in png_set_write_fn, and
// every chunk is appended to it.
void Append(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<EncodedFile*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The output is a vector in memory, so there is nothing to flush.
void NoFlush(png_structp) { }

// The encoding itself, kept free of C++ objects of its own so that the jump back skips no destructor.
bool Write(UINT width, UINT height, std::uint8_t* rgb, EncodedFile* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // After an error, libpng jumps back to this setjmp. Both structs are destroyed there; info may
    // be null.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, out, Append, NoFlush);
    // 8 bits per sample, three-sample RGB, not interlaced.
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are width*3 bytes apart in the packed buffer.
    for (UINT y = 0; y < height; ++y)
        png_write_row(png, rgb + static_cast<std::size_t>(y) * width * 3);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool EncodePngFile(UINT width, UINT height, const std::vector<std::uint32_t>& argb, EncodedFile* out)
{
    out->clear();
    // An empty or mismatched colour count is refused before libpng is called.
    if (width == 0 || height == 0 || argb.size() != static_cast<std::size_t>(width) * height)
        return false;
    std::vector<std::uint8_t> rgb;
    rgb.reserve(argb.size() * 3);
    for (std::uint32_t c : argb)
        rgb.insert(rgb.end(),
            {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
    // Append may have written part of a file before the error, so the output is cleared.
    if (!Write(width, height, rgb.data(), out)) {
        out->clear();
        return false;
    }
    return true;
}

}  // namespace images
