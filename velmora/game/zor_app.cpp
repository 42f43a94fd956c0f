#include "game/zor_app.h"

#include "app/audio/audio_players.h"
#include "app/audio/music_player.h"
#include "app/engine_pointers.h"
#include "app/files/file_manager.h"
#include "app/frame_timer.h"
#include "app/log.h"
#include "app/script/script_host.h"
#include "app/settings/game_config.h"
#include "app/settings/windows_version.h"
#include "app/ui/cursor_manager.h"
#include "app/ui/game_fonts.h"
#include "app/ui/gui_vocabulary.h"
#include "app/ui/picture_decoder.h"
#include "model/game_clock.h"
#include "model/game_data.h"
#include "model/story.h"
#include "model/story_binding.h"
#include "plat/folders.h"
#include "plat/text.h"
#include "plat/window.h"
#include "scene/menu_manager.h"
#include "vantoru/engine.h"

namespace {

constexpr int kEngineInterface = 520;
constexpr int kMinimumDesktopWidth = 1024;
const wchar_t* const kMissingFile = L"A file the game needs is missing.";
constexpr DWORD kNarrowDesktopStyle = WS_POPUP | WS_VISIBLE | WS_BORDER;
// Pictures decoded ahead that are made into textures in one frame.
constexpr int kTexturesPerFrame = 1;
// The logo sequence's phase that holds a logo at full strength.
constexpr int kLogoHeld = 1;

}  // namespace

cZorApp::cZorApp()
    : cZorApp(GameData::Instance(), GameConfig::Instance())
{
}

cZorApp::cZorApp(GameData& data, GameConfig& config)
    : m_data(data)
    , m_config(config)
{
    // The window is made at the configured size, so that its first centring already places it right:
    // here the size events that reset the player's window offset arrive only with the next messages.
    SetInitialClientSize(config.GetWidth(), config.GetHeight());
    GetFramePacer().SetRate(kFramesPerSecond);
}

const wchar_t* cZorApp::GetEngineErrorText(HRESULT code)
{
    switch (static_cast<std::uint32_t>(code)) {
    case 0x82000001u: return L"No DirectX 8.x installed.";
    case 0x82000002u: return L"Invalid window handle.";
    case 0x82000003u: return L"No compatible device found.";
    case 0x82000004u: return L"No device for windowed mode found.";
    case 0x82000005u: return L"No hardware device found.";
    case 0x82000006u: return L"Incompatible HAL.";
    case 0x82000007u: return L"No available HAL for windowed mode.";
    case 0x82000009u: return L"No available HAL for requested mode mode.";
    default: return L"Unknown error";
    }
}

void cZorApp::Fail(const std::wstring& reason, bool shown)
{
    if (!m_failure.empty())
        return;
    m_failure = reason;
    m_failureShown = shown;
}

void cZorApp::FailStateStart()
{
    // A state that refuses to start ends the program; that is a failure, not a normal end.
    Fail(m_data.FatalError ? kMissingFile : L"The game could not start its next screen.");
}

