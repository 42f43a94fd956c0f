// The engine's graphics device and renderer on the OpenGL back end in a 1024x768 offscreen window,
// with the game's frame around what a benchmark draws.
#pragma once

#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "graphics/graphics_device.h"
#include "graphics/renderer.h"
#include "plat/memory.h"
#include "plat/window.h"

namespace bench {

struct OffscreenEngine {
    HWND window = nullptr;
    graphics::GraphicsDevice graphics;
    graphics::Renderer render {&graphics};

    bool Start()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        plat::RegisterWindowClass(L"VantoruBench", &QuietProc);
        window = plat::CreateAppWindow(L"VantoruBench", L"bench", WS_POPUP, 0, 0, 1024, 768);
        if (!window || graphics.Create(window, 0, 0, 32, 0) != S_OK)
            return false;
        render.CreateRenderStates();
        return true;
    }
    void Stop()
    {
        render.ReleaseRenderStates();
        graphics.Cleanup();
        if (window)
            plat::DestroyAppWindow(window);
    }
    // Device check, clear, begin, clear target and depth: what the game does before drawing.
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

private:
    static LRESULT QuietProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
};

// The engine the benchmarks of a program draw with, while RunBenchmarks runs them.
inline OffscreenEngine* g_engine = nullptr;

// Starts the engine with the game's heap settings, runs the benchmarks asked for (reported through
// the reporter, when given) and stops it again; 1 without an OpenGL device.
inline int RunBenchmarks(int argc, char** argv, const char* program, benchmark::BenchmarkReporter* reporter = nullptr)
{
    plat::GiveLargeBlocksTheirOwnMappings();
    benchmark::Initialize(&argc, argv);
    OffscreenEngine engine;
    if (!engine.Start()) {
        std::fprintf(stderr, "%s: no OpenGL device\n", program);
        return 1;
    }
    g_engine = &engine;
    if (reporter)
        benchmark::RunSpecifiedBenchmarks(reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    g_engine = nullptr;
    engine.Stop();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
