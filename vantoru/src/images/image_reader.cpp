#include "images/image_reader.h"

#include "images/dds_reader.h"
#include "images/dib_reader.h"
#include "images/dxt_blocks.h"
#include "images/pnm_reader.h"
#include "images/stb_reader.h"

namespace images {

bool IsBlockCompressed(D3DFORMAT format) { return DxtBlockBytes(format) != 0; }

bool SizeAllowed(std::uint64_t width, std::uint64_t height)
{
    return width >= 1 && height >= 1 && width <= MaxImageSide && height <= MaxImageSide
        && width * height <= MaxImagePixels;
}

bool ReadImageInfo(const void* data, std::size_t size, ImageInfo* info)
{
    const ByteView file(data, size);
    if (LooksLikeDds(file))
        return ReadDdsInfo(file, info);
    if (LooksLikeDib(file))
        return ReadDibInfo(file, info);
    if (LooksLikePnm(file))
        return ReadPnmInfo(file, info);
    return ReadStbInfo(file, info);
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
    return ReadStb(file, image);
}

}  // namespace images
