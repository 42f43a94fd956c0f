/*
 * Wraps a POSIX descriptor in the iFile interface, keeping its own size and position counters that
 * Read, Write and Seek update, each capped to 32 bits. Open calls Close first, so a reused object
 * never keeps an old descriptor, and it refuses anything but a regular file.
 */
#include "app/files/win_file.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/paths.h"
#include "plat/text.h"

cWinFile::~cWinFile() { Close(); }

void cWinFile::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_size = 0;
    m_position = 0;
}

bool cWinFile::Open(const std::wstring& path, bool openAlways)
{
    Close();
    std::string name = plat::WideToUtf8(path);
    int fd = -1;
    if (openAlways) {
        // The create branch needs no existing match, so the path comes from ResolveForWrite; mode
        // 0644 applies only to a newly made file.
        fd = ::open(plat::ResolveForWrite(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    } else if (auto resolved = plat::ResolveCaseInsensitive(name)) {
        // Without waiting for a named pipe's other end: anything but a regular file is refused below.
        const int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
        fd = ::open(resolved->c_str(), O_RDWR | flags);
        // A file without write permission or on a read-only file system is opened read-only, and
        // later Write calls then fail at the write call.
        if (fd < 0 && (errno == EACCES || errno == EROFS))
            fd = ::open(resolved->c_str(), O_RDONLY | flags);
    }
    if (fd < 0)
        return false;
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    // A file larger than 4 GiB reports UINT32_MAX as its size.
    m_size = st.st_size > UINT32_MAX ? UINT32_MAX : static_cast<unsigned>(st.st_size);
    m_position = 0;
    return true;
}

bool cWinFile::Read(void* dst, unsigned count, unsigned elemSize, unsigned* outCount)
{
    if (outCount)
        *outCount = 0;
    if (m_fd < 0 || (!dst && count != 0))
        return false;
    // Widened before multiplying, so count times elemSize does not wrap in unsigned arithmetic.
    std::size_t wanted = static_cast<std::size_t>(count) * elemSize;
    std::size_t done = 0;
    while (done < wanted) {
        ssize_t n = ::read(m_fd, static_cast<char*>(dst) + done, wanted - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        // End of file stops the loop with a short count, yet the call still returns true; outCount
        // gives whole elements only, so 10 bytes read with elemSize 4 report 2.
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    m_position += static_cast<unsigned>(done);
    if (outCount && elemSize != 0)
        *outCount = static_cast<unsigned>(done / elemSize);
    return true;
}

bool cWinFile::Write(const void* src, unsigned count, unsigned elemSize, unsigned* outCount)
{
    if (outCount)
        *outCount = 0;
    if (m_fd < 0 || (!src && count != 0))
        return false;
    std::size_t wanted = static_cast<std::size_t>(count) * elemSize;
    std::size_t done = 0;
    bool ok = true;
    while (done < wanted) {
        ssize_t n = ::write(m_fd, static_cast<const char*>(src) + done, wanted - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A zero-byte write counts as failure so the loop cannot spin; bytes written before it
        // still advance the position.
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    m_position += static_cast<unsigned>(done);
    // Writing inside the file keeps its size; only writing past the end grows it.
    if (m_position > m_size)
        m_size = m_position;
    if (outCount && elemSize != 0)
        *outCount = static_cast<unsigned>(done / elemSize);
    return ok;
}

bool cWinFile::Seek(int offset, int origin)
{
    int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
    if (m_fd < 0 || whence < 0)
        return false;
    off_t position = ::lseek(m_fd, offset, whence);
    if (position < 0)
        return false;
    // The offset is passed as given, so negative offsets move backwards; a resulting position
    // beyond 32 bits is clamped.
    m_position = position > UINT32_MAX ? UINT32_MAX : static_cast<unsigned>(position);
    return true;
}
