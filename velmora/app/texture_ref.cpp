/*
 * Shares one heap block of texture pointer and count among copies: copying raises the count,
 * moving hands the block over, and Release deletes texture and block when the count reaches zero.
 */
#include "app/texture_ref.h"

#include <utility>

#include "vantoru/texture.h"

TextureRef::TextureRef(iTexture* texture)
    : m_block(new Block {texture, 1})
{
}

TextureRef::TextureRef(const TextureRef& other)
    : m_block(other.m_block)
{
    if (m_block)
        ++m_block->count;
}

TextureRef::TextureRef(TextureRef&& other) noexcept
    : m_block(std::exchange(other.m_block, nullptr))
{
}

TextureRef& TextureRef::operator=(const TextureRef& other)
{
    // Comparing blocks rather than objects keeps a self-assignment, or a copy from a handle
    // sharing the block, from releasing it first.
    if (other.m_block != m_block) {
        Release();
        m_block = other.m_block;
        if (m_block)
            ++m_block->count;
    }
    return *this;
}

TextureRef& TextureRef::operator=(TextureRef&& other) noexcept
{
    if (this != &other) {
        Release();
        m_block = std::exchange(other.m_block, nullptr);
    }
    return *this;
}

void TextureRef::Release()
{
    Block* block = std::exchange(m_block, nullptr);
    if (block && --block->count == 0) {
        delete block->texture;
        delete block;
    }
}
