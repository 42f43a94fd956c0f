/*
 * A heap buffer is read and written through one shared position. Its capacity is kept at a power
 * of two at or above the size. When Write goes past the capacity, it allocates a larger buffer and
 * copies the bytes in use across.
 */
#include "streams/memory_file_stream.h"

#include <bit>
#include <cstring>
#include <limits>
#include <new>

#include "streams/block_reading.h"

namespace Sonvex {
namespace {

// Sizes are rounded up to a power of two, with 0 and 1 giving 1; 5 gives 8, and 8 stays 8.
std::size_t CapacityFor(long long size) { return std::bit_ceil(static_cast<std::size_t>(size > 1 ? size : 1)); }

}  // namespace

MemoryFileStream* MemoryFileStream::Create(const void* data, int size)
{
    // A negative size is refused, and so are bytes without data; size 0 may come with null data.
    if (size < 0 || (size > 0 && !data))
        return nullptr;
    auto* stream = new (std::nothrow) MemoryFileStream;
    if (!stream)
        return nullptr;
    // Even an empty stream gets a 1-byte buffer, so m_data is never null after a successful
    // Create.
    stream->m_capacity = CapacityFor(size);
    stream->m_data.reset(new (std::nothrow) std::uint8_t[stream->m_capacity]);
    if (!stream->m_data) {
        delete stream;
        return nullptr;
    }
    if (size > 0)
        std::memcpy(stream->m_data.get(), data, static_cast<std::size_t>(size));
    stream->m_size = size;
    return stream;
}

bool MemoryFileStream::Seek(int offset, const SeekOrigin& origin)
{
    auto target = SeekTarget(m_position, m_size, offset, origin);
    if (!target)
        return false;
    m_position = *target;
    return true;
}

int MemoryFileStream::Read(void* destination, int bytes)
{
    return ReadBlock(m_data.get(), m_size, m_position, destination, bytes);
}

int MemoryFileStream::Write(const void* source, int bytes)
{
    if (!source || bytes <= 0)
        return 0;
    // The sum is taken in long long so position plus bytes cannot overflow, and a total beyond the
    // int range writes nothing.
    const long long newSize = static_cast<long long>(m_position) + bytes;
    if (newSize > std::numeric_limits<int>::max())
        return 0;
    if (static_cast<std::size_t>(newSize) > m_capacity) {
        const std::size_t capacity = CapacityFor(newSize);
        std::unique_ptr<std::uint8_t[]> grown(new (std::nothrow) std::uint8_t[capacity]);
        if (!grown)
            return 0;
        // Only the m_size bytes in use are copied; the old buffer is freed when m_data takes the
        // new one.
        std::memcpy(grown.get(), m_data.get(), static_cast<std::size_t>(m_size));
        m_data = std::move(grown);
        m_capacity = capacity;
    }
    std::memcpy(m_data.get() + m_position, source, static_cast<std::size_t>(bytes));
    // The size becomes position plus bytes, so a write inside the data drops what followed it;
    // size 10, position 2 and 3 bytes written leave size 5.
    m_size = static_cast<int>(newSize);
    m_position = m_size;
    return bytes;
}

}  // namespace Sonvex
