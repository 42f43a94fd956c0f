// The program: builds the game application and runs it. It ends with status 0 when the game ran and
// was closed, and with status 1, the reason on standard error and in a message box, when it could not
// start or stopped on a fatal error; with no display to open, the reason is one line on standard error.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/audio/audio_players.h"
#include "app/settings/game_config.h"
#include "app/ui/gui_vocabulary.h"
#include "game/zor_app.h"
#include "model/game_data.h"
#include "model/game_data_hooks.h"
#include "model/settings_reader.h"
#include "model/story.h"
#include "plat/folders.h"
#include "plat/memory.h"
#include "plat/window.h"

namespace {

// Settings of headless runs: VELMORA_TEST_FRAMES closes the window after that many frames,
// VELMORA_TEST_NO_AUDIO opens no audio device, VELMORA_TEST_INPUT plays the input script of that file,
// VELMORA_TEST_PACE sets the frames a second the run loop paces to (0: unpaced), for timing runs.
void ApplyTestSettings(cZorApp& app)
{
    if (const char* pace = std::getenv("VELMORA_TEST_PACE"))
        app.GetFramePacer().SetRate(static_cast<unsigned>(std::max(0, std::atoi(pace))));
    if (const char* frames = std::getenv("VELMORA_TEST_FRAMES"))
        app.SetFrameLimit(std::atoi(frames));
    if (const char* noAudio = std::getenv("VELMORA_TEST_NO_AUDIO"))
        app.SetAudioEnabled(std::string(noAudio) != "1");
    if (const char* input = std::getenv("VELMORA_TEST_INPUT"))
        app.SetInputScript(input);
}

}  // namespace

int main()
{
    // A level's pictures, files and sounds come and go in large blocks: their pages go back when freed.
    plat::GiveLargeBlocksTheirOwnMappings();
    // Every relative name the game uses is relative to the program's folder.
    plat::ChangeFolder(plat::ProgramFolder());
    // The settings reader hands the volumes to the audio players, and the game's sounds go to the
    // sound manager, from the first use of GameData on.
    InstallAudioPlayers(GameConfig::Instance());
    // The game state is built before the window and reads the settings while it is built; the run loop
    // acts on the requests kept in it (a missing settings file stops the start).
    static SettingsReader settingsReader(GameConfig::Instance());
    GameData::SetInstanceSettings(&settingsReader);
    Story::Instance().SetSettings(&GameConfig::Instance());
    GameData& data = GameData::Instance();
    data.SetVocabularySource(&GuiVocabulary::Instance());
    GameDataHooks hooks(data);
    cZorApp app;
    app.SetHooks(&hooks);
    ApplyTestSettings(app);
    if (!app.Run()) {
        // Without a display there is no one to show a message box to: one line on the terminal.
        if (const std::string reason = plat::VideoFailure(); !reason.empty()) {
            std::fprintf(stderr,
                "Velmora: %s. To run the game without a display, see \"Running without a display\" in README.md"
                " (a virtual X server, Xvfb).\n",
                reason.c_str());
            return 1;
        }
        plat::ShowMessageBox(L"Velmora", L"The game window could not be created.");
        return 1;
    }
    if (!app.FailureReason().empty()) {
        if (!app.FailureShown())
            plat::ShowMessageBox(L"Velmora", app.FailureReason());
        return 1;
    }
    return 0;
}