bool cZorApp::Init()
{
    Log().Message(L"WINDOWS -> NT");
    Log().Message(L"WINDOWS -> WinNT");
    m_data.WindowsBuild = WindowsVersion::kBuild;
    m_data.OldWindows = WindowsVersion::kOld;
    Log().Message(L"WinVer = %d", WindowsVersion::kBuild);
    Log().Message(L"windows version = %d.%d, modification = %d", WindowsVersion::kMajor, WindowsVersion::kMinor,
        WindowsVersion::kBuild);

    FrameTimer::Instance().Init();
    const std::wstring folder = cFileManager::NormalizePath(plat::Utf8ToWide(plat::CurrentFolder()), true);
    cFileManager::Instance().AddSearchPath(folder + L"data");
    cFileManager::Instance().AddSearchPath(folder + L"data" + L"/sound");

    InitEngine(kEngineInterface, &g_graphics, &g_render);
    // A window the system refused at the configured size opened at the fallback size; the game runs
    // at the size its window has.
    if (GetClientWidth() != m_config.GetWidth() || GetClientHeight() != m_config.GetHeight())
        m_config.SetResolution(GetClientWidth(), GetClientHeight());
    SetClientSize(m_config.GetWidth(), m_config.GetHeight());
    CenterWindow();
    plat::GetDesktopSize(&m_data.DesktopWidth, &m_data.DesktopHeight);

    const int width = m_config.intro ? m_config.GetWidth() : m_data.DesktopWidth;
    const int height = m_config.intro ? m_config.GetHeight() : m_data.DesktopHeight;
    const HRESULT created = g_graphics->Create(GetWindow(), width, height, 32, 1);
    if (created < 0) {
        const std::wstring reason = std::wstring(L"FAILED: ") + GetEngineErrorText(created);
        Log().Error(L"%ls", reason.c_str());
        Fail(reason, true);
        return false;
    }
    g_render->CreateRenderStates();
    g_render->ReleaseRenderStates();
    m_data.DesktopTooSmall = false;

    if (m_data.DesktopWidth < kMinimumDesktopWidth) {
        // The game runs at the desktop size, without an audio device; the front end shows a warning.
        ApplyScreenMode(kNarrowDesktopStyle, m_data.DesktopWidth, m_data.DesktopHeight, false);
        plat::ShowAppWindow(GetWindow(), SW_SHOWNORMAL);
        SetClientSize(m_data.DesktopWidth, m_data.DesktopHeight);
        m_data.DesktopTooSmall = true;
        return true;
    }
    if (m_config.screenMode == 1) {
        ApplyScreenMode(kFullScreenStyle, m_config.GetWidth(), m_config.GetHeight(), true);
    } else {
        ApplyScreenMode(kWindowStyle, m_config.GetWidth(), m_config.GetHeight(), false);
        plat::ShowAppWindow(GetWindow(), SW_SHOWNORMAL);
        SetClientSize(m_config.GetWidth(), m_config.GetHeight());
        CenterWindow();
    }
    if (m_audioEnabled)
        MusicPlayer::OpenDevice(nullptr, nullptr);
    m_intro.Start();
    return true;
}

bool cZorApp::Start()
{
    if (m_data.FatalError) {
        Fail(kMissingFile);
        return false;
    }
    if (const auto& device = MusicPlayer::GetDevice()) {
        Log().Message(L"Device \"%ls\" successfully initialised.", device->GetName());
    } else {
        Log().Error(L"Error initialising audio subsystem.");
        m_config.mute = true;
    }
    if (!CursorManager::Instance().LoadCursors()) {
        Log().Error(L"Unable to load cursor list");
        Fail(L"Unable to load cursor list");
        return false;
    }
    m_stateGame.DropSounds();
    m_menusPending = true;
    // The screen saver is held off while the game runs; sticky keys are left as the player set them.
    plat::HoldOffScreenSaver();
    Log().Message(L"Initializing Input Subsystem...");
    GetProcessManager().AddProcess(&m_inputProcess, this, cInputProcess::IntervalSeconds);
    if (!GetStateManager().PushState(m_states[kStateMenu], this))
        FailStateStart();
    m_data.ClockSpeed = m_data.TimeNormal;
    Script::SetClassRegistrar(&Story::RegisterLuaClass);
    if (Script::Initialize())
        ScriptGlobals::RegisterStory(&Story::Instance());
    return true;
}

bool cZorApp::PreLoopFrame() { return !m_intro.IsFinished(); }

