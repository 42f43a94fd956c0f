/*
 * Implements the chunk stream over a stdio file or a borrowed memory block; whichever of m_file
 * and m_memory is set decides the path, and each Open calls Close first so at most one is set.
 * Reading goes NextHeader, then ReadBody or a skip, per chunk.
 */
#include "fonts/chunk_stream.h"

#include <cstring>
#include <string>

#include "plat/byte_order.h"
#include "plat/paths.h"

namespace fonts {

bool ChunkStream::OpenFile(const char* path)
{
    Close();
    if (!path)
        return false;
    // When no case-insensitive match is found, the normalised name is tried as it is.
    const std::string name = plat::NormalizeSeparators(path);
    std::unique_ptr<std::FILE, FileCloser> file(
        std::fopen(plat::ResolveCaseInsensitive(name).value_or(name).c_str(), "rb"));
    // The size is taken by seeking to the end so that Remaining can compare the read position with
    // it.
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return false;
    m_fileSize = static_cast<std::uint64_t>(size);
    m_file = std::move(file);
    return true;
}

bool ChunkStream::OpenMemory(const void* data, std::uint32_t size)
{
    Close();
    if (!data || size == 0)
        return false;
    m_memory = static_cast<const std::uint8_t*>(data);
    m_memorySize = size;
    return true;
}

bool ChunkStream::OpenFileForWriting(const char* path)
{
    Close();
    if (!path)
        return false;
    m_file.reset(std::fopen(plat::ResolveForWrite(path).c_str(), "wb"));
    m_writing = m_file != nullptr;
    return m_writing;
}

void ChunkStream::Close()
{
    m_header = ChunkHeader {};
    m_writing = false;
    m_file.reset();
    m_fileSize = 0;
    m_memory = nullptr;
    m_memorySize = 0;
    m_position = 0;
}

std::uint64_t ChunkStream::Remaining() const
{
    if (m_file) {
        const long at = std::ftell(m_file.get());
        // A failed ftell or a position past the recorded size counts as nothing left.
        return at < 0 || static_cast<std::uint64_t>(at) > m_fileSize ? 0 : m_fileSize - static_cast<std::uint64_t>(at);
    }
    return m_memory ? m_memorySize - m_position : 0;
}

void ChunkStream::NextHeader()
{
    if (m_writing)
        return;
    std::uint8_t bytes[8];
    // Too few bytes closes the stream, which zeroes the header; readers take its length 0 as the
    // end.
    if (Remaining() < sizeof bytes) {
        Close();
        return;
    }
    if (m_file) {
        if (std::fread(bytes, 1, sizeof bytes, m_file.get()) != sizeof bytes) {
            Close();
            return;
        }
    } else {
        std::memcpy(bytes, m_memory + m_position, sizeof bytes);
        m_position += sizeof bytes;
    }
    m_header = ChunkHeader {plat::ReadLe32(bytes), plat::ReadLe32(bytes + 4)};
}

bool ChunkStream::ReadBody(std::uint32_t length, void* buffer)
{
    if (m_writing || length == 0 || (!m_file && !m_memory))
        return false;
    if (m_file) {
        // Files skip by seeking from the current position; a read succeeds only when fread
        // delivers every byte.
        if (!buffer)
            return std::fseek(m_file.get(), static_cast<long>(length), SEEK_CUR) == 0;
        return std::fread(buffer, 1, length, m_file.get()) == length;
    }
    // Subtracting from the size rather than adding to the position keeps this check from
    // overflowing.
    if (length > m_memorySize - m_position)
        return false;
    if (buffer)
        std::memcpy(buffer, m_memory + m_position, length);
    m_position += length;
    return true;
}

bool ChunkStream::WriteChunk(const ChunkHeader& header, const void* data)
{
    if (!m_writing)
        return false;
    std::uint8_t bytes[8];
    plat::WriteLe32(bytes, header.tag);
    plat::WriteLe32(bytes + 4, header.length);
    if (std::fwrite(bytes, 1, sizeof bytes, m_file.get()) != sizeof bytes)
        return false;
    // With null data only the header is written, though its length still names a body.
    if (data && std::fwrite(data, 1, header.length, m_file.get()) != header.length)
        return false;
    // Flushed, so that a full disk shows in this result rather than when the file is closed.
    return std::fflush(m_file.get()) == 0;
}

}  // namespace fonts
