// DIB files: a bitmap information header (40, 56, 108 or 124 bytes) with no file header before
// it, then the masks of a bit-field bitmap, the palette and the rows (bottom row first unless the
// height is negative), each padded to 4 bytes. Read are 1, 4, 8, 16, 24 and 32 bits per pixel,
// uncompressed or by bit fields; run-length compressed bitmaps are refused.
#pragma once

#include <optional>

#include "images/byte_view.h"
#include "images/image.h"

namespace images {

// Where the bitmap lies in the file: its information header and its rows (by default right after
// the header, masks and palette; a BMP file gives their offset itself).
struct DibPlace {
    std::size_t header = 0;
    std::optional<std::size_t> pixels;
};

bool LooksLikeDib(ByteView file, std::size_t at = 0);
bool ReadDibInfo(ByteView file, ImageInfo* info, const DibPlace& place = {});
bool ReadDib(ByteView file, DecodedImage* image, const DibPlace& place = {});

}  // namespace images
