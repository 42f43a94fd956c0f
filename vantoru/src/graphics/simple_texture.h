// A texture that fits the device: one device texture holding the image in its top-left corner,
// with the scales that turn image pixels into texture coordinates. Every engine texture is one;
// a tiled texture builds on it. Its size counts in the engine's texture-memory counter while it lives.
#pragma once

#include "d3d/device.h"
#include "graphics/graphics_device.h"
#include "images/image.h"
#include "vantoru/texture.h"

namespace graphics {

class SimpleTexture : public iTexture {
public:
    static constexpr int Kind = 257;

    // An empty texture (no device texture, size 0, not valid) until one of the makers succeeds.
    explicit SimpleTexture(GraphicsDevice* graphics);
    ~SimpleTexture() override;
    SimpleTexture(const SimpleTexture&) = delete;
    SimpleTexture& operator=(const SimpleTexture&) = delete;

    // The image in a texture of its size, in the format (D3DFMT_UNKNOWN: the image's own); texels
    // of the colour key (0: none) become transparent black.
    void MakeFromImage(
        const images::DecodedImage& image, D3DFORMAT format, D3DPOOL pool, bool preload, ArgbColour colourKey);
    void MakeEmpty(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool);

    int GetWidth() override { return static_cast<int>(m_width); }
    int GetHeight() override { return static_cast<int>(m_height); }
    D3DFORMAT GetFormat() override { return m_format; }
    bool IsPaletted() override { return m_format == D3DFMT_P8 || m_format == D3DFMT_A8P8; }
    bool ReservedA(int) override { return false; }
    bool ReservedB(int) override { return false; }
    void* Lock(const RECT* area, DWORD flags) override;
    void Unlock() override;
    int GetPitch() override { return m_pitch; }
    int GetKind() override { return Kind; }
    bool IsTiled() override { return false; }

    // The device texture drawn for this texture (a tiled texture's piece texture); null when empty.
    d3d::Texture* DeviceTexture() const { return m_texture; }
    // 1 / the device texture's width and height.
    float UScale() const { return m_uScale; }
    float VScale() const { return m_vScale; }
    bool Valid() const { return m_valid; }
    // Bytes the texture added to the texture-memory counter.
    int CountedMemory() const { return m_counted; }

protected:
    // Takes a new device texture of the image size: scales, format and memory from its level 0.
    void Adopt(d3d::Texture* texture, UINT width, UINT height);
    void Count(int bytes);

    GraphicsDevice* m_graphics;
    d3d::Texture* m_texture = nullptr;
    UINT m_width = 0;
    UINT m_height = 0;
    float m_uScale = 0.0f;
    float m_vScale = 0.0f;
    int m_pitch = 0;
    D3DFORMAT m_format = D3DFMT_UNKNOWN;
    bool m_valid = false;
    UINT m_memorySize = 0;

private:
    int m_counted = 0;
};

}  // namespace graphics