bool cZorApp::MainLoopFrame()
{
    if (m_hasInputScript) {
        m_inputScript.Frame(*this);
        if (!m_inputScript.Failure().empty()) {
            Fail(L"The input script failed: " + m_inputScript.Failure());
            return false;
        }
    }
    if (m_data.ScreenModeChanged) {
        ToggleScreenMode();
        m_data.ScreenModeChanged = false;
        m_data.SaveSettings(m_config);
    }
    if (m_data.WindowMoved)
        CenterWindow();
    if (m_data.LanguageChanged) {
        m_data.LanguageChanged = false;
        DeleteGameFonts();
        LoadFonts();
        LoadGuiVocabulary(GuiVocabulary::Instance(), m_config.language);
    }
    GetProcessManager().Update(this);
    bool result = GetStateManager().Update(this);
    MusicPlayer::Update();
    // The screens and their atlases are first needed when the title is left. They are created once the
    // first frame is shown; their atlas pages are decoded on a worker and made into textures a page a
    // frame while the logos play (or when first drawn), so that no frame waits for them all.
    if (m_menusPending) {
        m_menusPending = false;
        PictureDecoder::Ahead ahead;
        m_stateGame.CreateMenus();
    }
    // Pictures decoded meanwhile become textures while the picture on screen holds still (a logo at full
    // strength, or once the logos are over), where a longer frame breaks no fade.
    if (!m_data.LogoSequence || m_data.LogoPhase == kLogoHeld)
        PictureDecoder::Instance().MakeTextures(kTexturesPerFrame);
    if (m_data.FatalError) {
        // A click on the narrow-desktop warning is its way out, not a failure: the game closes normally.
        if (m_data.DesktopTooSmall)
            Log().Message(L"The desktop is narrower than %d pixels: the game closes.", kMinimumDesktopWidth);
        else
            Fail(kMissingFile);
        return false;
    }
    if (m_data.ReturnToMenu) {
        m_data.ReturnToMenu = false;
        SetNextState(kStateMenu);
    }
    if (m_data.StartGameRequested) {
        GetStateManager().PopState(this);
        m_data.StartGameRequested = false;
        SetNextState(kStateGame);
        return result;
    }
    if (m_pendingState) {
        GetStateManager().PopState(this);
        result = GetStateManager().PushState(m_pendingState, this);
        if (!result)
            FailStateStart();
        m_pendingState = nullptr;
    }
    FrameTimer::Instance().Update();
    if (m_frameLimit > 0 && ++m_frames == m_frameLimit)
        plat::PostAppMessage(GetWindow(), WM_CLOSE, 0, 0);
    return result;
}

bool cZorApp::Shutdown()
{
    DeleteGameFonts();
    CursorManager::Instance().Clear();
    Scene::MenuManager::Instance().DestroyMenus();
    m_stateGame.FreeLevelData();
    // The sound voices go before the audio device they play on.
    ReleaseAudio();
    if (g_graphics) {
        if (const int memory = g_graphics->GetTextureMemory())
            Log().Warning(L"Zombie size in GFX Engine: %iKB", memory >> 10);
        else
            Log().Message(L"No memory leaks in GFX sub-system :o)");
    }
    if (g_render)
        g_render->ReleaseRenderStates();
    CloseEngine();
    return true;
}

bool cZorApp::SetNextState(int state)
{
    if (state < kStateMenu || state > kStateExit) {
        m_pendingState = nullptr;
        return false;
    }
    m_pendingState = m_states[static_cast<std::size_t>(state)];
    return true;
}

bool cZorApp::StartGame()
{
    m_data.ConsumeClick();
    m_data.ResetClickState();
    m_data.ShowFileDialog = false;
    m_data.ShowOptions = false;
    SetNextState(kStateGame);
    GameClock::Instance().SetTime(0, 0);
    return true;
}

bool cZorApp::PrepareFileDialog()
{
    m_data.ConsumeClick();
    m_data.ResetClickState();
    m_data.ShowOptions = false;
    Scene::MenuManager& menus = Scene::MenuManager::Instance();
    if (menus.FileDialog && !menus.FileDialog->IsOpen())
        menus.FileDialog->LoadTextures();
    m_data.DaylightSwitchA = true;
    m_data.DaylightSwitchB = false;
    return true;
}

bool cZorApp::ResetMenuFlags()
{
    m_data.ShowFileDialog = false;
    m_data.ShowOptions = false;
    m_data.DaylightSwitchA = true;
    m_data.DaylightSwitchB = false;
    return true;
}

bool cZorApp::ResetMenuFlagsAndClicks()
{
    m_data.ConsumeClick();
    m_data.ResetClickState();
    return ResetMenuFlags();
}
