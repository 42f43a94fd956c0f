// How the process's heap hands memory back to the system.
#pragma once

#include <cstddef>

namespace plat {

// Blocks from fromBytes up get mappings of their own, which go back to the system when freed. The
// allocator otherwise raises that size to the largest block freed so far (decoded pictures, whole files,
// sounds), and later blocks of those sizes fill its heap, whose freed pages it keeps. Up to keepFreeBytes
// freed at the heap's end stay with the process: the graphics driver takes and frees megabytes of small
// blocks every frame, and handing them back each time costs more than the frame.
void GiveLargeBlocksTheirOwnMappings(std::size_t fromBytes = 256 * 1024, std::size_t keepFreeBytes = 32u << 20);
// The process's resident memory in bytes; 0 when unknown.
std::size_t ResidentBytes();

}  // namespace plat
