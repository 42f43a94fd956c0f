// Creation where there is no display at all, and where the display has no OpenGL
// (SDL_VIDEODRIVER=dummy): the error box's text on standard error, the window asked to close,
// and a clean failure.
#include <cstdlib>

#include <gtest/gtest.h>

#include "graphics/graphics_device.h"
#include "graphics/renderer.h"
#include "plat/window.h"

namespace {

std::vector<UINT> g_messages;
LRESULT RecordingProc(HWND, UINT message, WPARAM, LPARAM)
{
    g_messages.push_back(message);
    return 0;
}

TEST(NoOpenGl, CreationFailsWithTheErrorBoxAndClosesTheWindow)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // before anything opens the display
    graphics::GraphicsDevice graphics;
    graphics::Renderer render(&graphics);

    // Nothing has opened the display yet: no device layer at all.
    testing::internal::CaptureStderr();
    EXPECT_EQ(graphics.Create(nullptr, 0, 0, 32, 0), EngineError::NoDirect3D);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "Vantor DLL: Could not initialize Direct3D. You may\nwant to check that the latest version of\nDirectX is "
        "correctly installed on your\nsystem.\n\nThis program will now exit.\n");

    ASSERT_TRUE(plat::RegisterWindowClass(L"NoGl", &RecordingProc));
    HWND window = plat::CreateAppWindow(L"NoGl", L"no OpenGL", WS_POPUP, 0, 0, 320, 240);
    ASSERT_NE(window, nullptr) << "the dummy driver opens windows without OpenGL";
    testing::internal::CaptureStderr();
    EXPECT_EQ(graphics.Create(window, 0, 0, 32, 0), EngineError::NoCompatibleDevices);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Vantor DLL: Could not find any compatible Direct3D\ndevices.\n\nThis program will now exit.\n"),
        std::string::npos)
        << err;
    EXPECT_EQ(g_messages, std::vector<UINT> {WM_CLOSE});
    EXPECT_EQ(graphics.Device(), nullptr);
    // The game's next calls fail without touching anything.
    render.CreateRenderStates();
    EXPECT_EQ(graphics.CheckDevice(), E_FAIL);
    EXPECT_EQ(graphics.BeginScene(), D3DERR_INVALIDCALL);
    render.ReleaseRenderStates();
    graphics.Cleanup();
    plat::DestroyAppWindow(window);
}

}  // namespace
