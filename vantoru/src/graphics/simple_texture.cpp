/*
 * Wraps one device texture. The makers create it through the texture-loading helpers and hand it
 * to Adopt, which records the size, scales, format and memory and adds its bytes to the graphics
 * device's texture-memory counter. The destructor releases the texture and subtracts exactly what
 * was counted. Lock and Unlock act on level 0, and Lock stores the pitch for GetPitch.
 */
#include "graphics/simple_texture.h"

#include "graphics/texture_loading.h"

namespace graphics {

SimpleTexture::SimpleTexture(GraphicsDevice* graphics)
    : m_graphics(graphics)
{
}

SimpleTexture::~SimpleTexture()
{
    if (m_texture)
        m_texture->Release();
    // Subtracting the recorded count keeps the device counter balanced, and it subtracts 0 when
    // Adopt never succeeded.
    Count(-m_counted);
}

void SimpleTexture::Count(int bytes)
{
    m_counted += bytes;
    m_graphics->AddTextureMemory(bytes);
}

void SimpleTexture::Adopt(d3d::Texture* texture, UINT width, UINT height)
{
    D3DSURFACE_DESC desc;
    // A texture whose level 0 cannot be described, or has zero size, is released, and the object
    // stays empty and not valid.
    if (FAILED(texture->GetLevelDesc(0, &desc)) || desc.Width == 0 || desc.Height == 0) {
        texture->Release();
        return;
    }
    m_texture = texture;
    m_width = width;
    m_height = height;
    // The scales use the device texture's size, which may be larger than the image's. For example,
    // a 128-wide device texture gives 1/128 per image pixel.
    m_uScale = 1.0f / static_cast<float>(desc.Width);
    m_vScale = 1.0f / static_cast<float>(desc.Height);
    m_pitch = 0;
    m_format = desc.Format;
    m_memorySize = desc.Size;
    m_valid = true;
    Count(static_cast<int>(desc.Size));
}

void SimpleTexture::MakeFromImage(
    const images::DecodedImage& image, D3DFORMAT format, D3DPOOL pool, bool preload, ArgbColour colourKey)
{
    d3d::Texture* texture = nullptr;
    if (FAILED(
            CreateTextureFromImage(m_graphics->Device(), m_graphics->Caps(), image, format, pool, colourKey, &texture)))
        return;
    Adopt(texture, image.info.Width, image.info.Height);
    // Preloading only happens when Adopt kept the texture.
    if (m_texture && preload)
        m_texture->PreLoad();
}

void SimpleTexture::MakeEmpty(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool)
{
    d3d::Texture* texture = nullptr;
    if (FAILED(CreateDeviceTexture(m_graphics->Device(), m_graphics->Caps(), width, height, format, pool, &texture)))
        return;
    Adopt(texture, width, height);
}

void* SimpleTexture::Lock(const RECT* area, DWORD flags)
{
    D3DLOCKED_RECT locked;
    if (!m_texture || FAILED(m_texture->LockRect(0, &locked, area, flags)))
        return nullptr;
    // The pitch is only updated by a successful lock.
    m_pitch = locked.Pitch;
    return locked.pBits;
}

void SimpleTexture::Unlock()
{
    if (m_texture)
        m_texture->UnlockRect(0);
}

}  // namespace graphics
