#include "app/files/packed_file.h"

#include <cstdint>
#include <new>

#include <zlib.h>

namespace {

// Deflate never packs more than 1032 bytes into one, so a larger claim is damage; refusing it
// keeps a hostile size from allocating gigabytes.
constexpr std::uint64_t kMaxInflateRatio = 1032;

}  // namespace

cPackedFile::cPackedFile(const void* stored, unsigned storedSize, unsigned unpackedSize)
    : cMemoryFile(nullptr, 0)
{
    if (unpackedSize == 0) {
        m_inflated = true;
        return;
    }
    if (!stored || static_cast<std::uint64_t>(unpackedSize) > storedSize * kMaxInflateRatio)
        return;
    std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[unpackedSize]);
    if (!block)
        return;
    uLongf length = unpackedSize;
    if (uncompress(block.get(), &length, static_cast<const Bytef*>(stored), storedSize) != Z_OK
        || length != unpackedSize)
        return;
    m_block = std::move(block);
    SetView(m_block.get(), unpackedSize);
    m_inflated = true;
}
