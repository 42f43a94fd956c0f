/*
 * Reads the image's size and format at construction and keeps a copy of the bytes. The first
 * Decode decodes once and frees the copy whatever the result; later calls return the cached
 * outcome.
 */
#include "graphics/decoded_picture.h"

#include "images/image_reader.h"

namespace graphics {

DecodedPicture::DecodedPicture(const void* data, std::size_t size)
{
    m_read = images::ReadImageInfo(data, size, &m_info);
    if (m_read)
        m_file.assign(static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size);
}

bool DecodedPicture::Decode()
{
    if (!m_tried) {
        m_tried = true;
        m_decoded = m_read && images::DecodeImage(m_file.data(), m_file.size(), &m_image);
        std::vector<std::uint8_t>().swap(m_file);
    }
    return m_decoded;
}

const images::DecodedImage* DecodedPicture::Image() { return Decode() ? &m_image : nullptr; }

}  // namespace graphics
