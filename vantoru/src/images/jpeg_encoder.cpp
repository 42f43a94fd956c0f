// JPEG through libjpeg(-turbo) into memory. libjpeg reports errors by calling error_exit, which
// must not return: it jumps back to the encoder, which then frees everything.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include "images/image.h"
#include "images/image_encoders.h"

namespace images {
namespace {

// The manager must stay the first member: libjpeg keeps a pointer to it in info->err, and JumpBack
// casts that pointer back to the whole struct.
struct JumpingErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Installed as error_exit. It never returns to libjpeg but lands in the setjmp in Compress, which
// then returns false.
[[noreturn]] void JumpBack(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JumpingErrors*>(info->err);
    std::longjmp(errors->jump, 1);
}

// Replaces output_message, so libjpeg's messages are never printed.
void Quiet(j_common_ptr) { }

// The compression itself, kept free of C++ objects so that the jump back skips no destructor.
bool Compress(
    UINT width, UINT height, const std::uint8_t* rgb, int quality, unsigned char** buffer, unsigned long* size)
{
    jpeg_compress_struct info;
    JumpingErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpBack;
    errors.manager.output_message = Quiet;
    // setjmp returns 0 when first called and non-zero only after JumpBack. Destroying the struct
    // then frees what the library had allocated so far.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // The library allocates and grows *buffer itself; the caller frees it with free().
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // TRUE keeps the quantisation table entries within the baseline range.
    jpeg_set_quality(&info, quality, TRUE);
    // Must come after jpeg_set_defaults, which would otherwise reset the sampling. With 1x1 for
    // every component, no colour is subsampled.
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Each row is width*3 bytes. The const_cast is there because libjpeg's row type is not
        // const; the row is only read.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<std::size_t>(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

bool EncodeJpegFile(UINT width, UINT height, const std::vector<std::uint32_t>& argb, int quality, EncodedFile* out)
{
    out->clear();
    // Sides over 65500 are refused before the library is called. The colour count must equal
    // width*height, computed in size_t.
    if (width == 0 || height == 0 || width > 65500 || height > 65500
        || argb.size() != static_cast<std::size_t>(width) * height)
        return false;
    std::vector<std::uint8_t> rgb;
    rgb.reserve(argb.size() * 3);
    // Alpha is dropped. For example, 0x80FF8040 becomes the bytes FF, 80, 40.
    for (std::uint32_t c : argb)
        rgb.insert(rgb.end(),
            {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool done = Compress(width, height, rgb.data(), quality, &buffer, &size);
    // The output is only filled on success. The buffer is freed in every case, and free(nullptr)
    // does nothing.
    if (done && buffer)
        out->assign(buffer, buffer + size);
    std::free(buffer);
    // An empty result is also reported as a failure.
    return done && !out->empty();
}

}  // namespace images
