// A memory file that owns a copy of its bytes; readers that give files back to the file manager
// delete it there, as they would a file the manager did not hand out.
#pragma once

#include <cstdint>
#include <vector>

#include "app/files/memory_file.h"

class OwnedMemoryFile : public cMemoryFile {
public:
    explicit OwnedMemoryFile(std::vector<std::uint8_t> bytes)
        : cMemoryFile(nullptr, 0)
        , m_bytes(std::move(bytes))
    {
        SetView(m_bytes.data(), static_cast<unsigned>(m_bytes.size()));
    }

private:
    std::vector<std::uint8_t> m_bytes;
};
