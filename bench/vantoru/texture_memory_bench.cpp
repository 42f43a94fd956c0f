// Resident memory of 32 textures of 1024x1024 loaded from memory, as atlas pages are, on the
// OpenGL back end in an offscreen window. With a software renderer the OpenGL copy is resident
// too: 128 MB is the pixels held once.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "offscreen_engine.h"
#include "vantoru/texture.h"

namespace {

constexpr int Textures = 32;
constexpr std::uint32_t Side = 1024;

using bench::g_engine;

// A 1024x1024 uncompressed DDS file of varied opaque texels.
std::vector<std::uint8_t> PageImage()
{
    std::vector<std::uint8_t> file(128 + Side * Side * 4, 0);
    const std::uint32_t header[] = {0x20534444u, 124, 0x100F, Side, Side, Side * 4, 0, 1};
    std::memcpy(file.data(), header, sizeof header);
    const std::uint32_t pixelFormat[] = {32, 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u, 0x1000};
    std::memcpy(file.data() + 76, pixelFormat, sizeof pixelFormat);
    for (std::size_t i = 0; i < Side * Side; ++i) {
        const std::uint32_t texel = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
        std::memcpy(file.data() + 128 + i * 4, &texel, 4);
    }
    return file;
}

double ResidentMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void ThirtyTwoLargeTextures(benchmark::State& state)
{
    iRender& render = g_engine->render;
    const auto image = PageImage();
    render.SetColour(0);
    double grown = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<iTexture>> textures;
        const double before = ResidentMegabytes();
        for (int i = 0; i < Textures; ++i) {
            textures.emplace_back(render.LoadTextureFromMemory(
                image.data(), static_cast<unsigned>(image.size()), 0, D3DPOOL_MANAGED, false));
            if (!textures.back() || textures.back()->GetWidth() != static_cast<int>(Side)) {
                state.SkipWithError("a texture did not load");
                return;
            }
        }
        grown = ResidentMegabytes() - before;
    }
    state.counters["resident_MB"] = grown;
}
BENCHMARK(ThirtyTwoLargeTextures)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv, "vantoru_texture_memory_bench"); }
