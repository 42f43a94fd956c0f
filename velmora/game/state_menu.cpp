/*
 * Runs the front end as an application state: the logo sequence, the fade of the two maker
 * pictures, and the title with its start button. After these come the start menu, options, file
 * dialog, awards or Overlux screens. Progress is kept in GameData flags, which Update checks in
 * order each frame: LogoSequence first, then MenuFadeActive, where MenuFadeDone chooses between
 * the maker pair and the title, then the screens. Init loads the pictures, music and mouse. Each
 * Update reads the mouse, draws the current stage, hands MenuStartMode to cZorApp through
 * RunCommand and reads the keys last, so they act in the next frame.
 */
#include "game/state_menu.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "app/audio/music_player.h"
#include "app/audio/sound_manager.h"
#include "app/engine_pointers.h"
#include "app/files/file_manager.h"
#include "app/log.h"
#include "app/loop/application.h"
#include "app/settings/game_config.h"
#include "app/ui/cursor_manager.h"
#include "app/ui/game_fonts.h"
#include "app/ui/picture_decoder.h"
#include "app/ui/picture_file.h"
#include "game/zor_app.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "plat/paths.h"
#include "plat/text.h"
#include "plat/virtual_keys.h"
#include "scene/menu_file_dialog.h"
#include "scene/menu_manager.h"
#include "scene/menu_options.h"
#include "scene/menu_overlux.h"
#include "scene/menu_start.h"
#include "scene/menu_straf.h"
#include "vantoru/graphics.h"
#include "vantoru/input.h"
#include "vantoru/render.h"
#include "vantoru/texture.h"

namespace {
constexpr int kCursorOpaque = 16;
// The mouse is held this many pixels inside the right and bottom edges of the configured screen.
constexpr int kBoundsMargin = 8;
constexpr MouseButton kLeft = 0;
constexpr MouseButton kRight = 1;
constexpr ArgbColour kWhite = 0xFFFFFFFFu;
constexpr double kTitleStep = 0.01;
constexpr int kOpaque = 255;
// The start button's screen rectangle, 113 by 107 pixels, the same size as the source rectangle
// drawn into it.
constexpr RECT kTitleButton {468, 400, 581, 507};

}  // namespace

// Pictures are freed here as well as in Close.
cStateMenu::~cStateMenu() { FreePictures(); }

