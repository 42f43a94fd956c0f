// The shared library's entry points, driven as the game drives them: through the exported
// functions and the interfaces, on a window of the platform layer (SDL_VIDEODRIVER=offscreen).
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <link.h>

#include "image_writer.h"
#include "plat/window.h"
#include "vantoru/engine.h"
#include "vantoru/texture.h"

namespace {

// Whether a shared object whose file name holds the text is mapped into the process.
bool Mapped(const char* name)
{
    auto found = [](dl_phdr_info* info, std::size_t, void* data) {
        return info->dlpi_name && std::strstr(info->dlpi_name, static_cast<const char*>(data)) ? 1 : 0;
    };
    return dl_iterate_phdr(found, const_cast<char*>(name)) != 0;
}

std::vector<UINT> g_messages;
LRESULT RecordingProc(HWND, UINT message, WPARAM, LPARAM)
{
    g_messages.push_back(message);
    return 0;
}

TEST(Engine, InitEngineHandsOutTheSameObjectsForAnyVersion)
{
    iGraphics* graphics = nullptr;
    iRender* render = nullptr;
    InitEngine(520, &graphics, &render);
    ASSERT_NE(graphics, nullptr);
    ASSERT_NE(render, nullptr);
    for (int version : {EngineVersion, 0, -1, 9999}) {
        iGraphics* g = nullptr;
        iRender* r = nullptr;
        InitEngine(version, &g, &r);
        EXPECT_EQ(g, graphics) << version;
        EXPECT_EQ(r, render) << version;
    }
    CloseEngine();  // harmless without a device
}

TEST(Engine, RunsFramesOnTheGamesWindowAndClosesCleanly)
{
    ASSERT_TRUE(plat::RegisterWindowClass(L"EngineTest", &RecordingProc));
    HWND window = plat::CreateAppWindow(L"EngineTest", L"engine", WS_POPUP | WS_BORDER, 0, 0, 320, 240);
    ASSERT_NE(window, nullptr);
    iGraphics* graphics = nullptr;
    iRender* render = nullptr;
    InitEngine(520, &graphics, &render);

    ASSERT_EQ(graphics->Create(window, 0, 0, 32, 0), S_OK);
    render->CreateRenderStates();
    D3DPRESENT_PARAMETERS p;
    graphics->GetPresentParameters(&p);
    EXPECT_EQ(p.BackBufferWidth, 320u);
    EXPECT_EQ(p.BackBufferHeight, 240u);
    EXPECT_EQ(p.Windowed, 1);
    // An atlas page as the game loads one: from memory, with the current colour 0 (no key).
    const tools::Bytes png = tools::EncodePng(16, 8, std::vector<std::uint32_t>(16 * 8, 0xFF80A0C0u));
    render->SetColour(0);
    iTexture* page
        = render->LoadTextureFromMemory(png.data(), static_cast<unsigned>(png.size()), 0, D3DPOOL_MANAGED, false);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetWidth(), 16);
    EXPECT_EQ(page->GetHeight(), 8);
    EXPECT_EQ(graphics->GetTextureMemory(), 16 * 8 * 4);
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_EQ(graphics->CheckDevice(), S_OK);
        EXPECT_EQ(graphics->Clear(0, nullptr, 1, 0, 0.0f, 0), S_OK);
        EXPECT_EQ(graphics->BeginScene(), S_OK);
        render->SetDepth(2.0f);
        render->SetBlendMode(BlendMode::AlphaTinted);
        EXPECT_EQ(graphics->Clear(0, nullptr, 3, 0xFF203040u, 0.0f, 0), S_OK);
        render->SetColour(0xFFFFFFFFu);
        render->SetTexture(page);
        const RECT source {0, 0, 8, 8}, destination {10, 10, 42, 42};
        render->DrawSprite(&source, &destination, nullptr, 0.0f);
        const ColouredVertex2D fill[6] = {{50, 50, 0xFF00FF00u}, {60, 50, 0xFF00FF00u}, {60, 60, 0xFF00FF00u},
            {50, 50, 0xFF00FF00u}, {60, 60, 0xFF00FF00u}, {50, 60, 0xFF00FF00u}};
        render->DrawColouredTriangles(fill, 2, nullptr, 0);
        const Vertex2D outline[5] = {{70, 70}, {80, 70}, {80, 80}, {70, 80}, {70, 70}};
        render->DrawLines(outline, 4, true);
        EXPECT_EQ(graphics->EndScene(), S_OK);
        EXPECT_EQ(graphics->Present(), S_OK);
    }
    render->SetTexture(nullptr);
    delete page;
    EXPECT_EQ(graphics->GetTextureMemory(), 0);
    render->ReleaseRenderStates();
    EXPECT_EQ(graphics->ChangeMode(640, 480, 32, 0, 0, false), S_OK);
    render->CreateRenderStates();
    graphics->GetPresentParameters(&p);
    EXPECT_EQ(p.BackBufferWidth, 640u);
    EXPECT_EQ(graphics->GetTextureMemory(), 0);
    render->ReleaseRenderStates();
    CloseEngine();
    EXPECT_TRUE(g_messages.empty());  // no error box, no close request
    plat::DestroyAppWindow(window);
    plat::UnregisterWindowClass(L"EngineTest");
}

TEST(Engine, LoadsTheVideoLibrariesWhenTheFirstVideoIsOpened)
{
    // This program links the engine as the game does, and nothing in it opened a video before.
    EXPECT_FALSE(Mapped("libplat_media_ffmpeg"));
    EXPECT_FALSE(Mapped("libavcodec"));
    iGraphics* graphics = nullptr;
    iRender* render = nullptr;
    InitEngine(520, &graphics, &render);
    // A file that is not there opens no video, but the libraries are loaded to find out.
    EXPECT_EQ(render->OpenVideo(L"/no/such/folder/intro.avi"), nullptr);
    EXPECT_TRUE(Mapped("libplat_media_ffmpeg"));
    EXPECT_TRUE(Mapped("libavcodec"));
}

}  // namespace
