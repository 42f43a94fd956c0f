/*
 * The base views data.get() first, because bases initialise before m_block takes the block.
 */
#include "app/files/buffered_file.h"

#include <utility>

cBufferedFile::cBufferedFile(std::unique_ptr<unsigned char[]> data, unsigned size)
    : cMemoryFile(data.get(), size)
    , m_block(std::move(data))
{
}
