/*
 * Tunes glibc's allocator so that large blocks get their own mappings, and reports how much memory
 * the process keeps resident, read from /proc. Outside glibc the tuning does nothing.
 */
#include "plat/memory.h"

#include <climits>
#include <cstdio>

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace plat {

void GiveLargeBlocksTheirOwnMappings(std::size_t fromBytes, std::size_t keepFreeBytes)
{
#if defined(__GLIBC__)
    // mallopt takes an int, so sizes above INT_MAX are capped instead of wrapping to a negative
    // value.
    auto clamped = [](std::size_t bytes) { return static_cast<int>(bytes < INT_MAX ? bytes : INT_MAX); };
    // Fixing the first size also fixes the second at its small default: both are set together.
    mallopt(M_MMAP_THRESHOLD, clamped(fromBytes));
    mallopt(M_TRIM_THRESHOLD, clamped(keepFreeBytes));
#else
    (void)fromBytes;
    (void)keepFreeBytes;
#endif
}

std::size_t ResidentBytes()
{
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file)
        return 0;
    unsigned long size = 0, resident = 0;
    const bool read = std::fscanf(file, "%lu %lu", &size, &resident) == 2;
    std::fclose(file);
    // statm counts pages, so the resident field is scaled by the page size. A failure to open or
    // read the file gives zero.
    return read ? static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace plat
