// Times a frame on the OpenGL back end in an offscreen window: an empty one (clear, begin, end,
// present, as the game's frame does around its drawing) and one with a thousand quads queued in
// the sprite batch. On a software rasteriser (Mesa's llvmpipe) these figures are mostly the driver:
// the real time is its rasterising, and most of the main thread's processor time ("CPU") is spent
// inside its calls; the engine's own share (batching, state, replay) is a small part of it.

#include <benchmark/benchmark.h>

#include "offscreen_engine.h"

namespace {

using bench::g_engine;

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
                = {{x, y, 0.1f, 1, 0x80FFFFFFu, 0, 0}, {x + 24, y, 0.1f, 1, 0x80FFFFFFu, 1, 0},
                    {x + 24, y + 24, 0.1f, 1, 0x80FFFFFFu, 1, 1}, {x, y + 24, 0.1f, 1, 0x80FFFFFFu, 0, 1}};
            g_engine->graphics.Batch().AppendDraw(quad, 4, D3DPT_TRIANGLEFAN, 2, nullptr);
        }
        g_engine->EndFrame();
    }
}
BENCHMARK(ThousandQuadFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv, "frame_bench"); }
