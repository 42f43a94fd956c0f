// Screenshot files: the MIME type chosen by image type or by the path's extension, the pixel
// formats a screenshot may be taken in, and writing the picture with the encoder of its type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plat/win_types.h"
#include "vantoru/graphics.h"

namespace graphics {

// "image/bmp", ... for the types 1..5, "image/unknown" for any other non-zero type; type 0 takes the
// text after the path's last '.', lower-cased ("jpg" as "jpeg", "tif" as "tiff"), and "image/bmp"
// for a path without a '.'.
std::string ScreenshotMimeType(ImageFileType type, std::wstring_view path);
// 24, 32 or 16 for the formats a screenshot can be saved from; 0 for any other.
int ScreenshotBitsPerPixel(D3DFORMAT format);
// Encodes the picture (A8R8G8B8, rows from the top) with the encoder of the MIME type and replaces
// the file at path with it atomically. E_FAIL when no encoder has the type, the format has no bits
// per pixel or writing fails; nothing is written then.
HRESULT SaveScreenshotFile(const std::string& path, const std::vector<std::uint32_t>& argb, UINT width, UINT height,
    D3DFORMAT format, ImageFileType type);

}  // namespace graphics
