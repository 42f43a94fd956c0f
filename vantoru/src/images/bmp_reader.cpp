/*
 * Reads BMP files: checks the "BM" signature and a DIB header after the 14-byte file header, then
 * hands the DIB reader that header position and the row offset stored at byte 10.
 */
#include "images/bmp_reader.h"

#include "images/dib_reader.h"

namespace images {
namespace {

constexpr std::size_t FileHeaderBytes = 14;

// Called only after LooksLikeBmp succeeds, which needs bytes past offset 14, so the offset at byte
// 10 is always present here.
DibPlace PlaceOf(ByteView file) { return DibPlace {FileHeaderBytes, file.Le32(10).value_or(0)}; }

}  // namespace

bool LooksLikeBmp(ByteView file)
{
    return file.U8(0) == 'B' && file.U8(1) == 'M' && LooksLikeDib(file, FileHeaderBytes);
}

bool ReadBmpInfo(ByteView file, ImageInfo* info)
{
    return LooksLikeBmp(file) && ReadDibInfo(file, info, PlaceOf(file));
}

bool ReadBmp(ByteView file, DecodedImage* image) { return LooksLikeBmp(file) && ReadDib(file, image, PlaceOf(file)); }

}  // namespace images
