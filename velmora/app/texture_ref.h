// A counted handle of one engine texture: copies share one block of {texture, count}, and the
// texture is deleted when the last handle goes. One thread, plain counts.
#pragma once

class iTexture;

class TextureRef {
public:
    TextureRef() = default;
    // Takes ownership; even a null texture gets a block with count 1.
    explicit TextureRef(iTexture* texture);
    TextureRef(const TextureRef& other);
    TextureRef(TextureRef&& other) noexcept;
    TextureRef& operator=(const TextureRef& other);
    TextureRef& operator=(TextureRef&& other) noexcept;
    ~TextureRef() { Release(); }

    // Drops this handle's share; the last one deletes the texture and the block.
    void Release();
    iTexture* Get() const { return m_block ? m_block->texture : nullptr; }
    // How many handles share the block (0 for an empty handle).
    int UseCount() const { return m_block ? m_block->count : 0; }

private:
    struct Block {
        iTexture* texture;
        int count;
    };
    Block* m_block = nullptr;
};
