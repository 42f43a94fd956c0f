/*
 * Turns a screenshot's image type, or its file extension, into a MIME type and picks the image
 * library's encoder for it. SaveScreenshotFile runs the steps in this order: MIME type, encoder
 * lookup, bits-per-pixel check, encoding, then replacing the file through plat::ReplaceFile. Any
 * failing step returns E_FAIL.
 */
#include "graphics/screenshot_files.h"

#include "images/image_encoders.h"
#include "plat/folders.h"
#include "plat/text.h"

namespace graphics {
namespace {

// Every JPEG screenshot is written at this fixed quality.
constexpr int JpegQuality = 100;

using Encoder = bool (*)(UINT, UINT, const std::vector<std::uint32_t>&, images::EncodedFile*);

// Adapts the quality-taking JPEG encoder to the shared Encoder signature.
bool EncodeJpeg(UINT width, UINT height, const std::vector<std::uint32_t>& argb, images::EncodedFile* out)
{
    return images::EncodeJpegFile(width, height, argb, JpegQuality, out);
}

// The encoders the library has, by MIME type.
Encoder EncoderFor(const std::string& mime)
{
    if (mime == "image/bmp")
        return images::EncodeBmpFile;
    if (mime == "image/gif")
        return images::EncodeGifFile;
    if (mime == "image/tiff")
        return images::EncodeTiffFile;
    if (mime == "image/png")
        return images::EncodePngFile;
    if (mime == "image/jpeg")
        return EncodeJpeg;
    // Any other MIME type, such as "image/unknown" or one built from an unlisted extension, has no
    // encoder, so the save fails.
    return nullptr;
}

}  // namespace

std::string ScreenshotMimeType(ImageFileType type, std::wstring_view path)
{
    switch (type) {
    case ImageFile::ByExtension: break;
    case ImageFile::Bmp: return "image/bmp";
    case ImageFile::Gif: return "image/gif";
    case ImageFile::Tiff: return "image/tiff";
    case ImageFile::Png: return "image/png";
    case ImageFile::Jpeg: return "image/jpeg";
    default: return "image/unknown";
    }
    // Only the text after the last '.' counts. For example, "shot.PNG" gives "png" and so
    // "image/png", and "a.jpg" gives "image/jpeg".
    const std::size_t dot = path.rfind(L'.');
    if (dot == std::wstring_view::npos)
        return "image/bmp";
    std::string extension = plat::WideToUtf8(plat::ToLower(path.substr(dot + 1)));
    if (extension == "jpg")
        extension = "jpeg";
    else if (extension == "tif")
        extension = "tiff";
    return "image/" + extension;
}

int ScreenshotBitsPerPixel(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_R8G8B8: return 24;
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8: return 32;
    case D3DFMT_R5G6B5: return 16;
    default: return 0;
    }
}

HRESULT SaveScreenshotFile(const std::string& path, const std::vector<std::uint32_t>& argb, UINT width, UINT height,
    D3DFORMAT format, ImageFileType type)
{
    const std::wstring widePath = plat::Utf8ToWide(path);
    const Encoder encode = EncoderFor(ScreenshotMimeType(type, widePath));
    // The format only has to be one of the listed screenshot formats; the encoder always receives
    // the 32-bit colours.
    if (!encode || ScreenshotBitsPerPixel(format) == 0)
        return E_FAIL;
    images::EncodedFile file;
    if (!encode(width, height, argb, &file))
        return E_FAIL;
    return plat::ReplaceFile(path, file) ? S_OK : E_FAIL;
}

}  // namespace graphics
