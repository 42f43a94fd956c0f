#include "graphics/decoded_picture.h"

#include "images/image_reader.h"

namespace graphics {

DecodedPicture::DecodedPicture(const void* data, std::size_t size)
{
    read = images::ReadImageInfo(data, size, &info);
    decoded = read && images::DecodeImage(data, size, &image);
}

}  // namespace graphics
