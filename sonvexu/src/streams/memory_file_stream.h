// A growable block of bytes in memory that can be read and written like a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "sonvexu/file_stream.h"

namespace Sonvex {

class MemoryFileStream final : public InFileStream, public OutFileStream {
public:
    // A stream holding a copy of size bytes of data, positioned at 0; null when memory runs out.
    static MemoryFileStream* Create(const void* data, int size);

    bool Seek(int offset, const SeekOrigin& origin) override;
    int Read(void* destination, int bytes) override;
    int Tell() override { return m_position; }
    int GetSize() override { return m_size; }
    // Writes at the position; the stream then ends after the bytes written, even when it was longer.
    int Write(const void* source, int bytes) override;

    // Bytes allocated: the next power of two at or above the size (1 for sizes below 2).
    std::size_t Capacity() const { return m_capacity; }

private:
    MemoryFileStream() = default;

    std::unique_ptr<std::uint8_t[]> m_data;
    std::size_t m_capacity = 0;
    int m_size = 0;
    int m_position = 0;
};

}  // namespace Sonvex
