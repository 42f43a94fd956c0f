// How the process's heap hands memory back to the system.
#pragma once

#include <cstddef>

namespace plat {

// Blocks from this size up get mappings of their own, which go back to the system when freed. The
// allocator otherwise raises that size to the largest block freed so far (decoded pictures, whole files,
// sounds), and later blocks of those sizes fill its heap, whose freed pages it keeps.
void GiveLargeBlocksTheirOwnMappings(std::size_t fromBytes = 256 * 1024);
// The process's resident memory in bytes; 0 when unknown.
std::size_t ResidentBytes();

}  // namespace plat
