/*
 * Picks a reader for a block of file bytes by checking signatures in a fixed order, and gives
 * either the image's size and format or its decoded pixels. ReadImageInfo and DecodeImage test the
 * signatures in the same order, so a file is always read by the same reader whichever is called.
 * TGA has no signature, so any bytes that match nothing else go to the TGA reader, which alone
 * decides whether they are an image. The two size checks are the limits the readers apply to sizes
 * found in headers.
 */
#include "images/image_reader.h"

#include "images/bmp_reader.h"
#include "images/dds_reader.h"
#include "images/dib_reader.h"
#include "images/dxt_blocks.h"
#include "images/jpeg_reader.h"
#include "images/png_reader.h"
#include "images/pnm_reader.h"
#include "images/tga_reader.h"

namespace images {

// A format counts as block compressed exactly when the block table gives it a non-zero block size.
bool IsBlockCompressed(D3DFORMAT format) { return DxtBlockBytes(format) != 0; }

// A zero side is refused, and each side and the area must be within the limits. The 64-bit
// parameters let callers pass header fields without cutting them down first.
bool SizeAllowed(std::uint64_t width, std::uint64_t height)
{
    return width >= 1 && height >= 1 && width <= MaxImageSide && height <= MaxImageSide
        && width * height <= MaxImagePixels;
}

// Unlike SizeAllowed, there is no limit on the area here, only on each side.
bool FileSizeAllowed(std::uint64_t width, std::uint64_t height)
{
    return width >= 1 && height >= 1 && width <= MaxImageFileSide && height <= MaxImageFileSide;
}

// Same order as DecodeImage; anything unmatched falls through to TGA.
bool ReadImageInfo(const void* data, std::size_t size, ImageInfo* info)
{
    const ByteView file(data, size);
    if (LooksLikeDds(file))
        return ReadDdsInfo(file, info);
    if (LooksLikeDib(file))
        return ReadDibInfo(file, info);
    if (LooksLikePnm(file))
        return ReadPnmInfo(file, info);
    if (LooksLikePng(file))
        return ReadPngInfo(file, info);
    if (LooksLikeJpeg(file))
        return ReadJpegInfo(file, info);
    if (LooksLikeBmp(file))
        return ReadBmpInfo(file, info);
    return ReadTgaInfo(file, info);
}

bool DecodeImage(const void* data, std::size_t size, DecodedImage* image)
{
    const ByteView file(data, size);
    if (LooksLikeDds(file))
        return ReadDds(file, image);
    if (LooksLikeDib(file))
        return ReadDib(file, image);
    if (LooksLikePnm(file))
        return ReadPnm(file, image);
    if (LooksLikePng(file))
        return ReadPng(file, image);
    if (LooksLikeJpeg(file))
        return ReadJpeg(file, image);
    if (LooksLikeBmp(file))
        return ReadBmp(file, image);
    return ReadTga(file, image);
}

}  // namespace images
