// A graphics device on the OpenGL back end in a small offscreen window, with helpers that draw
// through the sprite batch or the device and read pixels back from the back buffer.
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/graphics_device.h"
#include "graphics/renderer.h"
#include "plat/window.h"

namespace vantoru_test {

class GlRig : public ::testing::Test {
protected:
    static constexpr int Width = 64;
    static constexpr int Height = 48;

    void SetUp() override;
    void TearDown() override;

    // The back buffer's pixel as A8R8G8B8 (alpha 255: the back buffer has none of its own).
    DWORD Pixel(int x, int y);
    // A texture of one level filled row by row from the texels (in the format's own layout).
    d3d::Texture* MakeTexture(UINT width, UINT height, D3DFORMAT format, const void* texels, UINT bytesPerRow);
    d3d::Texture* MakeArgbTexture(UINT width, UINT height, const std::vector<std::uint32_t>& texels);
    // Queues a rectangle as a sprite would: corners half a pixel up and left, the whole texture.
    void QueueRect(int left, int top, int right, int bottom, ArgbColour colour, d3d::Texture* texture, float z = 0.0f);
    // Clear, begin, the draws already queued, end.
    void Frame(ArgbColour background = 0xFF000000u);

    HWND m_window = nullptr;
    graphics::GraphicsDevice m_graphics;
    graphics::Renderer m_render {&m_graphics};
    d3d::Device* m_device = nullptr;
};

}  // namespace vantoru_test
