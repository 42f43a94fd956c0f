// The program: builds the application, runs it and returns 0 whatever happened.
#include <chrono>
#include <thread>

#include "app/application.h"
#include "app/audio_players.h"
#include "app/frame_timer.h"
#include "app/game_config.h"
#include "model/game_data.h"
#include "model/game_data_hooks.h"
#include "model/story.h"
#include "plat/folders.h"

namespace {

// Until the game application exists: a window with its loop and nothing in it.
class BareApp : public cApplication {
public:
    bool Init() override
    {
        FrameTimer::Instance().Init();
        SetClientSize(GameConfig::Instance().GetWidth(), GameConfig::Instance().GetHeight());
        CenterWindow();
        return true;
    }
    bool PreLoopFrame() override { return false; }
    bool MainLoopFrame() override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        FrameTimer::Instance().Update();
        return true;
    }
};

}  // namespace

int main()
{
    // Every relative name the game uses is relative to the program's folder.
    plat::ChangeFolder(plat::ProgramFolder());
    // The settings reader hands the volumes to the audio players, and the game's sounds go to the
    // sound manager, from the first use of GameData on.
    InstallAudioPlayers(GameConfig::Instance());
    // The game state is built before the window and reads the settings while it is built; the run loop
    // acts on the requests kept in it (a missing settings file stops the start).
    GameData::SetInstanceSettings(&GameConfig::Instance());
    Story::Instance().SetSettings(&GameConfig::Instance());
    GameDataHooks hooks(GameData::Instance());
    BareApp app;
    app.SetHooks(&hooks);
    app.Run();
    ReleaseAudio();
    return 0;
}
