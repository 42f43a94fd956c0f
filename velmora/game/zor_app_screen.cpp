// The application's screen mode switch, its intro and its fonts.
#include <string>

#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "app/settings/language_codes.h"
#include "app/ui/cursor_manager.h"
#include "app/ui/game_fonts.h"
#include "app/video/cutscene_player.h"
#include "game/display_mode.h"
#include "game/zor_app.h"
#include "model/game_data.h"
#include "plat/window.h"
#include "vantoru/graphics.h"
#include "vantoru/render.h"

namespace {

// Font slots of the settings: F1, F2, F3 and the small font.
constexpr std::size_t kSlotFont1 = 0;
constexpr std::size_t kSlotFont2 = 1;
constexpr std::size_t kSlotFont3 = 3;
constexpr std::size_t kSlotSmall = 6;
constexpr int kLargeSize = 18;

struct LanguageFonts {
    const wchar_t* code;
    const wchar_t* face;
    int sizes[3];
    int weight;
};
// Languages whose scripts need a face of their own; the others take the configured face and sizes.
// Hanzi are drawn at normal weight: the face has no bold, and a made-up bold under the shadow blurs
// the small sizes.
constexpr LanguageFonts kLanguageFonts[] = {
    {L"chi", L"hanzi sans", {9, 11, 13}, 0},
    {L"kaz", L"typewriter", {9, 10, 12}, 1},
    {L"heb", L"hebrew sans", {9, 12, 12}, 1},
};

// The small face of the briefing bubbles has no Cyrillic; languages written in it take one face that has
// all their letters, so a line never mixes two faces.
constexpr const wchar_t* kCasualFace = L"casual sans";
constexpr const wchar_t* kCyrillicSmallFace = L"plain sans";
constexpr const wchar_t* kCyrillicLanguages[] = {L"rus", L"bul", L"kaz"};

const wchar_t* SmallFace(const std::wstring& language)
{
    for (const wchar_t* code : kCyrillicLanguages)
        if (language == code)
            return kCyrillicSmallFace;
    return kCasualFace;
}

}  // namespace

void cZorApp::ApplyScreenMode(DWORD style, int width, int height, bool fullscreen)
{
    SetWindowStyle(style);
    plat::SetAppWindowStyle(GetWindow(), style);
    SwitchDisplayMode(width, height, fullscreen);
}

bool cZorApp::PlayIntro()
{
    ApplyScreenMode(WS_POPUP, m_config.GetWidth(), m_config.GetHeight(), false);
    PlayCutscene(L"data/avi/intro.avi", nullptr, true);
    ApplyScreenMode(WS_POPUP, m_config.GetWidth(), m_config.GetHeight(), true);
    return true;
}

void cZorApp::ToggleScreenMode()
{
    if (m_config.screenMode == 0) {
        ApplyScreenMode(kFullScreenStyle, m_config.GetWidth(), m_config.GetHeight(), true);
        m_config.screenMode = 1;
    } else {
        ApplyScreenMode(kFullScreenStyle, m_config.GetWidth(), m_config.GetHeight(), false);
        plat::ShowAppWindow(GetWindow(), SW_SHOWNORMAL);
        SetClientSize(m_config.GetWidth(), m_config.GetHeight());
        CenterWindow();
        m_config.screenMode = 0;
    }
    CursorManager::Instance().SetPosition(500, 300);
}

void cZorApp::LoadFonts()
{
    GameConfig& config = m_config;
    if (const int codePage = LanguageCodePage(config.language))
        config.characterCode = codePage;

    std::wstring face = config.font;
    int sizes[3] = {config.fontSize1, config.fontSize2, config.fontSize3};
    int weight = config.fontType;
    for (const LanguageFonts& fonts : kLanguageFonts) {
        if (config.language == fonts.code) {
            face = fonts.face;
            std::copy(std::begin(fonts.sizes), std::end(fonts.sizes), sizes);
            weight = fonts.weight;
        }
    }
    const std::size_t slots[3] = {kSlotFont1, kSlotFont2, kSlotFont3};
    for (int i = 0; i < 3; ++i) {
        config.fontFace[slots[i]] = face;
        config.fontSize[slots[i]] = sizes[i];
        config.fontWeight[slots[i]] = weight;
    }
    config.fontFace[kSlotSmall] = SmallFace(config.language);
    config.fontSize[kSlotSmall] = 9;
    config.fontWeight[kSlotSmall] = 1;

    if (!g_render)
        return;
    const auto make = [&](std::size_t slot) {
        return g_render->CreateFontEx(
            config.fontFace[slot].c_str(), config.fontSize[slot], config.fontWeight[slot], config.characterCode, 0);
    };
    g_fontSmall = make(kSlotSmall);
    g_font1 = make(kSlotFont1);
    g_font2 = make(kSlotFont2);
    g_font3 = make(kSlotFont3);
    g_fontLarge = g_render->CreateFontEx(config.fontFace[kSlotFont3].c_str(), kLargeSize, 0, config.characterCode, 0);
    g_render->SetTextShadowOffset(2, 1);
    m_data.ApplyDefaultTextShadow();
}
