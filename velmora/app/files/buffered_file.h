// A memory file that owns its block: a whole disk file read into memory in one call.
#pragma once

#include <memory>

#include "app/files/memory_file.h"

class cBufferedFile : public cMemoryFile {
public:
    cBufferedFile(std::unique_ptr<unsigned char[]> data, unsigned size);

private:
    std::unique_ptr<unsigned char[]> m_block;
};
