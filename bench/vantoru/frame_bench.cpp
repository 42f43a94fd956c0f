// Times a frame on the OpenGL back end in an offscreen window: an empty one (clear, begin, end,
// present, as the game's frame does around its drawing) and one with a thousand quads queued in
// the sprite batch.
#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "graphics/graphics_device.h"
#include "graphics/renderer.h"
#include "plat/window.h"

namespace {

LRESULT QuietProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

struct Engine {
    HWND window = nullptr;
    graphics::GraphicsDevice graphics;
    graphics::Renderer render { &graphics };

    bool Start()
    {
        plat::RegisterWindowClass(L"FrameBench", &QuietProc);
        window = plat::CreateAppWindow(L"FrameBench", L"bench", WS_POPUP, 0, 0, 1024, 768);
        if (!window || graphics.Create(window, 0, 0, 32, 0) != S_OK)
            return false;
        render.CreateRenderStates();
        return true;
    }
    void Frame()
    {
        graphics.CheckDevice();
        graphics.Clear(0, nullptr, D3DCLEAR_TARGET, 0, 0.0f, 0);
        graphics.BeginScene();
        graphics.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040u, 0.0f, 0);
    }
    void EndFrame()
    {
        graphics.EndScene();
        graphics.Present();
    }
};

Engine* g_engine = nullptr;

void EmptyFrame(benchmark::State& state)
{
    for (auto _ : state) {
        g_engine->Frame();
        g_engine->EndFrame();
    }
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);

void ThousandQuadFrame(benchmark::State& state)
{
    g_engine->render.SetBlendMode(BlendMode::AlphaTinted);
    for (auto _ : state) {
        g_engine->Frame();
        for (int i = 0; i < 1000; ++i) {
            float x = static_cast<float>(i % 40) * 25.0f, y = static_cast<float>(i / 40) * 30.0f;
            const graphics::SpriteVertex quad[4]
                = { { x, y, 0.1f, 1, 0x80FFFFFFu, 0, 0 }, { x + 24, y, 0.1f, 1, 0x80FFFFFFu, 1, 0 },
                      { x + 24, y + 24, 0.1f, 1, 0x80FFFFFFu, 1, 1 }, { x, y + 24, 0.1f, 1, 0x80FFFFFFu, 0, 1 } };
            g_engine->graphics.Batch().AppendDraw(quad, 4, D3DPT_TRIANGLEFAN, 2, nullptr);
        }
        g_engine->EndFrame();
    }
}
BENCHMARK(ThousandQuadFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    Engine engine;
    if (!engine.Start()) {
        std::fprintf(stderr, "frame_bench: no OpenGL device\n");
        return 1;
    }
    g_engine = &engine;
    benchmark::RunSpecifiedBenchmarks();
    engine.render.ReleaseRenderStates();
    engine.graphics.Cleanup();
    plat::DestroyAppWindow(engine.window);
    benchmark::Shutdown();
    return 0;
}
