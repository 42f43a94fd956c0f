// Seeking and reading over a block of bytes in memory, shared by the mapped-file and memory streams.
#pragma once

#include <cstdint>
#include <optional>

#include "sonvexu/file_stream.h"

namespace Sonvex {

// origin + offset when it lies within 0..size (the end itself included, so a reader can find the end);
// nullopt otherwise or for an unknown origin.
std::optional<int> SeekTarget(int position, int size, int offset, SeekOrigin origin);

// Copies up to bytes bytes from block at position to destination (a null destination skips them),
// advances position and returns the count.
int ReadBlock(const std::uint8_t* block, int size, int& position, void* destination, int bytes);

}  // namespace Sonvex
