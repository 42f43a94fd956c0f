// A reader and writer of chunk files over a disk file or a memory block: each chunk is an 8-byte header
// (a four-character tag in file order and a little-endian 32-bit body length) followed by its body.
// A stream opened for writing only writes: it reads no header and no body until it is closed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

namespace fonts {

struct ChunkHeader {
    std::uint32_t tag = 0;  // the four characters, first one in the low byte
    std::uint32_t length = 0;
};

// The tag of four characters as ChunkHeader holds it.
constexpr std::uint32_t ChunkTag(const char (&name)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(name[0]))
        | static_cast<std::uint32_t>(static_cast<unsigned char>(name[1])) << 8
        | static_cast<std::uint32_t>(static_cast<unsigned char>(name[2])) << 16
        | static_cast<std::uint32_t>(static_cast<unsigned char>(name[3])) << 24;
}

class ChunkStream {
public:
    ChunkStream() = default;
    ChunkStream(const ChunkStream&) = delete;
    ChunkStream& operator=(const ChunkStream&) = delete;

    // The file at a UTF-8 path (separators and case resolved); true when opened.
    bool OpenFile(const char* path);
    // A block the caller keeps alive while the stream reads it; false for null or size 0.
    bool OpenMemory(const void* data, std::uint32_t size);
    // Creates or empties the file at a UTF-8 path (separators and case resolved) and sets the write flag;
    // true when opened.
    bool OpenFileForWriting(const char* path);
    // Header zeroed, file closed, block forgotten, write flag cleared.
    void Close();
    bool IsWriting() const { return m_writing; }

    // Reads the next 8 bytes into the current header; with fewer left the stream closes, so the
    // header reads as tag 0, length 0. Does nothing while writing.
    void NextHeader();
    const ChunkHeader& Header() const { return m_header; }
    // Reads length bytes into buffer (true only when all lie inside the data), or skips them when
    // buffer is null. False for length 0 and while writing.
    bool ReadBody(std::uint32_t length, void* buffer);
    // Writes the 8-byte header and then, when data is not null, header.length bytes of it; true when
    // every byte reached the file. False unless the stream was opened for writing.
    bool WriteChunk(const ChunkHeader& header, const void* data);
    // Bytes left after the read position (0 when closed).
    std::uint64_t Remaining() const;

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    ChunkHeader m_header;
    bool m_writing = false;
    std::unique_ptr<std::FILE, FileCloser> m_file;
    std::uint64_t m_fileSize = 0;
    const std::uint8_t* m_memory = nullptr;
    std::uint32_t m_memorySize = 0;
    std::uint32_t m_position = 0;
};

}  // namespace fonts
