// A stream of records over a file: each record is an 8-byte header (id, length; 32-bit
// little-endian) followed by length bytes of data, without padding.
#pragma once

#include <cstdint>
#include <string>

#include "app/files/file.h"

struct ChunkHeader {
    std::uint32_t id = 0;
    std::uint32_t length = 0;
};

struct ChunkRecord {
    std::uint32_t id = 0;
    std::uint32_t length = 0;
    // At least length bytes; null to skip the data when reading.
    void* data = nullptr;
};

class cChunkFile {
public:
    cChunkFile() = default;
    ~cChunkFile();
    cChunkFile(const cChunkFile&) = delete;
    cChunkFile& operator=(const cChunkFile&) = delete;

    // Reads from a file the stream does not own; refuses null and files below 9 bytes.
    bool Attach(iFile* file);
    // Opens (creating when missing) a disk file of its own for writing.
    bool OpenForWrite(const std::wstring& path);
    void Close();

    // The next 8 bytes into the current header; (0, 0) when they cannot be read.
    void ReadHeader();
    const ChunkHeader& GetHeader() const { return m_header; }
    // Reads record.length bytes into record.data, or skips them when data is null.
    bool ReadRecord(const ChunkRecord& record);
    bool WriteRecord(const ChunkRecord& record);

private:
    ChunkHeader m_header;
    bool m_writing = false;
    iFile* m_file = nullptr;
};
