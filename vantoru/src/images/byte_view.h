// A read-only window on bytes from outside (an image file): every read names its offset and
// fails, rather than reading past the end, when the range does not lie inside the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "plat/byte_order.h"

namespace images {

class ByteView {
public:
    ByteView() = default;
    ByteView(const void* data, std::size_t size)
        : m_data(static_cast<const std::uint8_t*>(data))
        , m_size(data ? size : 0)
    {
    }

    std::size_t Size() const { return m_size; }
    // The first bytes, for a library that is told the size and checks its own reads.
    const std::uint8_t* Data() const { return m_data; }

    bool Contains(std::size_t offset, std::size_t count) const { return offset <= m_size && count <= m_size - offset; }
    std::optional<ByteView> Slice(std::size_t offset, std::size_t count) const
    {
        if (!Contains(offset, count))
            return std::nullopt;
        return ByteView(m_data + offset, count);
    }
    bool Copy(std::size_t offset, void* out, std::size_t count) const
    {
        if (!Contains(offset, count))
            return false;
        if (count)
            std::memcpy(out, m_data + offset, count);
        return true;
    }
    std::optional<std::uint8_t> U8(std::size_t offset) const
    {
        if (!Contains(offset, 1))
            return std::nullopt;
        return m_data[offset];
    }
    std::optional<std::uint16_t> Le16(std::size_t offset) const
    {
        if (!Contains(offset, 2))
            return std::nullopt;
        return plat::ReadLe16(m_data + offset);
    }
    std::optional<std::uint32_t> Le32(std::size_t offset) const
    {
        if (!Contains(offset, 4))
            return std::nullopt;
        return plat::ReadLe32(m_data + offset);
    }

private:
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
};

}  // namespace images
