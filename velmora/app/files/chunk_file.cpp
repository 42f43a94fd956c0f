/*
 * Reads and writes the chunk stream through an iFile. Attach borrows a file for reading,
 * OpenForWrite creates a disk file the stream owns, and Close clears the header and deletes only
 * an owned file. Reading goes ReadHeader, then ReadRecord with the header's length, or with null
 * data to skip. Writing puts out the 8-byte header, then the data. Each read and write asks for
 * one whole element and needs a count of 1, so a short transfer fails.
 */
#include "app/files/chunk_file.h"

#include <cstdint>
#include <memory>

#include "app/files/win_file.h"
#include "plat/byte_order.h"

cChunkFile::~cChunkFile() { Close(); }

bool cChunkFile::Attach(iFile* file)
{
    // Closing first deletes a file still owned from an earlier OpenForWrite.
    Close();
    if (!file || file->GetSize() < 9)
        return false;
    m_file = file;
    return true;
}

bool cChunkFile::OpenForWrite(const std::wstring& path)
{
    Close();
    auto file = std::make_unique<cWinFile>();
    if (!file->Open(path, true))
        return false;
    m_file = file.release();
    m_writing = true;
    return true;
}

void cChunkFile::Close()
{
    m_header = ChunkHeader {};
    // Only a file from OpenForWrite is owned; an attached file stays with its caller.
    if (m_writing)
        delete m_file;
    m_writing = false;
    m_file = nullptr;
}

void cChunkFile::ReadHeader()
{
    if (m_writing || !m_file)
        return;
    std::uint8_t bytes[8];
    unsigned got = 0;
    // The header is one 8-byte element, so a partial header counts as unreadable and resets to (0,
    // 0).
    if (m_file->Read(bytes, 1, sizeof bytes, &got) && got == 1)
        m_header = ChunkHeader {plat::ReadLe32(bytes), plat::ReadLe32(bytes + 4)};
    else
        m_header = ChunkHeader {};
}

bool cChunkFile::ReadRecord(const ChunkRecord& record)
{
    if (m_writing || !m_file || record.length == 0)
        return false;
    // A length beyond what a seek can take would turn into a step backwards.
    if (!record.data)
        return record.length <= INT32_MAX && m_file->Seek(static_cast<int>(record.length), 1);
    unsigned got = 0;
    return m_file->Read(record.data, 1, record.length, &got) && got == 1;
}

bool cChunkFile::WriteRecord(const ChunkRecord& record)
{
    if (!m_writing || !m_file || record.length == 0 || !record.data)
        return false;
    std::uint8_t header[8];
    plat::WriteLe32(header, record.id);
    plat::WriteLe32(header + 4, record.length);
    unsigned written = 0;
    if (!m_file->Write(header, 1, sizeof header, &written) || written != 1)
        return false;
    // The data goes as one element of record.length bytes, so the count reaches 1 only for a
    // complete write.
    return m_file->Write(record.data, 1, record.length, &written) && written == 1;
}
