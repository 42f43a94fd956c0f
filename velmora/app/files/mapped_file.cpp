#include "app/files/mapped_file.h"

#include <cstdint>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/paths.h"
#include "plat/text.h"

cMappedFile::~cMappedFile() { Unmap(); }

void cMappedFile::Unmap()
{
    if (m_view)
        ::munmap(m_view, m_length);
    m_view = nullptr;
    m_length = 0;
    SetView(nullptr, 0);
}

bool cMappedFile::Open(const std::wstring& path)
{
    Unmap();
    auto resolved = plat::ResolveCaseInsensitive(plat::WideToUtf8(path));
    if (!resolved)
        return false;
    // Opening a named pipe or a device for reading may wait for a writer: such a file is opened without
    // waiting, and then refused as not regular.
    int fd = ::open(resolved->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st { };
    bool usable = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= UINT32_MAX;
    void* view
        = usable ? ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    // The view keeps the file alive; the descriptor is no longer needed.
    ::close(fd);
    if (view == MAP_FAILED)
        return false;
    m_view = view;
    m_length = static_cast<std::size_t>(st.st_size);
    SetView(m_view, static_cast<unsigned>(m_length));
    return true;
}
