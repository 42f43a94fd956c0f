// Times the game's frame of a busy station on the OpenGL back end in an offscreen window: every plot
// built, ten queue slots full, four lanes of traffic, cars in service, drawn through the real screens
// and the game state's frame. Each iteration is one frame on a clock that moves 16 ms per frame; each
// run (and each repetition) starts from a cleared game state, so repeated figures time the same station.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/engine_pointers.h"
#include "app/frame_timer.h"
#include "app/settings/game_config.h"
#include "app/ui/page_manager.h"
#include "game/state_game.h"
#include "image_writer.h"
#include "model/game_data.h"
#include "plat/clock.h"
#include "plat/folders.h"
#include "plat/memory.h"
#include "plat/text.h"
#include "plat/window.h"
#include "scene/menu_manager.h"
#include "vantoru/engine.h"
#include "vantoru/graphics.h"
#include "vantoru/render.h"

namespace {

// The twelve plots are laid out four to a row, making three rows.
constexpr int kPlots = 12;
constexpr int kSlots = 10;
constexpr int kLanes = 4;
constexpr int kVehiclesPerLane = 6;

// Answers every window message with 0.
LRESULT QuietProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

// The benchmark's program folder under the temporary folder, removed afterwards.
class ProgramFolder {
public:
    // mkdtemp replaces the XXXXXX in place and creates the folder; if that fails, m_path stays
    // empty, and main checks for that.
    ProgramFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "station_bench_XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    // The error_code overload keeps remove_all from throwing inside the destructor.
    ~ProgramFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // Creates any missing parent folders first, then overwrites the file with the given bytes.
    void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const
    {
        const std::filesystem::path file = std::filesystem::path(m_path) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Writes UTF-16 little-endian bytes, the encoding named in the descriptors' XML declarations.
    void WriteUtf16(const std::string& relative, const std::wstring& text) const
    {
        Write(relative, plat::WideToUtf16Le(text, true));
    }

private:
    std::string m_path;
};

struct Image {
    std::wstring name;
    int width;
    int height;
};

// An atlas folder with one real 1024 x 1024 page; every image is a part of it.
void WriteAtlas(const ProgramFolder& folder, const std::string& menu, const std::vector<Image>& images)
{
    // The image-count attribute is taken from the list itself, so it always equals the number of
    // image elements written below.
    std::wstring text = L"<?xml version=\"1.0\" encoding=\"UTF-16\" ?>\n<page-descriptor>\n"
                        L"<info page-name=\"page\" page-extension=\".png\" page-count=\"1\" image-count=\""
        + std::to_wstring(images.size()) + L"\" />\n";
    for (const Image& image : images) {
        const std::wstring size
            = L"width=\"" + std::to_wstring(image.width) + L"\" height=\"" + std::to_wstring(image.height) + L"\"";
        // Every image is a single part at x=0, y=0 of page 0 with the image's own size, so all
        // images share the top-left of the one page; menu.png at 1024x768, for instance, covers
        // all but the bottom 256 rows.
        text += L"<image name=\"" + image.name + L"\" alias=\"\" parts=\"1\" " + size
            + L"><part page=\"0\" x=\"0\" y=\"0\" " + size + L" offset-x=\"0\" offset-y=\"0\" /></image>\n";
    }
    text += L"</page-descriptor>\n";
    const std::string base = "data/gui/interface/menu/" + menu;
    folder.WriteUtf16(base + "/descriptor.xml", text);
    // Encoded once and written into every atlas folder.
    static const std::vector<std::uint8_t> page
        = tools::EncodePng(1024, 1024, std::vector<std::uint32_t>(1024 * 1024, 0xC0808080u));
    folder.Write(base + "/page0.png", page);
}

// Pads to two digits: 7 gives "07" and 14 gives "14", so frame 7 is named actionCommon_0007.
std::wstring Two(int n)
{
    wchar_t text[8];
    std::swprintf(text, 8, L"%02d", n);
    return text;
}

void WriteBusyAtlases(const ProgramFolder& folder)
{
    std::vector<Image> cars;
    std::vector<Image> over;
    // These four directions and the sedan_000 names match the car sprites that BuildBusyStation
    // assigns to car type 3.
    for (int direction : {1, 3, 7, 9}) {
        const std::wstring name = L"sedan_000" + std::to_wstring(direction);
        cars.push_back({name + L".png", 140, 120});
        over.push_back({name + L"_over.png", 140, 120});
    }
    // Five patience images, one for each level up to the Patience of 5 that the queue records are
    // given.
    for (int patience = 1; patience <= 5; ++patience)
        cars.push_back({L"waitpatience" + std::to_wstring(patience) + L".png", 30, 10});
    WriteAtlas(folder, "menu_transport", cars);
    WriteAtlas(folder, "menu_transport_over", over);
    std::vector<Image> icons;
    std::vector<Image> waits;
    // Fifteen animation frames each, numbered 0000 to 0014.
    for (int frame = 0; frame <= 14; ++frame) {
        icons.push_back({L"actionCommon_00" + Two(frame), 40, 40});
        waits.push_back({L"waitBenzin_00" + Two(frame) + L".png", 40, 40});
    }
    WriteAtlas(folder, "menu_icon", icons);
    WriteAtlas(folder, "menu_icon_wait", waits);
    WriteAtlas(folder, "menu_over_snow",
        {{L"menu.png", 1024, 768}, {L"benzin_01_on.png", 200, 160}, {L"benzin_01_over.png", 200, 160},
            {L"plot_01_on.png", 200, 100}, {L"plot_01_over.png", 200, 100}, {L"fir_01.png", 80, 120}});
    WriteAtlas(folder, "menu_trees_winter", {{L"fir_01.png", 80, 120}});
    WriteAtlas(folder, "menu_level_snow", {{L"level.png", 1024, 768}, {L"snow_01.png", 100, 50}});
    WriteAtlas(folder, "menu_level_snow_asfalt", {{L"2roads_04_0001.png", 100, 50}});
}

// Every plot built, ten full queue slots, four lanes of traffic and a car in service at every place.
void BuildBusyStation()
{
    // Expects GameData to have been freshly constructed, which BusyStationFrame does just before
    // calling this.
    GameData& data = GameData::Instance();
    data.Level = 2;
    data.Modus = 1;
    data.NewGame = true;
    data.SetPause(false);
    data.ProcessTimeInStation = 1000.0;
    data.ProcessTimeInStack = 1000.0;
    data.SpeedToFromStation = 0.01;
    data.SpeedIcon = 0.07f;
    data.SpeedAnimationProcess = 0.05;
    data.AutobahnDelay = 1;
    for (int direction : {1, 3, 7, 9})
        data.SetAutoSprite(3, direction, "sedan_000" + std::to_string(direction));
    // Place type 6 matches the resource slot set below and the task 6 that every queued and placed
    // car carries.
    data.AddPlaceType(6, "benzin_01", 1, 500, 0);
    data.SetPlaceTypeAutoOffset(6, 60, 40, 1);
    data.AddFundamentType(1, "plot_01", 1);
    data.Resource[6] = data.Reservoar[6] = 100;
    for (int i = 0; i < kPlots; ++i) {
        // For example, plot 5 lands at (260, 210) and plot 11 at (700, 360).
        const int x = 40 + (i % 4) * 220;
        const int y = 60 + (i / 4) * 150;
        data.CreateFundament(1, x, y, 1, 6);
        data.CreatePlace(6, x, y, 1, 1);
    }
    // Tiles 100x50 in size, the size of snow_01 in its atlas, covering the screen in 11 columns
    // and 16 rows, 176 tiles in all.
    for (int y = 0; y < 768; y += 50)
        for (int x = 0; x < 1024; x += 100)
            data.Boden.push_back({1, "snow_01", x, y});
    // Slots are numbered from 1; slot 1 sits at (880, 40) and slot 10 at (700, 490).
    for (int slot = 0; slot < kSlots; ++slot) {
        data.AddStack(slot + 1, 880 - slot * 20, 40 + slot * 50, 1);
        data.SetStackPath(slot + 1, 1000, 0, 600, 600);
        // The record AddStack has just appended is taken as the last element.
        StackRecord& record = data.Stacks.back();
        record.AutoType = 3;
        record.Tasks = {6, 0, 0, 0, 0};
        record.Patience = 5;
        record.Arrived = true;
        record.Alpha = 255;
    }
    for (int lane = 1; lane <= kLanes; ++lane) {
        data.AddAutoBahn(lane, 0.01, 3);
        // Lane 1 runs from (-100, 440) to (1100, 940); each further lane lies 40 pixels lower.
        data.SetAutoBahnPoints(lane, -100, 400 + lane * 40, 1100, 900 + lane * 40);
        data.SetAutoBahnMoveStep(lane, 3);
        data.AddTransportToAutobahn(lane, kVehiclesPerLane);
    }
    // A car in service at every place.
    for (int place = 0; place < static_cast<int>(data.Places.size()); ++place) {
        // One car with task 6 is put in the dragged list and car type 3 is set as held by the
        // mouse, which AddAutoToPlace then places.
        DraggedAutoRecord held;
        held.Tasks = {6, 0, 0, 0, 0};
        data.DraggedAuto = {held};
        data.MouseAuto = 3;
        data.AddAutoToPlace(place);
    }
    // Clears the held car once all places are filled.
    data.MouseAuto = -1;
}

void BusyStationFrame(benchmark::State& state)
{
    // The clock moves only when AdvanceMillis is called, so frame times do not depend on how long
    // a frame really takes.
    plat::ScopedManualClock clock;
    FrameTimer::Instance().Init();
    cStateGame game;
    GameData& cleared = GameData::Instance();
    // Destroying and rebuilding the singleton in place clears all state left by an earlier run or
    // repetition.
    std::destroy_at(&cleared);
    std::construct_at(&cleared, nullptr);
    BuildBusyStation();
    Scene::MenuManager::Instance().CreateMenus();
    game.DrawFrame();  // the first frame shows the station screens
    long long sprites = 0;
    // Set after the first frame, so only timed frames are counted.
    CPageManager::SetDrawObserver([&sprites](const CPageManager::DrawnImage&) { ++sprites; });
    for (auto _ : state) {
        clock->AdvanceMillis(16);
        FrameTimer::Instance().Update();
        game.DrawFrame();
    }
    // The observer refers to a local variable, so it is removed before that variable goes out of
    // scope.
    CPageManager::SetDrawObserver(nullptr);
    const GameData& data = GameData::Instance();
    // With 1000 iterations, a total of 250000 images counted would give 250 per frame.
    state.counters["sprites_per_frame"] = static_cast<double>(sprites) / static_cast<double>(state.iterations());
    state.counters["queue_cars"] = static_cast<double>(data.Stacks.size());
    state.counters["road_vehicles"] = static_cast<double>(data.Transport.size());
    state.counters["station_cars"] = static_cast<double>(data.AutosInStation.size());
    Scene::MenuManager::Instance().DestroyMenus();
}
// A fixed 1000 frames, that is 16 seconds on the game clock.
BENCHMARK(BusyStationFrame)->Iterations(1000)->Unit(benchmark::kMillisecond);

// The benchmark runs in its own folder: a relative output file named on the command line is made
// absolute first, so that it lands where it was asked for.
std::vector<std::string> ResolveOutputArgument(int argc, char** argv)
{
    // The rfind at position 0 checks for the prefix. A flag with an empty value is left as it is,
    // and "--benchmark_out=r.json" is resolved against the folder the program started in.
    const std::string flag = "--benchmark_out=";
    std::vector<std::string> arguments(argv, argv + argc);
    for (std::string& argument : arguments)
        if (argument.rfind(flag, 0) == 0 && argument.size() > flag.size())
            argument = flag + std::filesystem::absolute(argument.substr(flag.size())).string();
    return arguments;
}

}  // namespace

int main(int argc, char** argv)
{
    plat::GiveLargeBlocksTheirOwnMappings();  // the heap as the game sets it up
    // This must happen before ChangeFolder, while relative paths still mean the starting folder.
    std::vector<std::string> arguments = ResolveOutputArgument(argc, argv);
    // The pointers point into the strings in arguments, which therefore must outlive argv. The
    // trailing null keeps argv[argc] null, as a real argv is.
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    argv = pointers.data();
    benchmark::Initialize(&argc, argv);
    // A last argument of 0 keeps any video driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ProgramFolder folder;
    if (folder.Path().empty())
        return 1;
    // A logo list with only its header row.
    folder.WriteUtf16("data/logos/list.csv", L"file;fadein;hold;fadeout\r\n");
    WriteBusyAtlases(folder);
    // After this, the game's relative data paths resolve inside the temporary folder written
    // above.
    plat::ChangeFolder(folder.Path());
    GameConfig::Instance().debug = false;

    plat::RegisterWindowClass(L"StationBench", &QuietProc);
    HWND window = plat::CreateAppWindow(L"StationBench", L"bench", WS_POPUP, 0, 0, 1024, 768);
    // Fills g_graphics and g_render, which the check below and the rest of main use.
    InitEngine(520, &g_graphics, &g_render);
    if (!window || !g_graphics || g_graphics->Create(window, 1024, 768, 32, 0) < 0) {
        std::fprintf(stderr, "station_bench: no OpenGL device\n");
        return 1;
    }
    // The render states are created before any benchmark runs and released after all of them,
    // before the engine is closed.
    g_render->CreateRenderStates();
    benchmark::RunSpecifiedBenchmarks();
    g_render->ReleaseRenderStates();
    // The engine is closed before the window it drew into is destroyed.
    CloseEngine();
    plat::DestroyAppWindow(window);
    benchmark::Shutdown();
    return 0;
}
