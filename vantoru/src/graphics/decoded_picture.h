// The renderer's picture: a copy of an image file with its size and format read, and its top level once
// decoded, kept until a texture is made of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "images/image.h"
#include "vantoru/picture.h"

namespace graphics {

class DecodedPicture final : public iPicture {
public:
    // Reads the size and format of the bytes, and keeps a copy of them for Decode when they could be read.
    DecodedPicture(const void* data, std::size_t size);

    bool Decode() override;
    // Whether the size and format could be read.
    bool Read() const { return m_read; }
    const images::ImageInfo& Info() const { return m_info; }
    // The decoded image; null when it could not be decoded.
    const images::DecodedImage* Image();

private:
    std::vector<std::uint8_t> m_file;  // until decoded
    images::ImageInfo m_info;
    images::DecodedImage m_image;
    bool m_read = false;
    bool m_tried = false;
    bool m_decoded = false;
};

}  // namespace graphics