bool cStateMenu::FileExists(const std::wstring& path)
{
    // The path is matched case-insensitively on disk and then opened for reading; a name that
    // resolves but cannot be opened counts as missing.
    const std::optional<std::string> found = plat::ResolveCaseInsensitive(plat::WideToUtf8(path));
    if (!found)
        return false;
    std::FILE* file = std::fopen(found->c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

PictureTexture cStateMenu::LoadPicture(const std::wstring& path, bool required)
{
    cFileManager& files = cFileManager::Instance();
    iFile* file = files.Open(path);
    // A picture needs both a file manager handle and a resolvable file on disk; when only the
    // handle was obtained, it is closed before returning.
    if (!file || !FileExists(path)) {
        if (file)
            files.Close(file);
        // Only a required picture sets FatalError; an optional one, such as a logo, only logs and
        // returns an empty texture.
        if (required)
            GameData::Instance().FatalError = true;
        Log().Message(L"file %ls not found", path.c_str());
        return {};
    }
    PictureTexture picture;
    // Without a renderer the picture stays empty, and this is not treated as an error.
    if (g_render)
        picture = ::LoadPicture(*g_render, *file, path);
    files.Close(file);
    return picture;
}

void cStateMenu::LoadLogos()
{
    GameData& data = GameData::Instance();
    // A logo that is missing is left out of the sequence; the others keep their order and times.
    int kept = 0;
    // Logos are read up to LogoCount or the texture array's size, whichever is smaller.
    for (int i = 0; i < data.LogoCount && i < static_cast<int>(m_logoTextures.size()); ++i) {
        const auto from = static_cast<std::size_t>(i);
        PictureTexture logo = LoadPicture(L"data/logos/" + data.LogoFiles[from], false);
        if (logo.Empty())
            continue;
        // Found logos move down to the next free index; since to never exceeds from, no entry is
        // overwritten before it is read. With logo 1 of four missing, 0 stays, 2 moves to 1, 3
        // moves to 2, and LogoCount becomes 3.
        const auto to = static_cast<std::size_t>(kept++);
        m_logoTextures[to] = std::move(logo);
        data.LogoFiles[to] = data.LogoFiles[from];
        data.LogoFadeIn[to] = data.LogoFadeIn[from];
        data.LogoHold[to] = data.LogoHold[from];
        data.LogoFadeOut[to] = data.LogoFadeOut[from];
    }
    data.LogoCount = kept;
    // With no logo left, the sequence ends at once and Update goes on to the maker-picture fade;
    // MenuFadeDone is left as it is.
    if (kept == 0 && data.LogoSequence) {
        data.LogoSequence = false;
        data.MenuFadeActive = true;
    }
}

bool cStateMenu::Init(cApplication* app)
{
    m_app = app;
    GameData& data = GameData::Instance();
    const GameConfig& config = GameConfig::Instance();
    // Pictures from an earlier run of the state are released before reloading.
    FreePictures();
    CursorManager::Instance().SetCursor(L"Standard", 1);
    m_screenRect = {0, 0, config.GetWidth(), config.GetHeight()};

    const std::wstring images = L"data/gui/menu/images_" + config.language + L"/";
    // Success is read back from FatalError, so the chain stops at the first picture that sets it,
    // and also when FatalError was already set.
    const auto load = [](PictureTexture& slot, const std::wstring& path) {
        slot = LoadPicture(path);
        return !GameData::Instance().FatalError;
    };
    {
        // The pictures are decoded on a worker while the rest starts up, each made into its texture when
        // first drawn or while a logo is held; a missing file is reported here all the same.
        PictureDecoder::Ahead ahead;
        // On failure Init returns false while still holding the pictures loaded so far;
        // FreePictures releases them in Close or the destructor.
        if (!load(m_titlePicture, images + L"truck.dds")
            || !load(m_startButtonNormal, images + L"first_startbild_" + config.language + L"_button_01.png")
            || !load(m_startButtonHover, images + L"first_startbild_" + config.language + L"_button_02.png")
            || !load(m_makerLogoA, images + L"orvane_01.png") || !load(m_makerLogoB, images + L"orvane_02.png"))
            return false;
        LoadLogos();
    }

    data.SetPause(true);
    data.LoadCarrierDescription();
    data.LoadMissionDescription();
    SoundManager::Instance().Load(L"sound.csv");
    m_fadeTimer.Restart();
    data.LoadCssColours();
    // Menu music starts only while MenuStarted is 0; PlayMenuMusic sets it to 1 only when not
    // muted, so a muted game checks again at each Init.
    if (data.MenuStarted == 0)
        PlayMenuMusic();
    // A mouse that cannot be created ends Init with false; one that cannot be acquired only logs a
    // warning.
    if (!g_mouse || !g_mouse->Create(app ? app->GetWindow() : nullptr)) {
        Log().Error(L"Failed to open mouse device.");
        return false;
    }
    if (!g_mouse->Acquire())
        Log().Warning(L"Failed to acquire mouse device.");
    const RECT bounds {0, 0, config.GetWidth() - kBoundsMargin, config.GetHeight() - kBoundsMargin};
    g_mouse->SetBounds(&bounds);
    CursorManager::Instance().SetPosition(500, 400);
    return true;
}

void cStateMenu::PlayMenuMusic()
{
    GameData& data = GameData::Instance();
    if (GameConfig::Instance().mute)
        return;
    // Decoded beside the first frames, which need not wait for it.
    MusicPlayer::PlayWhenDecoded(L"data/sound/music/comic1.ogg");
    MusicPlayer::SetVolume(data.MusicVolume);
    data.MenuStarted = 1;
}

// Bounds are inclusive on all four sides; without a mouse no point is inside.
bool cStateMenu::MouseInRect(int x1, int y1, int x2, int y2)
{
    if (!g_mouse)
        return false;
    const int x = g_mouse->GetX();
    const int y = g_mouse->GetY();
    return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

void cStateMenu::ReadMouse()
{
    GameData& data = GameData::Instance();
    // The wheel and held-button latches are reset each frame; MouseClicked and ClickCursor are
    // only set here, and Update ends each frame with ResetClickState.
    data.WheelUp = data.WheelDown = false;
    data.RightButtonDown = data.RightClicked = data.LeftButtonDown = false;
    if (!g_mouse)
        return;
    const int wheel = g_mouse->GetWheelDelta();
    data.WheelUp = wheel < 0;
    data.WheelDown = wheel > 0;
    // A double click counts as a click and resets the device's button state.
    if (g_mouse->IsDoubleClick(kLeft)) {
        data.MouseClicked = true;
        g_mouse->ResetButtons();
    }
    if (g_mouse->IsButtonReleased(kLeft)) {
        data.MouseClicked = true;
        data.ClickCursor = true;
    }
    data.LeftButtonDown = g_mouse->IsButtonDown(kLeft);
    data.RightButtonDown = g_mouse->IsButtonDown(kRight);
}

void cStateMenu::ReadKeys(cApplication& app)
{
    GameData& data = GameData::Instance();
    // Each key acts once per press because it is cleared from the key table when read.
    const auto take = [&app](int key) {
        if (!app.IsKeyDown(key))
            return false;
        app.ClearKey(key);
        return true;
    };
    if (take('S'))
        data.ScreenshotRequested = true;
    if (take('W'))
        data.ShowAwards = !data.ShowAwards;
    if (take('J'))
        data.ScreenModeChanged = true;
    if (take(VK_RETURN))
        data.KeyEnter = true;
    // Escape also ends text entry.
    if (take(VK_ESCAPE)) {
        data.KeyEscape = true;
        data.TextInputActive = false;
    }
}

void cStateMenu::DrawFullScreen(PictureTexture& picture, int alpha) const
{
    if (!g_render)
        return;
    g_render->SetBlendMode(BlendMode::AlphaTinted);
    // The alpha tints white, so 255 draws the picture as it is; a null source rectangle draws the
    // whole texture over the screen rectangle.
    g_render->SetColour(MakeARGB(static_cast<std::uint32_t>(alpha), 255, 255, 255));
    g_render->SetTexture(picture.Get());
    g_render->DrawSprite(nullptr, &m_screenRect, nullptr, 0.0f);
}

void cStateMenu::UpdateLogos()
{
    GameData& data = GameData::Instance();
    // LogoIndex is clamped into the texture array, so the lookup stays in range even past the last
    // logo.
    const auto i = static_cast<std::size_t>(std::clamp(data.LogoIndex, 0, static_cast<int>(m_logoTextures.size()) - 1));
    switch (data.LogoPhase) {
    case 0:
        // Phase 0 fades in by one alpha step each time the timer passes LogoFadeIn; the timer
        // restarts at each step, so a full fade from 0 to 255 takes 255 intervals.
        if (m_fadeTimer.Elapsed() > data.LogoFadeIn[i]) {
            m_fadeTimer.Restart();
            if (++data.LogoAlpha >= kOpaque) {
                data.LogoAlpha = kOpaque;
                data.LogoPhase = 1;
                m_fadeTimer.Restart();
            }
        }
        break;
    case 1:
        // Phase 1 holds the logo fully opaque for one LogoHold interval.
        if (m_fadeTimer.Elapsed() > data.LogoHold[i]) {
            m_fadeTimer.Restart();
            data.LogoPhase = 2;
        }
        break;
    default:
        // The fade-out drops by two per LogoFadeOut interval, clamped at 0: from 255 it runs 253,
        // 251, ..., 1, 0, which is 128 steps.
        if (m_fadeTimer.Elapsed() > data.LogoFadeOut[i]) {
            m_fadeTimer.Restart();
            data.LogoAlpha = std::max(0, data.LogoAlpha - 2);
        }
        break;
    }
    DrawFullScreen(m_logoTextures[i], data.LogoAlpha);
    // At full transparency the next logo starts at phase 0 with alpha already 0. After the last
    // logo, MenuFadeDone is set, so the maker pair is skipped and the title follows directly.
    if (data.LogoPhase == 2 && data.LogoAlpha == 0) {
        if (++data.LogoIndex >= data.LogoCount) {
            data.LogoSequence = false;
            data.MenuFadeActive = true;
            data.MenuFadeDone = true;
        } else {
            data.LogoPhase = 0;
        }
    }
}

void cStateMenu::UpdateMakerPair()
{
    GameData& data = GameData::Instance();
    // From phase 3 the first picture is no longer drawn, leaving only the second to fade out.
    if (data.MenuFadePhase != 3)
        DrawFullScreen(m_makerLogoA, data.MenuLayerAlphaA);
    DrawFullScreen(m_makerLogoB, data.MenuLayerAlphaB);
    // The alphas change at most once per kTitleStep of the fade timer.
    if (m_fadeTimer.Elapsed() <= kTitleStep)
        return;
    m_fadeTimer.Restart();
    switch (data.MenuFadePhase) {
    case 1:
        // Alpha rises by 2 from 0: 2, 4, ..., 254, 256, clamped to 255, so each fade-in takes 128
        // steps.
        if (data.MenuLayerAlphaA < kOpaque)
            data.MenuLayerAlphaA += 2;
        if (data.MenuLayerAlphaA >= kOpaque) {
            data.MenuLayerAlphaA = kOpaque;
            data.MenuFadePhase = 2;
        }
        break;
    // Phase 2 fades the second picture in over the first.
    case 2:
        if (data.MenuLayerAlphaB < kOpaque)
            data.MenuLayerAlphaB += 2;
        if (data.MenuLayerAlphaB >= kOpaque) {
            data.MenuLayerAlphaB = kOpaque;
            data.MenuFadePhase = 3;
        }
        break;
    default:
        if (data.MenuLayerAlphaB > 0)
            data.MenuLayerAlphaB -= 2;
        // Once the second picture is gone, MenuFadeDone is set and the next Update shows the
        // title.
        if (data.MenuLayerAlphaB <= 0) {
            data.MenuLayerAlphaB = 0;
            data.MenuFadeDone = true;
        }
        break;
    }
}

void cStateMenu::UpdateTitle()
{
    GameData& data = GameData::Instance();
    if (m_fadeTimer.Elapsed() > kTitleStep) {
        m_fadeTimer.Restart();
        // The title fades in by one step per kTitleStep and stays at 255.
        data.MenuFadeAlpha = std::min(kOpaque, data.MenuFadeAlpha + 1);
    }
    DrawFullScreen(m_titlePicture, data.MenuFadeAlpha);
    UpdateTitleButton();
}

void cStateMenu::UpdateTitleButton()
{
    GameData& data = GameData::Instance();
    m_buttonRect = kTitleButton;
    // The colour set here tints the hover picture with the title's alpha.
    if (g_render)
        g_render->SetColour(MakeARGB(static_cast<std::uint32_t>(data.MenuFadeAlpha), 255, 255, 255));
    if (!MouseInRect(m_buttonRect.left, m_buttonRect.top, m_buttonRect.right, m_buttonRect.bottom))
        return;
    // The hover picture needs full opacity, while a click inside the rectangle acts at any alpha
    // of the title.
    if (data.MenuFadeAlpha == kOpaque && g_render) {
        const RECT source {0, 0, 113, 107};
        g_render->SetTexture(m_startButtonHover.Get());
        g_render->DrawSprite(&source, &m_buttonRect, nullptr, 0.0f);
    }
    if (!data.MouseClicked)
        return;
    // Clearing MenuFadeActive below sends the next Update to the screens branch, which then shows
    // the start menu in the mission campaign.
    data.ConsumeClick();
    data.SaveSettings();
    data.MenuFadeActive = false;
    MusicPlayer::Stop();
    data.ShowStartMenu = true;
    Scene::MenuManager& menus = Scene::MenuManager::Instance();
    if (menus.Start)
        menus.Start->SetActive(true);
    if (menus.Straf)
        menus.Straf->SetActive(true);
    if (menus.Start)
        menus.Start->ResetTraffic();
    data.Modus = kMissionCampaign;
}

bool cStateMenu::RunCommand(cApplication* app)
{
    GameData& data = GameData::Instance();
    // The command is carried out only when the application is a cZorApp; otherwise the case
    // changes only its flags or does nothing.
    auto* zorApp = dynamic_cast<cZorApp*>(app);
    Scene::MenuManager& menus = Scene::MenuManager::Instance();
    switch (data.MenuStartMode) {
    case kStartLevel:
        data.LevelEndPhase = 0;
        if (menus.Start)
            menus.Start->DrawProgress(0, 1);
        if (zorApp)
            zorApp->StartGame();
        data.TextInputActive = false;
        break;
    case kFileDialog:
        if (zorApp)
            zorApp->PrepareFileDialog();
        data.TextInputActive = false;
        break;
    case kResetFlags:
        if (zorApp)
            zorApp->ResetMenuFlags();
        break;
    // Leaving drops the title picture, asks for the exit state and returns false, which ends
    // Update and the state.
    case kLeave:
        m_titlePicture.Reset();
        if (zorApp)
            zorApp->SetNextState(cZorApp::kStateExit);
        return false;
    default: break;
    }
    return true;
}

bool cStateMenu::Update(cApplication* app)
{
    GameData& data = GameData::Instance();
    SoundManager::Instance().Update();
    ReadMouse();
    if (g_graphics) {
        g_graphics->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 0.0f, 0);
        g_graphics->BeginScene();
        g_graphics->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 0.0f, 0);
    }
    if (g_render)
        g_render->SetDepth(2.0f);

    // With a desktop below the required size, only the message and cursor are drawn and any click
    // sets FatalError; the frame returns here before the other stages.
    if (data.DesktopTooSmall) {
        if (g_render) {
            g_render->SetColour(kWhite);
            g_render->DrawText(g_font3, data.DesktopWidth / 2 - 250, data.DesktopHeight / 2,
                L"The desktop resolution must be at least 1024x768", 1.0f, 0);
        }
        if (g_graphics) {
            g_graphics->EndScene();
            g_graphics->Present();
        }
        CursorManager::Instance().Draw(kCursorOpaque);
        if (data.MouseClicked)
            data.FatalError = true;
        return true;
    }

    // Escape read by ReadKeys in the previous frame skips the rest of the logos and the maker pair
    // and goes straight to the title.
    if (data.KeyEscape && data.LogoSequence) {
        data.LogoSequence = false;
        data.MenuFadeActive = true;
        data.MenuFadeDone = true;
        data.KeyEscape = false;
    }

    Scene::MenuManager& menus = Scene::MenuManager::Instance();
    // A restart request takes precedence: MenuStartMode becomes kStartLevel, and RunCommand starts
    // the level in this same frame with the task window shown.
    if (data.RestartRequested) {
        data.MenuStartMode = kStartLevel;
        data.RestartRequested = false;
        data.ShowTask = true;
        data.ShowHigh = false;
    } else if (data.LogoSequence) {
        UpdateLogos();
    } else if (data.MenuFadeActive) {
        if (data.MenuFadeDone)
            UpdateTitle();
        else
            UpdateMakerPair();
    } else {
        // Past the title both fade flags are cleared and one screen is updated, chosen in this
        // order: start menu, options, file dialog, awards, Overlux.
        data.LogoSequence = false;
        data.MenuFadeActive = false;
        if (data.ShowStartMenu) {
            if (menus.Start)
                menus.Start->Update();
            if (menus.Straf)
                menus.Straf->Update();
        } else if (data.ShowOptions) {
            if (menus.Start)
                menus.Start->DrawLevelBackground();
            if (menus.Options)
                menus.Options->Update();
        } else if (data.ShowFileDialog) {
            if (menus.Start)
                menus.Start->DrawLevelBackground();
            if (menus.FileDialog)
                menus.FileDialog->Update();
            if (menus.Start)
                menus.Start->DrawBottomBar();
        } else if (data.ShowAwards) {
            if (menus.Start)
                menus.Start->DrawAwards(data.Modus);
        } else if (menus.Overlux) {
            menus.Overlux->Update();
        }
    }

    // A fatal error from any stage becomes the leave command, so RunCommand ends the state.
    if (data.FatalError)
        data.MenuStartMode = kLeave;
    if (!RunCommand(app))
        return false;

    if (g_render)
        g_render->SetColour(kWhite);
    // The cursor appears only once the logos and the maker pair are over.
    if (data.MenuFadeDone)
        CursorManager::Instance().Draw(kCursorOpaque);
    // Escape and Enter are cleared before ReadKeys sets them again, so a key read now is seen by
    // the next frame's stages.
    data.KeyEscape = false;
    data.KeyEnter = false;
    if (data.TextInputActive && app)
        HandleTextInput(*app);
    if (app)
        ReadKeys(*app);
    if (g_graphics) {
        g_graphics->EndScene();
        g_graphics->Present();
    }
    // The screenshot is captured after Present, so it holds the finished frame.
    if (data.ScreenshotRequested)
        data.CaptureScreenshot();
    data.ResetClickState();
    return true;
}

void cStateMenu::FreePictures()
{
    m_titlePicture.Reset();
    for (PictureTexture& logo : m_logoTextures)
        logo.Reset();
    m_startButtonNormal.Reset();
    m_startButtonHover.Reset();
    m_makerLogoA.Reset();
    m_makerLogoB.Reset();
}

// FreePictures may run again in the destructor after Close.
void cStateMenu::Close(cApplication*)
{
    FreePictures();
    m_video.Close();
    SoundManager::Instance().Unload(0);
}
