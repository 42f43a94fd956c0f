// The inflated copy of a zlib-compressed package member, owned by the file.
#pragma once

#include <memory>

#include "app/files/memory_file.h"

class cPackedFile : public cMemoryFile {
public:
    // Inflates storedSize bytes at stored into a block of unpackedSize bytes. When the unpacked
    // size is 0, or the stream does not inflate to exactly unpackedSize bytes, the file is empty.
    cPackedFile(const void* stored, unsigned storedSize, unsigned unpackedSize);

    // False when the member should have had content but did not inflate.
    bool Inflated() const { return m_inflated; }

private:
    std::unique_ptr<unsigned char[]> m_block;
    bool m_inflated = false;
};
