// A read-only memory-mapped disk file (POSIX mmap); the view stays until the file is destroyed.
// Reads and seeks work on the view as on any memory block.
#pragma once

#include <cstddef>
#include <string>

#include "app/files/memory_file.h"

class cMappedFile : public cMemoryFile {
public:
    cMappedFile()
        : cMemoryFile(nullptr, 0)
    {
    }
    ~cMappedFile() override;
    cMappedFile(const cMappedFile&) = delete;
    cMappedFile& operator=(const cMappedFile&) = delete;

    // Maps the whole file, found without regard to case. False for a missing, empty or
    // unmappable file (an empty file cannot be mapped; the file manager reads it instead).
    bool Open(const std::wstring& path);

private:
    void Unmap();

    void* m_view = nullptr;
    std::size_t m_length = 0;
};
