// Image files from hostile bytes: the size and format, decoding, and writing the result into the
// device formats, each into a block of exactly the size it needs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "images/dxt_blocks.h"
#include "images/image_reader.h"
#include "images/pixel_writer.h"

namespace {

// Decoding very large images only slows the search; their limits have unit tests.
constexpr std::uint64_t MaxDecodedPixels = 1u << 20;

void Write(const images::DecodedImage& image, D3DFORMAT format, std::uint32_t key)
{
    const UINT width = image.info.Width, height = image.info.Height;
    std::size_t pitch = 0, bytes = 0;
    if (images::IsBlockCompressed(format)) {
        pitch = static_cast<std::size_t>((width + 3) / 4) * images::DxtBlockBytes(format);
        bytes = images::DxtLevelBytes(format, width, height);
    } else {
        pitch = static_cast<std::size_t>(width) * 4;
        bytes = pitch * height;
    }
    std::vector<std::uint8_t> level(bytes);
    images::WritePixels(image, format, key, level.data(), pitch, width, height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    images::ImageInfo info;
    const bool readable = images::ReadImageInfo(data, size, &info);
    if (readable && static_cast<std::uint64_t>(info.Width) * info.Height > MaxDecodedPixels)
        return 0;
    images::DecodedImage image;
    if (!images::DecodeImage(data, size, &image))
        return 0;
    if (!readable)
        __builtin_trap();  // a file that decodes has a readable size and format
    Write(image, D3DFMT_A8R8G8B8, 0xFFFFFFFFu);
    Write(image, D3DFMT_R5G6B5, 0);
    Write(image, D3DFMT_A8L8, 0xFF000000u);
    if (image.Compressed())
        Write(image, image.info.Format, 0);
    return 0;
}
