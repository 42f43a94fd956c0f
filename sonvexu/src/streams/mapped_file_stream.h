// A read-only stream over a whole file mapped into memory.
#pragma once

#include <cstdint>
#include <string>

#include "sonvexu/file_stream.h"

namespace Sonvex {

class MappedFileStream final : public InFileStream {
public:
    // The stream over the file, or null when it cannot be opened, is empty or cannot be mapped.
    static MappedFileStream* Open(const std::string& path);

    bool Seek(int offset, const SeekOrigin& origin) override;
    int Read(void* destination, int bytes) override;
    int Tell() override { return m_position; }
    int GetSize() override { return m_size; }

private:
    MappedFileStream(const std::uint8_t* view, int size)
        : m_view(view)
        , m_size(size)
    {
    }
    ~MappedFileStream() override;

    const std::uint8_t* m_view;
    int m_size;
    int m_position = 0;
};

}  // namespace Sonvex
