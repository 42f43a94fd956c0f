/*
 * Seek targets are checked against 0..size, and reads copy out of an in-memory block while moving
 * the caller's position.
 */
#include "streams/block_reading.h"

#include <algorithm>
#include <cstring>

namespace Sonvex {

std::optional<int> SeekTarget(int position, int size, int offset, SeekOrigin origin)
{
    long long base = 0;
    switch (origin) {
    case SeekOrigin::Begin: base = 0; break;
    case SeekOrigin::Current: base = position; break;
    case SeekOrigin::End: base = size; break;
    default: return std::nullopt;
    }
    // The sum is taken in long long, so an int base plus offset cannot overflow before the range
    // check; position 2147483000 with offset 1000 lands above size and fails.
    const long long target = base + offset;
    if (target < 0 || target > size)
        return std::nullopt;
    return static_cast<int>(target);
}

int ReadBlock(const std::uint8_t* block, int size, int& position, void* destination, int bytes)
{
    if (bytes <= 0)
        return 0;
    // Reading is capped by what is left after position, so at the end the count is 0 and nothing
    // moves.
    const int count = std::min(bytes, size - position);
    if (count <= 0)
        return 0;
    if (destination)
        std::memcpy(destination, block + position, static_cast<std::size_t>(count));
    position += count;
    return count;
}

}  // namespace Sonvex
