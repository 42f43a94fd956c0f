/*
 * Rolls the credits of the configured language up the screen when a level is left, drawn between a
 * background picture and an overlay chosen by screen width. Init places the roll just below the
 * screen. The first scroll step in Update loads the text and pictures, and each step after that
 * moves the roll up 2 pixels every 66 ms. DrawCredits draws a frame and reports when the last line
 * has left the top, which ends the state. The pictures are kept per width slot: Escape and the end
 * of the roll free the current slot, and the destructor frees all slots.
 */
#include "game/state_exit.h"

#include "app/engine_pointers.h"
#include "app/files/file_manager.h"
#include "app/files/property_file.h"
#include "app/log.h"
#include "app/loop/application.h"
#include "app/settings/game_config.h"
#include "app/ui/game_fonts.h"
#include "app/ui/picture_file.h"
#include "model/game_data.h"
#include "plat/clock.h"
#include "plat/virtual_keys.h"
#include "vantoru/font.h"
#include "vantoru/graphics.h"
#include "vantoru/render.h"
#include "vantoru/texture.h"

namespace {
constexpr ArgbColour kWhite = 0xFFFFFFFFu;
constexpr const wchar_t* kBackgrounds[]
    = {L"data/gui/menu/images/main.dds", L"data/gui/menu/images/main2.dds", L"data/gui/menu/images/main3.dds"};
constexpr const wchar_t* kOverlays[] = {L"data/gui/menu/images/first_over_1024.dds",
    L"data/gui/menu/images/first_over_1280.dds", L"data/gui/menu/images/first_over_1600.dds"};

// A picture through the file manager; null when it does not open.
iTexture* LoadPicture(const wchar_t* path)
{
    cFileManager& files = cFileManager::Instance();
    iFile* file = files.Open(path);
    if (!file)
        return nullptr;
    iTexture* texture = nullptr;
    if (g_render)
        texture = LoadPictureTexture(*g_render, *file, path);
    files.Close(file);
    return texture;
}

// A picture over the whole screen; a picture that did not load is left out, so that no untextured
// white sheet covers the roll.
void DrawFullScreen(iTexture* texture, int width, int height)
{
    if (!texture)
        return;
    const RECT screen {0, 0, width, height};
    g_render->SetTexture(texture);
    g_render->DrawSprite(nullptr, &screen, nullptr, 0.0f);
}
}  // namespace

cStateExit::~cStateExit()
{
    for (iTexture*& picture : m_backgrounds) {
        delete picture;
        picture = nullptr;
    }
    for (iTexture*& picture : m_overlays) {
        delete picture;
        picture = nullptr;
    }
}

bool cStateExit::Init(cApplication*)
{
    // The first scroll step loads the roll, which then starts at the bottom edge of the screen.
    CreditsLoaded = false;
    // With a height of 768, ScrollY starts at 769. The first step takes it to 767, which is at
    // least 767, so the credits load and ScrollY is reset to 768.
    ScrollY = GameConfig::Instance().GetHeight() + 1;
    m_lastTick = plat::NowMillis();
    return true;
}

void cStateExit::Close(cApplication*) { m_video.Close(); }

std::size_t cStateExit::WidthSlot()
{
    const int width = GameConfig::Instance().GetWidth();
    // Any width other than 1024 or 1280 uses slot 2, which is the 1600 overlay.
    return width == 1024 ? 0 : width == 1280 ? 1 : 2;
}

// Only the current width's slot is freed; the destructor frees the rest.
void cStateExit::FreePictures()
{
    const std::size_t slot = WidthSlot();
    delete m_backgrounds[slot];
    m_backgrounds[slot] = nullptr;
    delete m_overlays[slot];
    m_overlays[slot] = nullptr;
}

