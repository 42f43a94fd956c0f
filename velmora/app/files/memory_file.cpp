/*
 * Serves reads and seeks from a borrowed block. m_data and m_size describe the view and m_position
 * is the read offset. SetView resets all three, so a subclass can map or fill its block after
 * construction. Write always fails and reports 0.
 */
#include "app/files/memory_file.h"

#include <cstdint>
#include <cstring>

cMemoryFile::cMemoryFile(const void* data, unsigned size) { SetView(data, size); }

void cMemoryFile::SetView(const void* data, unsigned size)
{
    m_data = static_cast<const unsigned char*>(data);
    m_size = data ? size : 0;
    m_position = 0;
}

bool cMemoryFile::Read(void* dst, unsigned count, unsigned elemSize, unsigned* outCount)
{
    if (outCount)
        *outCount = 0;
    if (!m_data || !dst || elemSize == 0)
        return false;
    // After a seek past the end, the position exceeds the size and nothing remains.
    unsigned remaining = m_position <= m_size ? m_size - m_position : 0;
    // Only whole elements are copied: with 10 bytes left, elemSize 4 and count 5, n is 2 and 8
    // bytes are copied.
    unsigned n = count < remaining / elemSize ? count : remaining / elemSize;
    if (n == 0)
        return false;
    // n * elemSize <= remaining, so it cannot overflow.
    std::memcpy(dst, m_data + m_position, static_cast<std::size_t>(n) * elemSize);
    m_position += n * elemSize;
    if (outCount)
        *outCount = n;
    return true;
}

bool cMemoryFile::Write(const void*, unsigned, unsigned, unsigned* outCount)
{
    if (outCount)
        *outCount = 0;
    return false;
}

bool cMemoryFile::Seek(int offset, int origin)
{
    std::int64_t target = offset;
    if (origin == 2)
        target += m_size;
    else if (origin == 1)
        target += m_position;
    else if (origin != 0)
        return false;
    // On an empty view the position is never set, so only a target of 0 succeeds.
    if (target >= 0 && target <= UINT32_MAX && m_size != 0)
        m_position = static_cast<unsigned>(target);
    // A rejected target differs from the kept position, so the call returns false.
    return m_position == target;
}
