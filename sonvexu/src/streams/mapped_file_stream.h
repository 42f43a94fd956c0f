// A read-only stream over a whole file. The contents are read into memory at open rather than mapped, so another
// program that truncates the file afterwards cannot make a read fault.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sonvexu/file_stream.h"

namespace Sonvex {

class MappedFileStream final : public InFileStream {
public:
    // Larger files are left to the buffered file stream.
    static constexpr long long kLargestFile = 64LL << 20;

    // The stream over the file, or null when it cannot be opened or read, is empty or is larger than kLargestFile.
    static MappedFileStream* Open(const std::string& path);

    bool Seek(int offset, const SeekOrigin& origin) override;
    int Read(void* destination, int bytes) override;
    int Tell() override { return m_position; }
    int GetSize() override { return m_size; }

private:
    MappedFileStream(std::unique_ptr<std::uint8_t[]> view, int size)
        : m_view(std::move(view))
        , m_size(size)
    {
    }

    std::unique_ptr<std::uint8_t[]> m_view;
    int m_size;
    int m_position = 0;
};

}  // namespace Sonvex
