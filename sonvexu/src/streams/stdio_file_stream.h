// A read-only stream over a buffered standard file; the fallback when a file cannot be mapped.
#pragma once

#include <cstdio>
#include <string>

#include "sonvexu/file_stream.h"

namespace Sonvex {

class StdioFileStream final : public InFileStream {
public:
    // The stream over the file, or null when it cannot be opened.
    static StdioFileStream* Open(const std::string& path);

    // Positions past the end are accepted, as the standard file accepts them.
    bool Seek(int offset, const SeekOrigin& origin) override;
    int Read(void* destination, int bytes) override;
    int Tell() override;
    // The size taken at open, -1 when it could not be found.
    int GetSize() override { return m_size; }

private:
    StdioFileStream(std::FILE* file, int size)
        : m_file(file)
        , m_size(size)
    {
    }
    ~StdioFileStream() override;

    std::FILE* m_file;
    int m_size;
};

}  // namespace Sonvex
