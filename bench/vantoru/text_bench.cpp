// A 1024x768 screen of text per frame: 40 lines of 80 characters in an 11-point face, as wrapped
// texts fill the game's panels, through DrawText, the sprite batch and its replay on the OpenGL
// back end in an offscreen window. Each frame waits until it is drawn (glFinish).
#include <memory>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "fonts/system_fonts.h"
#include "offscreen_engine.h"
#include "vantoru/font.h"

namespace {

constexpr int Lines = 40;
constexpr int Columns = 80;

using bench::g_engine;

std::vector<std::wstring> ScreenOfText()
{
    const std::wstring words = L"Fill the tank, check the tyres, wash the car and take the money. "
                               L"\x0417\x0430\x043F\x0440\x0430\x0432\x043A\x0430 0123456789 ";
    std::vector<std::wstring> lines;
    for (int line = 0; line < Lines; ++line) {
        std::wstring text;
        for (int i = 0; i < Columns; ++i)
            text += words[(line * 7 + i) % words.size()];
        lines.push_back(text);
    }
    return lines;
}

void TextScreen(benchmark::State& state)
{
    auto source = fonts::MakeSystemFontSource(VANTORU_BENCH_FONT_FOLDER "/fonts.conf", VANTORU_BENCH_FONT_FOLDER);
    if (!source) {
        state.SkipWithError("no fonts");
        return;
    }
    iRender& render = g_engine->render;
    g_engine->render.SetFontSource(source.get());
    std::unique_ptr<iFont> font(render.CreateFontEx(L"plain sans", 11, 0, 866, 0));
    if (!font) {
        state.SkipWithError("the font did not load");
        return;
    }
    const auto lines = ScreenOfText();
    render.SetBlendMode(BlendMode::AlphaTinted);
    render.SetColour(0xFFFFFFFFu);
    for (auto _ : state) {
        g_engine->Frame();
        render.SetDepth(2.0f);
        for (int line = 0; line < Lines; ++line)
            render.DrawText(font.get(), 4, line * 19, lines[line].c_str(), 1.0f, 0);
        g_engine->EndFrame();
        glFinish();  // the engine's context is current after its Present
    }
    font.reset();
    g_engine->render.SetFontSource(nullptr);
    state.counters["characters/s"]
        = benchmark::Counter(static_cast<double>(state.iterations()) * Lines * Columns, benchmark::Counter::kIsRate);
}
BENCHMARK(TextScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv, "text_bench"); }
