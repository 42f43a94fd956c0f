// Ten thousand sprites from one texture per frame, through DrawSprite, the sprite batch and its
// replay, on the OpenGL back end in an offscreen window; reports sprites per second.
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "offscreen_engine.h"
#include "vantoru/texture.h"

namespace {

constexpr int SpritesPerFrame = 10000;

using bench::g_engine;

// A 32x32 uncompressed DDS file: opaque texels with a transparent border.
std::vector<std::uint8_t> SpriteImage()
{
    std::vector<std::uint8_t> file(128 + 32 * 32 * 4, 0);
    const std::uint32_t header[] = {0x20534444u, 124, 0x100F, 32, 32, 128, 0, 1};
    std::memcpy(file.data(), header, sizeof header);
    const std::uint32_t pixelFormat[] = {32, 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u, 0x1000};
    std::memcpy(file.data() + 76, pixelFormat, sizeof pixelFormat);
    for (int y = 1; y < 31; ++y)
        for (int x = 1; x < 31; ++x) {
            const std::uint32_t texel
                = 0xFF000000u | static_cast<std::uint32_t>(x * 8) << 16 | static_cast<std::uint32_t>(y * 8);
            std::memcpy(file.data() + 128 + (y * 32 + x) * 4, &texel, 4);
        }
    return file;
}

void TenThousandSprites(benchmark::State& state)
{
    iRender& render = g_engine->render;
    const auto image = SpriteImage();
    render.SetColour(0);
    std::unique_ptr<iTexture> texture(
        render.LoadTextureFromMemory(image.data(), static_cast<unsigned>(image.size()), 0, D3DPOOL_MANAGED, true));
    if (!texture || texture->GetWidth() != 32) {
        state.SkipWithError("the sprite texture did not load");
        return;
    }
    render.SetColour(0xFFFFFFFFu);
    render.SetBlendMode(BlendMode::AlphaTinted);
    render.SetTexture(texture.get());
    for (auto _ : state) {
        g_engine->Frame();
        render.SetDepth(2.0f);
        for (int i = 0; i < SpritesPerFrame; ++i) {
            const LONG x = (i * 37) % 992, y = (i * 53) % 736;
            const RECT destination {x, y, x + 32, y + 32};
            render.DrawSprite(nullptr, &destination, nullptr, 0.0f);
        }
        g_engine->EndFrame();
    }
    render.SetTexture(nullptr);
    state.counters["sprites/s"]
        = benchmark::Counter(static_cast<double>(state.iterations()) * SpritesPerFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(TenThousandSprites)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv, "sprite_bench"); }
