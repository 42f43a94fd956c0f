#include "streams/mapped_file_stream.h"

#include <limits>
#include <new>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "streams/block_reading.h"

namespace Sonvex {

MappedFileStream* MappedFileStream::Open(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info { };
    void* view = MAP_FAILED;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0
        && info.st_size <= std::numeric_limits<int>::max()) {
        view = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    }
    // The mapping keeps the contents; the descriptor is not needed any more.
    ::close(fd);
    if (view == MAP_FAILED)
        return nullptr;
    auto* stream
        = new (std::nothrow) MappedFileStream(static_cast<const std::uint8_t*>(view), static_cast<int>(info.st_size));
    if (!stream)
        ::munmap(view, static_cast<std::size_t>(info.st_size));
    return stream;
}

MappedFileStream::~MappedFileStream() { ::munmap(const_cast<std::uint8_t*>(m_view), static_cast<std::size_t>(m_size)); }

bool MappedFileStream::Seek(int offset, const SeekOrigin& origin)
{
    auto target = SeekTarget(m_position, m_size, offset, origin);
    if (!target)
        return false;
    m_position = *target;
    return true;
}

int MappedFileStream::Read(void* destination, int bytes)
{
    return ReadBlock(m_view, m_size, m_position, destination, bytes);
}

}  // namespace Sonvex
