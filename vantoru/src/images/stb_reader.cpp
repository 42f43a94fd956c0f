#include "images/stb_reader.h"

#include <climits>
#include <memory>

// The one place stb_image is compiled, with only the formats we read and its functions private.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_NO_FAILURE_STRINGS
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_MAX_DIMENSIONS 32768
#include <stb/stb_image.h>

namespace images {
namespace {

static_assert(STBI_MAX_DIMENSIONS == MaxImageSide);

struct Freed {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

// The JPEG decoder of this stb_image version builds a Huffman table from the code counts of a
// DHT segment without checking that they add up to at most 256, and writes past the table when
// they do not. Every FF C4 in the file is looked at as stb would read it (wherever it lies, a
// marker stb might act on), and a table of more than 256 codes refuses the file, as does a file
// with more such markers than any real one has (which also bounds the work).
bool HuffmanTablesFit(ByteView file)
{
    constexpr int MaxTableSegments = 256;
    auto byteAt = [&](std::size_t at) { return file.U8(at).value_or(0); };  // stb reads 0 past the end
    int segments = 0;
    for (std::size_t at = 0; at + 1 < file.Size(); ++at) {
        if (byteAt(at) != 0xFF || byteAt(at + 1) != 0xC4)
            continue;
        if (++segments > MaxTableSegments)
            return false;
        std::size_t next = at + 2;
        long left = static_cast<long>(byteAt(next) << 8 | byteAt(next + 1)) - 2;
        next += 2;
        while (left > 0 && next < file.Size()) {
            long codes = 0;
            for (int i = 0; i < 16; ++i)
                codes += byteAt(next + 1 + i);
            if (codes > 256)
                return false;
            next += 17 + static_cast<std::size_t>(codes);
            left -= 17 + codes;
        }
    }
    return true;
}

D3DFORMAT FormatOfChannels(int channels)
{
    switch (channels) {
    case 1: return D3DFMT_L8;
    case 2: return D3DFMT_A8L8;
    case 3: return D3DFMT_X8R8G8B8;
    default: return D3DFMT_A8R8G8B8;
    }
}

}  // namespace

// stb_image takes a file for a JPEG only when it begins with the start-of-image marker.
bool IsJpeg(ByteView file) { return file.U8(0).value_or(0) == 0xFF && file.U8(1).value_or(0) == 0xD8; }

bool ReadStbInfo(ByteView file, ImageInfo* info)
{
    // The bytes FF C4 occur by chance in the compressed data of other formats: only a JPEG has tables.
    if (file.Size() == 0 || file.Size() > INT_MAX || (IsJpeg(file) && !HuffmanTablesFit(file)))
        return false;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(file.Data(), static_cast<int>(file.Size()), &width, &height, &channels))
        return false;
    if (width <= 0 || height <= 0 || channels < 1 || channels > 4 || !SizeAllowed(width, height))
        return false;
    info->Width = static_cast<UINT>(width);
    info->Height = static_cast<UINT>(height);
    info->MipLevels = 1;
    info->Format = FormatOfChannels(channels);
    return true;
}

bool ReadStb(ByteView file, DecodedImage* image)
{
    ImageInfo info;
    if (!ReadStbInfo(file, &info))
        return false;
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, Freed> pixels(
        stbi_load_from_memory(file.Data(), static_cast<int>(file.Size()), &width, &height, &channels, 4));
    // The decoder may see a different size than the header check did (a second header, say).
    if (!pixels || static_cast<UINT>(width) != info.Width || static_cast<UINT>(height) != info.Height)
        return false;
    image->info = info;
    image->blocks.clear();
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    image->argb.resize(count);
    const ByteView rgba(pixels.get(), count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        auto value = rgba.Le32(i * 4);  // red, green, blue, alpha bytes
        const std::uint32_t v = value.value_or(0);
        image->argb[i] = (v & 0xFF00FF00u) | ((v & 0xFF) << 16) | ((v >> 16) & 0xFF);
    }
    return true;
}

}  // namespace images
