// A picture's texture that may still be on its way: made already (shared like a TextureRef), or a picture
// the picture decoder works on, whose texture is made when it is first asked for.
#pragma once

#include <memory>

#include "app/texture_ref.h"
#include "app/ui/picture_decoder.h"

class iTexture;

class PictureTexture {
public:
    PictureTexture() = default;
    explicit PictureTexture(TextureRef texture)
        : m_texture(std::move(texture))
    {
    }
    explicit PictureTexture(std::shared_ptr<PictureDecoder::Pending> pending)
        : m_pending(std::move(pending))
    {
    }

    // The texture, made now if it is still on its way; null when there is none.
    iTexture* Get();
    // Lets go of the texture, or of the picture on its way.
    void Reset();
    // Neither a texture nor a picture on its way (the file gave no picture, or nothing was loaded).
    bool Empty() const { return !m_pending && !m_texture.Get(); }

private:
    TextureRef m_texture;
    std::shared_ptr<PictureDecoder::Pending> m_pending;
};
