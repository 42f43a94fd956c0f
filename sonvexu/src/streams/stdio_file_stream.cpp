/*
 * A FILE opened for binary reading is wrapped. Its size is measured once at open by seeking to the
 * end. Later seeks, reads and tells go straight to the standard file, whose position is the
 * stream's position.
 */
#include "streams/stdio_file_stream.h"

#include <limits>
#include <new>

#include <sys/stat.h>

namespace Sonvex {

StdioFileStream* StdioFileStream::Open(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    // A folder opens on this platform but reads nothing; it is no file.
    struct stat info { };
    if (::fstat(::fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    // The size stays -1 when seeking to the end fails or the end offset does not fit in an int.
    int size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long end = std::ftell(file);
        if (end >= 0 && end <= std::numeric_limits<int>::max())
            size = static_cast<int>(end);
    }
    // The file is put back at the start, so the first read begins at byte 0.
    std::fseek(file, 0, SEEK_SET);
    auto* stream = new (std::nothrow) StdioFileStream(file, size);
    // When the allocation fails, no object owns the file yet, so it is closed here.
    if (!stream)
        std::fclose(file);
    return stream;
}

StdioFileStream::~StdioFileStream() { std::fclose(m_file); }

bool StdioFileStream::Seek(int offset, const SeekOrigin& origin)
{
    int whence = SEEK_SET;
    switch (origin) {
    case SeekOrigin::Begin: whence = SEEK_SET; break;
    case SeekOrigin::Current: whence = SEEK_CUR; break;
    case SeekOrigin::End: whence = SEEK_END; break;
    default: return false;
    }
    // Only a 0 from fseek counts as success, and the new position is not checked against m_size.
    return std::fseek(m_file, offset, whence) == 0;
}

int StdioFileStream::Read(void* destination, int bytes)
{
    // A null destination reads nothing here, whereas the block streams skip the bytes.
    if (!destination || bytes <= 0)
        return 0;
    return static_cast<int>(std::fread(destination, 1, static_cast<std::size_t>(bytes), m_file));
}

int StdioFileStream::Tell()
{
    const long position = std::ftell(m_file);
    // ftell's -1 on failure passes through unchanged, and positions above the int range also
    // report -1.
    return position > std::numeric_limits<int>::max() ? -1 : static_cast<int>(position);
}

}  // namespace Sonvex
