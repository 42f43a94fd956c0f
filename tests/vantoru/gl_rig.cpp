/*
 * Gives each test a graphics device on a small popup window and tears it down afterwards, with
 * helpers that upload textures, queue textured quads into the device's sprite batch, run one frame
 * and read single pixels of the back buffer. SetUp fills m_window, m_graphics, m_device and the
 * render states in that order, and every helper relies on all of them. TearDown undoes the steps
 * in reverse, releasing the render states before the device is cleaned up.
 */
#include "gl_rig.h"

#include <cstring>

namespace vantoru_test {
namespace {

// Handles no message itself: every message gets 0 back.
LRESULT QuietProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

}  // namespace

void GlRig::SetUp()
{
    plat::RegisterWindowClass(L"VantoruGlTest", &QuietProc);
    m_window = plat::CreateAppWindow(L"VantoruGlTest", L"gl", WS_POPUP, 0, 0, Width, Height);
    // An ASSERT returns from SetUp at once, so nothing below runs when the window could not be
    // made.
    ASSERT_NE(m_window, nullptr) << "SDL_VIDEODRIVER=offscreen is needed";
    ASSERT_EQ(m_graphics.Create(m_window, 0, 0, 32, 0), S_OK);
    // Valid only after Create succeeded; the helpers call through it without checking it again.
    m_device = m_graphics.Device();
    m_render.CreateRenderStates();
}

void GlRig::TearDown()
{
    m_render.ReleaseRenderStates();
    m_graphics.Cleanup();
    // Googletest still runs TearDown when an assertion stopped SetUp early, so the window may not
    // exist.
    if (m_window)
        plat::DestroyAppWindow(m_window);
}

DWORD GlRig::Pixel(int x, int y)
{
    d3d::Surface* surface = nullptr;
    EXPECT_EQ(m_device->GetBackBuffer(0, &surface), S_OK);
    if (!surface)
        return 0;
    D3DLOCKED_RECT locked;
    DWORD value = 0;
    // Reads four bytes at row y and column x, so x and y must lie inside the back buffer; with a
    // pitch of 256, pixel (3, 2) sits at byte 2 * 256 + 3 * 4 = 524. A failed lock leaves the
    // result at 0.
    if (SUCCEEDED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
        std::memcpy(&value, static_cast<BYTE*>(locked.pBits) + y * locked.Pitch + x * 4, 4);
        surface->UnlockRect();
    }
    // Drops the reference GetBackBuffer handed out.
    surface->Release();
    return value;
}

d3d::Texture* GlRig::MakeTexture(UINT width, UINT height, D3DFORMAT format, const void* texels, UINT bytesPerRow)
{
    d3d::Texture* texture = nullptr;
    EXPECT_EQ(m_device->CreateTexture(width, height, 1, 0, format, D3DPOOL_MANAGED, &texture), S_OK);
    if (!texture)
        return nullptr;
    D3DLOCKED_RECT locked;
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), S_OK);
    // Compressed formats keep four texel rows in one row of blocks, so bytesPerRow then counts a
    // row of blocks; a height of 6 gives (6 + 3) / 4 = 2 rows.
    const UINT rows
        = (format == D3DFMT_DXT1 || format == D3DFMT_DXT3 || format == D3DFMT_DXT5) ? (height + 3) / 4 : height;
    // Copying row by row lets the locked pitch differ from bytesPerRow.
    for (UINT y = 0; y < rows; ++y)
        std::memcpy(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch,
            static_cast<const BYTE*>(texels) + y * bytesPerRow, bytesPerRow);
    EXPECT_EQ(texture->UnlockRect(0), S_OK);
    // The caller owns the texture and must Release it.
    return texture;
}

d3d::Texture* GlRig::MakeArgbTexture(UINT width, UINT height, const std::vector<std::uint32_t>& texels)
{
    return MakeTexture(width, height, D3DFMT_A8R8G8B8, texels.data(), width * 4);
}

void GlRig::QueueRect(int left, int top, int right, int bottom, ArgbColour colour, d3d::Texture* texture, float z)
{
    // Direct3D 9 puts pixel centres at whole coordinates, so the half-pixel shift puts each texel
    // on one pixel: 0 to 64 becomes -0.5 to 63.5.
    auto l = static_cast<float>(left) - 0.5f, t = static_cast<float>(top) - 0.5f;
    auto r = static_cast<float>(right) - 0.5f, b = static_cast<float>(bottom) - 0.5f;
    const graphics::SpriteVertex quad[4] = {
        {l, t, z, 1.0f, colour, 0.0f, 0.0f},
        {r, t, z, 1.0f, colour, 1.0f, 0.0f},
        {r, b, z, 1.0f, colour, 1.0f, 1.0f},
        {l, b, z, 1.0f, colour, 0.0f, 1.0f},
    };
    // Four vertices drawn as a fan of two triangles; the quad is only queued here.
    m_graphics.Batch().AppendDraw(quad, 4, D3DPT_TRIANGLEFAN, 2, texture);
}

void GlRig::Frame(ArgbColour background)
{
    // Clearing must come before the scene begins; the depth is cleared to 0.
    ASSERT_EQ(m_graphics.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, background, 0.0f, 0), S_OK);
    ASSERT_EQ(m_graphics.BeginScene(), S_OK);
    ASSERT_EQ(m_graphics.EndScene(), S_OK);
}

}  // namespace vantoru_test
