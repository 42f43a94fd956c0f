/*
 * A whole regular file is read into one heap buffer at open, and seeks and reads are then served
 * from that buffer by the shared block helpers, so the position starts at 0 and stays within the
 * size.
 */
#include "streams/mapped_file_stream.h"

#include <cerrno>
#include <limits>
#include <new>

#include <fcntl.h>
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
    std::unique_ptr<std::uint8_t[]> contents;
    long long size = 0;
    // Only regular, non-empty files up to kLargestFile are loaded; a failed stat, a folder or a
    // larger file leaves contents empty, and Open returns null.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 && info.st_size <= kLargestFile) {
        contents.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(info.st_size)]);
        // A file that shrinks while it is read keeps what was there.
        while (contents && size < info.st_size) {
            const ssize_t got = ::read(fd, contents.get() + size, static_cast<std::size_t>(info.st_size - size));
            // A read cut short by a signal is retried rather than ending the loop.
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            size += got;
        }
    }
    ::close(fd);
    // After a partial read, size is the count actually read; a first read that returns nothing
    // gives null.
    if (!contents || size <= 0)
        return nullptr;
    // The cast to int holds because size is at most kLargestFile.
    return new (std::nothrow) MappedFileStream(std::move(contents), static_cast<int>(size));
}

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
    return ReadBlock(m_view.get(), m_size, m_position, destination, bytes);
}

}  // namespace Sonvex
