/*
 * Resolves a pending picture into its texture on first Get, then keeps only that texture.
 */
#include "app/ui/picture_texture.h"

iTexture* PictureTexture::Get()
{
    if (m_pending) {
        m_texture = PictureDecoder::Instance().Texture(*m_pending);
        m_pending.reset();
    }
    return m_texture.Get();
}

void PictureTexture::Reset()
{
    m_pending.reset();
    m_texture.Release();
}
