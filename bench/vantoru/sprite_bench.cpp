// Ten thousand alpha-blended 32x32 sprites from one texture per 1024x768 frame, through DrawSprite,
// the sprite batch and its replay on the OpenGL back end in an offscreen window; beside it the same
// frame drawn through SDL2's own renderer (its "opengl" driver, batching on) in an offscreen window
// of the same kind. Each runs twice: "finish:1" waits until each frame is drawn (glFinish on the
// context that drew it), so the figures are drawing, not queueing; "finish:0" does not wait, so the
// driver may overlap a frame's drawing with the next frame's calls, as a game does, and waits once
// after the last frame, so that the time is that of drawing every frame. Both hand each frame to the
// driver when it is presented, as a visible window does (its swap sends it; the offscreen window's
// swap does not, and the driver would gather frames without drawing them). Reports sprites
// per second and, at the end, the reference's time per frame over the engine's for both (the engine
// is at least as fast at 1.0 or more).
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <GL/gl.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "offscreen_engine.h"
#include "vantoru/texture.h"

namespace {

constexpr int SpritesPerFrame = 10000;
constexpr int FrameWidth = 1024;
constexpr int FrameHeight = 768;

using bench::g_engine;

// The sprite's texels: opaque colours inside a transparent one-texel border.
std::vector<std::uint32_t> SpriteTexels()
{
    std::vector<std::uint32_t> texels(32 * 32, 0);
    for (int y = 1; y < 31; ++y)
        for (int x = 1; x < 31; ++x)
            texels[y * 32 + x]
                = 0xFF000000u | static_cast<std::uint32_t>(x * 8) << 16 | static_cast<std::uint32_t>(y * 8);
    return texels;
}

// The texels as a 32x32 uncompressed DDS file, as the game's pictures come.
std::vector<std::uint8_t> SpriteImage()
{
    std::vector<std::uint8_t> file(128 + 32 * 32 * 4, 0);
    const std::uint32_t header[] = {0x20534444u, 124, 0x100F, 32, 32, 128, 0, 1};
    std::memcpy(file.data(), header, sizeof header);
    const std::uint32_t pixelFormat[] = {32, 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u, 0x1000};
    std::memcpy(file.data() + 76, pixelFormat, sizeof pixelFormat);
    const auto texels = SpriteTexels();
    std::memcpy(file.data() + 128, texels.data(), texels.size() * 4);
    return file;
}

SDL_Rect Place(int i) { return {(i * 37) % (FrameWidth - 32), (i * 53) % (FrameHeight - 32), 32, 32}; }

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
    benchmark::IterationCount frame = 0;
    for (auto _ : state) {
        g_engine->Frame();
        render.SetDepth(2.0f);
        for (int i = 0; i < SpritesPerFrame; ++i) {
            const SDL_Rect at = Place(i);
            const RECT destination {at.x, at.y, at.x + at.w, at.y + at.h};
            render.DrawSprite(nullptr, &destination, nullptr, 0.0f);
        }
        g_engine->EndFrame();
        if (state.range(0) || ++frame == state.max_iterations)
            glFinish();  // the engine's context is current after its Present
    }
    render.SetTexture(nullptr);
    state.counters["sprites/s"]
        = benchmark::Counter(static_cast<double>(state.iterations()) * SpritesPerFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(TenThousandSprites)->ArgName("finish")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// SDL2's renderer on its "opengl" driver in a window of its own; null members when it cannot start.
struct SdlReference {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;

    SdlReference()
    {
        int driver = -1;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "opengl") == 0)
                driver = i;
        }
        if (driver < 0)
            return;
        // Naming a driver turns SDL's own batching off unless asked for.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        window = SDL_CreateWindow("reference", 0, 0, FrameWidth, FrameHeight, SDL_WINDOW_OPENGL);
        if (window)
            renderer = SDL_CreateRenderer(window, driver, SDL_RENDERER_ACCELERATED);
        if (renderer)
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 32, 32);
        if (texture) {
            const auto texels = SpriteTexels();
            SDL_UpdateTexture(texture, nullptr, texels.data(), 32 * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
    }
    ~SdlReference()
    {
        if (texture)
            SDL_DestroyTexture(texture);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
    }
    SdlReference(const SdlReference&) = delete;
    SdlReference& operator=(const SdlReference&) = delete;
};

void TenThousandSpritesSdlRenderer(benchmark::State& state)
{
    SdlReference reference;
    if (!reference.texture) {
        state.SkipWithError("SDL2's opengl renderer did not start");
        return;
    }
    benchmark::IterationCount frame = 0;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(reference.renderer, 0x20, 0x30, 0x40, 0xFF);
        SDL_RenderClear(reference.renderer);
        for (int i = 0; i < SpritesPerFrame; ++i) {
            const SDL_Rect at = Place(i);
            SDL_RenderCopy(reference.renderer, reference.texture, nullptr, &at);
        }
        SDL_RenderPresent(reference.renderer);
        glFlush();  // as the engine's Present does
        if (state.range(0) || ++frame == state.max_iterations)
            glFinish();  // the renderer's context is current after its present
    }
    state.counters["sprites/s"]
        = benchmark::Counter(static_cast<double>(state.iterations()) * SpritesPerFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(TenThousandSpritesSdlRenderer)
    ->ArgName("finish")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The console report, keeping each benchmark's real time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times[{run.run_name.function_name, run.run_name.args}] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::pair<std::string, std::string>, double> times;  // by benchmark and arguments
};

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    const int result = bench::RunBenchmarks(argc, argv, "sprite_bench", &reporter);
    for (const char* args : {"finish:1", "finish:0"}) {
        auto engine = reporter.times.find({"TenThousandSprites", args});
        auto reference = reporter.times.find({"TenThousandSpritesSdlRenderer", args});
        if (engine != reporter.times.end() && reference != reporter.times.end() && engine->second > 0.0)
            std::printf("%s: SDL2 renderer time / engine time per frame: %.2f (goal: at least 1.0)\n", args,
                reference->second / engine->second);
    }
    return result;
}
