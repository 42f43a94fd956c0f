#include "images/png_reader.h"

#include <bit>
#include <cstring>
#include <utility>

#include <png.h>

namespace images {
namespace {

// libpng's simplified reader: it catches its own errors and gives a clean failure.
class PngImage {
public:
    explicit PngImage(ByteView file)
    {
        m_image.version = PNG_IMAGE_VERSION;
        m_ok = png_image_begin_read_from_memory(&m_image, file.Data(), file.Size()) != 0;
    }
    ~PngImage() { png_image_free(&m_image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    // The header read, and a size within the limits.
    bool Ok() const { return m_ok && FileSizeAllowed(m_image.width, m_image.height); }
    png_image& Image() { return m_image; }

    ImageInfo Info() const
    {
        ImageInfo info;
        info.Width = m_image.width;
        info.Height = m_image.height;
        info.MipLevels = 1;
        const bool colour = (m_image.format & PNG_FORMAT_FLAG_COLOR) != 0;
        const bool alpha = (m_image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
        info.Format = colour ? (alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8) : (alpha ? D3DFMT_A8L8 : D3DFMT_L8);
        return info;
    }

private:
    png_image m_image {};
    bool m_ok = false;
};

}  // namespace

bool LooksLikePng(ByteView file)
{
    static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto head = file.Slice(0, sizeof Signature);
    return head && std::memcmp(head->Data(), Signature, sizeof Signature) == 0;
}

bool ReadPngInfo(ByteView file, ImageInfo* info)
{
    if (!LooksLikePng(file))
        return false;
    PngImage png(file);
    if (!png.Ok())
        return false;
    *info = png.Info();
    return true;
}

bool ReadPng(ByteView file, DecodedImage* image)
{
    if (!LooksLikePng(file))
        return false;
    PngImage png(file);
    if (!png.Ok())
        return false;
    const ImageInfo info = png.Info();
    // Blue, green, red, alpha bytes: A8R8G8B8 in memory on a little-endian machine.
    static_assert(std::endian::native == std::endian::little);
    png.Image().format = PNG_FORMAT_BGRA;
    // 16-bit samples are cut to 8 as they stand, not taken for linear light and re-encoded.
    png.Image().flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    // Every row is written by the decoder: the storage is not cleared first.
    Colours argb;
    argb.resize(static_cast<std::size_t>(info.Width) * info.Height);
    if (!png_image_finish_read(&png.Image(), nullptr, argb.data(), 0, nullptr))
        return false;
    image->info = info;
    image->blocks.clear();
    image->argb = std::move(argb);
    return true;
}

}  // namespace images
