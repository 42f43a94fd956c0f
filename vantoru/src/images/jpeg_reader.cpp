#include "images/jpeg_reader.h"

#include <climits>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace images {
namespace {

// A progressive file may hold any number of scans, each a pass over the whole image; real ones
// have about ten. More than this is refused rather than decoded for minutes.
constexpr int MaxScans = 500;

// The library's error manager, with a way back to the caller instead of exiting.
struct ErrorJump {
    jpeg_error_mgr manager;  // first, so the library's pointer to it is a pointer to this
    std::jmp_buf jump;
};

[[noreturn]] void Fail(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1); }

// Warnings (corrupt data the library can step over) are neither printed nor fatal.
void Quiet(j_common_ptr) { }

void CountScans(j_common_ptr info)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > MaxScans)
        Fail(info);
}

bool OwnFormat(const jpeg_decompress_struct& info, D3DFORMAT* format)
{
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE: *format = D3DFMT_L8; return true;
    case JCS_YCbCr:
    case JCS_RGB: *format = D3DFMT_X8R8G8B8; return true;
    default: return false;
    }
}

// Reads the header and, with an image to fill, the pixels. Nothing here has a destructor, so the
// jump back from the library's error handler leaves nothing behind but what it destroys itself.
bool Decode(ByteView file, ImageInfo* info, DecodedImage* image)
{
    if (file.Size() > ULONG_MAX)
        return false;
    jpeg_decompress_struct decompress;
    ErrorJump error;
    jpeg_progress_mgr progress;
    decompress.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = &Fail;
    error.manager.output_message = &Quiet;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&decompress);
        return false;
    }
    jpeg_create_decompress(&decompress);
    progress.progress_monitor = &CountScans;
    decompress.progress = &progress;
    jpeg_mem_src(&decompress, file.Data(), static_cast<unsigned long>(file.Size()));
    D3DFORMAT format = D3DFMT_UNKNOWN;
    if (jpeg_read_header(&decompress, TRUE) != JPEG_HEADER_OK || !OwnFormat(decompress, &format)
        || !FileSizeAllowed(decompress.image_width, decompress.image_height)) {
        jpeg_destroy_decompress(&decompress);
        return false;
    }
    info->Width = decompress.image_width;
    info->Height = decompress.image_height;
    info->MipLevels = 1;
    info->Format = format;
    if (!image) {
        jpeg_destroy_decompress(&decompress);
        return true;
    }

    // Colour comes out as blue, green, red and alpha bytes: A8R8G8B8 in memory.
    const bool grey = format == D3DFMT_L8;
    decompress.out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRA;
    jpeg_start_decompress(&decompress);
    image->argb.resize(static_cast<std::size_t>(info->Width) * info->Height);
    std::uint32_t* const pixels = image->argb.data();
    JSAMPARRAY line = (*decompress.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&decompress), JPOOL_IMAGE, decompress.output_width * 4, 1);
    while (decompress.output_scanline < decompress.output_height) {
        std::uint32_t* out = pixels + static_cast<std::size_t>(decompress.output_scanline) * info->Width;
        if (jpeg_read_scanlines(&decompress, line, 1) != 1)
            break;
        const JSAMPLE* in = line[0];
        for (JDIMENSION x = 0; x < decompress.output_width; ++x) {
            if (grey)
                out[x] = 0xFF000000u | static_cast<std::uint32_t>(in[x]) * 0x010101u;
            else
                out[x] = 0xFF000000u | static_cast<std::uint32_t>(in[4 * x + 2]) << 16
                    | static_cast<std::uint32_t>(in[4 * x + 1]) << 8 | in[4 * x];
        }
    }
    const bool complete = decompress.output_scanline == decompress.output_height;
    jpeg_finish_decompress(&decompress);
    jpeg_destroy_decompress(&decompress);
    return complete;
}

}  // namespace

bool LooksLikeJpeg(ByteView file) { return file.U8(0) == 0xFF && file.U8(1) == 0xD8 && file.U8(2) == 0xFF; }

bool ReadJpegInfo(ByteView file, ImageInfo* info)
{
    ImageInfo read;
    if (!LooksLikeJpeg(file) || !Decode(file, &read, nullptr))
        return false;
    *info = read;
    return true;
}

bool ReadJpeg(ByteView file, DecodedImage* image)
{
    DecodedImage decoded;
    if (!LooksLikeJpeg(file) || !Decode(file, &decoded.info, &decoded))
        return false;
    *image = std::move(decoded);
    return true;
}

}  // namespace images
