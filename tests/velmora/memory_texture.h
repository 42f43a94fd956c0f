// A recording renderer whose empty textures keep their pixels in memory, so what a player writes
// into a texture can be read back; they draw like the recording textures.
#pragma once

#include <cstdint>
#include <vector>

#include "recording_render.h"

namespace testsupport {

class MemoryTexture : public RecordingTexture {
public:
    MemoryTexture(int width, int height, D3DFORMAT format, std::vector<std::string>* deleted)
        : RecordingTexture("memory", deleted)
        , m_width(width)
        , m_height(height)
        , m_format(format)
        , m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0)
    {
    }
    int GetWidth() override { return m_width; }
    int GetHeight() override { return m_height; }
    D3DFORMAT GetFormat() override { return m_format; }
    void* Lock(const RECT*, DWORD) override { return m_pixels.data(); }
    int GetPitch() override { return m_width * 4; }
    // The pixel as A8R8G8B8.
    std::uint32_t Pixel(int x, int y) const { return m_pixels[static_cast<std::size_t>(y * m_width + x)]; }

private:
    int m_width, m_height;
    D3DFORMAT m_format;
    std::vector<std::uint32_t> m_pixels;
};

class MemoryTextureRender : public RecordingRender {
public:
    iTexture* CreateTextureEx(int width, int height, D3DFORMAT format, D3DPOOL) override
    {
        if (width <= 0 || height <= 0)
            return nullptr;
        return new MemoryTexture(width, height, format, &deleted);
    }
};

}  // namespace testsupport