bool cStateExit::Update(cApplication* app)
{
    if (!GameData::Instance().LeaveLevel)
        return false;
    if (app && app->IsKeyDown(VK_ESCAPE)) {
        app->ClearKey(VK_ESCAPE);
        FreePictures();
        return false;
    }
    const std::uint64_t now = plat::NowMillis();
    // At most one 2-pixel step per call, whatever the time that has passed.
    if (now - m_lastTick > kStepMillis) {
        m_lastTick = now;
        ScrollY -= 2;
        if (ScrollY >= GameConfig::Instance().GetHeight() - 1 && !CreditsLoaded) {
            CreditsLoaded = true;
            GameData::Instance().DaylightSwitchB = false;
            LoadCredits();
        }
    }
    // The screen is cleared and presented even before the credits load.
    if (g_graphics) {
        g_graphics->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 0.0f, 0);
        g_graphics->BeginScene();
    }
    if (g_render)
        g_render->SetBlendMode(BlendMode::Solid);
    if (CreditsLoaded && !DrawCredits()) {
        FreePictures();
        return false;
    }
    if (g_graphics) {
        g_graphics->EndScene();
        g_graphics->Present();
    }
    return true;
}

void cStateExit::LoadCredits()
{
    const GameConfig& config = GameConfig::Instance();
    ScrollY = config.GetHeight();
    m_lastTick = plat::NowMillis();
    CreditLines.clear();

    cFileManager& files = cFileManager::Instance();
    // The language package is tried first, then the loose file in the language folder.
    iFile* file = files.Open(L"data/language.pkg", config.language + L"/credits.txt");
    if (!file)
        file = files.Open(L"data/language/" + config.language + L"/credits.txt");
    if (!file) {
        Log().Error(L"Not found credits.txt");
        return;
    }
    PropertyFile credits;
    const bool read = credits.LoadMultiline(file);
    files.Close(file);
    if (!read) {
        Log().Error(L"Can't find file credits.txt");
        return;
    }
    // At most 4095 characters are kept.
    CreditsText = credits.GetString(L"CREDITS").substr(0, kMaxTextLength);

    std::size_t start = 0;
    // Only text ended by a newline becomes a line, up to 256 lines, each cut to 255 characters.
    for (std::size_t end = CreditsText.find(L'\n'); end != std::wstring::npos && CreditLines.size() < kMaxLines;
         end = CreditsText.find(L'\n', start)) {
        // The carriage return of a CR LF pair is not part of the line.
        const std::size_t length = end > start && CreditsText[end - 1] == L'\r' ? end - start - 1 : end - start;
        CreditLines.push_back(CreditsText.substr(start, std::min(length, kMaxLineLength)));
        start = end + 1;
    }

    const std::size_t slot = WidthSlot();
    m_backgrounds[slot] = LoadPicture(kBackgrounds[slot]);
    m_overlays[slot] = LoadPicture(kOverlays[slot]);
}

bool cStateExit::DrawCredits()
{
    const GameConfig& config = GameConfig::Instance();
    const int width = config.GetWidth();
    const int height = config.GetHeight();
    const int lineCount = static_cast<int>(CreditLines.size());
    if (g_graphics) {
        g_graphics->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 0.0f, 0);
        g_graphics->BeginScene();
        g_graphics->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 0.0f, 0);
    }
    if (g_render) {
        const std::size_t slot = WidthSlot();
        g_render->SetDepth(2.0f);
        g_render->SetBlendMode(BlendMode::AlphaTinted);
        g_render->SetColour(kWhite);
        DrawFullScreen(m_backgrounds[slot], width, height);
        for (int i = 0; i < lineCount; ++i) {
            const std::wstring& line = CreditLines[static_cast<std::size_t>(i)];
            // A line starting with '#' ends the drawn roll, but it still counts in the end test.
            if (!line.empty() && line[0] == L'#')
                break;
            int extent[2] = {0, 0};
            if (g_font3)
                g_font3->GetTextExtent(line.c_str(), extent);
            // A line starting with a space is drawn right of the centre on the previous line's
            // row. Other lines end 10 pixels left of the centre.
            const bool joined = !line.empty() && line[0] == L' ';
            const int x = joined ? width / 2 + 10 : width / 2 - extent[0] - 10;
            const int y = ScrollY + kLineHeight * (joined ? i - 1 : i);
            g_render->SetColour(kWhite);
            g_render->DrawTextShadow(g_font3, x, y, line.c_str(), 1.0f, 0);
        }
        g_render->SetBlendMode(BlendMode::AlphaTinted);
        g_render->SetColour(kWhite);
        DrawFullScreen(m_overlays[slot], width, height);
    }
    // With 10 lines, the roll ends once ScrollY is at or below -350.
    return ScrollY + kLineHeight * lineCount > 0;
}
