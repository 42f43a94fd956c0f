/*
 * Runs the start screen. Update steps the fade, draws the background of the current level's world,
 * places Y at the bottom bar, and then shows the profile page or, while CampaignPageOpen is set,
 * the campaign page. The campaign page slides the carrier and mission panels in from opposite
 * sides. Each panel has its text and, when open, a Start button that sets Modus and Level and
 * leaves the start menu. Options and Back sit on the bottom bar. The remaining helpers draw
 * backgrounds, an award picture and a loading bar over the level-choice background, and reset the
 * traffic and panels.
 */
#include "scene/menu_start.h"

#include <algorithm>
#include <string>

#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "app/ui/composed_line.h"
#include "app/ui/game_fonts.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "scene/draw_functions.h"
#include "scene/menu_manager.h"
#include "scene/menu_options.h"
#include "scene/menu_overlux.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
constexpr int kBarY = 670;
constexpr int kBarWidth = 390;
constexpr int kBarHeight = 35;
constexpr int kCentreX = 512;
constexpr int kPercentY = 678;
constexpr double kPanelStep = 0.01;
constexpr int kPanelSlide = 5;
// Panel text is cut to its first 2047 characters before break marks are replaced.
constexpr std::size_t kLineBreakLimit = 2047;
// The campaign panel's text starts inside its framed field (from 44 px down the panel), clear of its border.
constexpr int kCampaignTextTop = 50;
// Caption colours: dark blue, and the red-brown hover.
constexpr Rgb kDarkBlue {7, 60, 105};
constexpr Rgb kHover {156, 53, 37};

// The panel text with its break marks turned into line breaks ('#' too unless only '\' breaks).
std::wstring WithLineBreaks(const std::wstring& text, bool hashBreaks)
{
    // A shorter text is copied whole.
    std::wstring copy = text.substr(0, kLineBreakLimit);
    for (wchar_t& c : copy)
        if (c == L'\\' || (hashBreaks && c == L'#'))
            c = L'\n';
    return copy;
}

// The background picture of a world; every race track has the one race picture.
const wchar_t* LevelBackground(World world)
{
    switch (world) {
    case World::Snow: return L"level_snow.png";
    case World::Desert: return L"level_desert.png";
    case World::Village: return L"level_village.png";
    // World::None and every world not listed above get the race picture.
    default: return L"level_race.png";
    }
}
}  // namespace

MenuStart::MenuStart()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuStart::LoadTextures()
{
    LoadImageSet(kMainSet, L"menu_start");
    LoadImageSet(kBackgroundSet, L"menu_start_fon");
    TexturesLoaded = 1;
    ImageSets[kMainSet].GetImageSize(L"menue_button_kurz_off.png", ButtonWidth, ButtonHeight);
    // Width and Height take the size of "menue_big1.png" here, replacing the zeros from the
    // constructor.
    ImageSets[kMainSet].GetImageSize(L"menue_big1.png", Width, Height);
    CaretTimer.Restart();
    CaretVisible = 0;
    TrafficTimer.Restart();
    // Both panels start kPanelStart pixels off their resting place and slide in again after every
    // load.
    PanelOffsetA = PanelOffsetB = kPanelStart;
    PanelTimer.Restart();
}

void MenuStart::FreeTextures()
{
    ImageSets[kMainSet].Clear();
    ImageSets[kBackgroundSet].Clear();
}

void MenuStart::DrawLabel(const std::wstring& text, int x, int y, int r, int g, int b, int alpha) const
{
    if (!g_render || !g_font2)
        return;
    // The label's alpha is the smaller of the one given and the screen's fade, so a label never
    // shows through a faded-out screen. Nothing is drawn without a renderer or g_font2.
    g_render->SetColour(MakeARGB(static_cast<std::uint32_t>(std::min(alpha, Alpha())), static_cast<std::uint32_t>(r),
        static_cast<std::uint32_t>(g), static_cast<std::uint32_t>(b)));
    g_render->DrawTextShadow(g_font2, x, y, text.c_str(), 1.0f, 0);
}

bool MenuStart::MenuButton(const std::wstring& caption, int x, int y, int w, int h, int hoverR, int hoverG, int hoverB)
{
    // Short button sprites with the "over2" hover sprite, a dark blue caption, and the caller's
    // hover colour.
    return TextButton(true, g_font2, L"menue_button_kurz_off.png", L"menue_button_kurz_over2.png", caption, x, y, w, h,
        kDarkBlue.r, kDarkBlue.g, kDarkBlue.b, hoverR, hoverG, hoverB);
}

void MenuStart::Update()
{
    GameData& data = GameData::Instance();
    UpdateFade();
    DrawLevelBackground();
    // Y is set after the background is drawn; for a height of 768 the bar sits at 710.
    Y = GameConfig::Instance().GetHeight() - 58;
    if (!data.CampaignPageOpen) {
        // StartMenuVisits makes the speech panel reset on only the first profile-page frame after
        // it is zeroed.
        if (data.StartMenuVisits == 0) {
            data.ResetSpeechPanel(L"");
            ++data.StartMenuVisits;
        }
        UpdateProfilePage();
        return;
    }
    UpdateCampaignPage();
}

void MenuStart::UpdateCampaignPage()
{
    GameData& data = GameData::Instance();
    // Every 0.01 s each offset shrinks by 5 until it is 0 or less. The carrier panel sits at 122 -
    // offset and so comes from the left; the mission panel sits at 562 + offset and comes from the
    // right.
    if (PanelTimer.Elapsed() > kPanelStep) {
        PanelTimer.Restart();
        if (PanelOffsetA > 0)
            PanelOffsetA -= kPanelSlide;
        if (PanelOffsetB > 0)
            PanelOffsetB -= kPanelSlide;
    }
    UpdateTraffic();
    ImageSets[kMainSet].Draw(L"menue_unten.png", 0, Y - 10, 0, 0, 255, 255, 255, Alpha());
    if (g_render)
        g_render->SetColour(0xFFFFFFFFu);
    const bool rightToLeft = RightToLeft(GameConfig::Instance().language);
    // Right-to-left text is wrapped into the one shared WrappedText buffer just before each panel
    // draws it. Wrapping both first would leave only the mission text.
    if (rightToLeft)
        data.TextWrap(false, data.CarrierDescription, 310, g_font2);
    DrawCampaignPanel(kCarrierCampaign, data.CarrierDescription, 122 - PanelOffsetA, 200);
    if (rightToLeft)
        data.TextWrap(false, data.MissionDescription, 310, g_font2);
    DrawCampaignPanel(kMissionCampaign, data.MissionDescription, 562 + PanelOffsetB, 200);

    // Options leaves the start menu, marks the options as not opened from the game, and opens the
    // options screen.
    if (MenuButton(data.Vocabulary(6), 342, Y + 10, 155, 35, kHover.r, kHover.g, kHover.b)) {
        data.ShowStartMenu = false;
        data.ShowOptions = true;
        data.OptionsFromGame = 0;
        if (MenuOptions* options = MenuManager::Instance().Options)
            options->SetActive(true);
    }
    // Back or Escape closes the campaign page and clears the text input, so the next frame shows
    // the profile page.
    if (MenuButton(data.Vocabulary(29), 530, Y + 10, 155, 35, kHover.r, kHover.g, kHover.b) || data.KeyEscape) {
        data.KeyEscape = false;
        data.CampaignPageOpen = false;
        ClearTextInput();
    }
}

void MenuStart::DrawCampaignPanel(int panel, const std::wstring& text, int x, int y)
{
    GameData& data = GameData::Instance();
    // The carrier panel is always open; the mission panel opens once CarrierProgress exceeds 1.
    const bool open = panel == kCarrierCampaign || data.CarrierProgress > 1;
    const bool rightToLeft = RightToLeft(GameConfig::Instance().language);
    const std::wstring title = data.Vocabulary(panel == kCarrierCampaign ? 24 : 25);
    ImageSets[kMainSet].Draw(
        open ? L"menue_mis_car.png" : L"menue_mis_car_off.png", x, y, 0, 0, 255, 255, 255, Alpha());
    if (g_render)
        g_render->SetColour(Faded(kDarkBlue.r, kDarkBlue.g, kDarkBlue.b));
    DrawTextCentered(true, title, x, y + 17, 350, g_font2);
    if (open) {
        if (MenuButton(data.Vocabulary(32), x + 100, y + 242, 155, 30, kHover.r, kHover.g, kHover.b)) {
            data.ShowStartMenu = false;
            // The panel id becomes the Modus, and Level starts at that campaign's progress.
            data.Modus = panel;
            data.Level = panel == kCarrierCampaign ? data.CarrierProgress : data.MissionProgress;
        } else if (MenuInRect(x + 100, y + 242, x + 255, y + 277) && g_render) {
            g_render->SetShadowColour(0, 0, 0, 255);
            g_render->SetColour(Faded(255, 255, 0));
            DrawTextCentered(true, data.Vocabulary(panel == kCarrierCampaign ? 250 : 251), x, y + 215, 350, g_font2);
        }
        DrawLabel(rightToLeft ? data.WrappedText : WithLineBreaks(text, true), x + 15, y + kCampaignTextTop,
            kDarkBlue.r, kDarkBlue.g, kDarkBlue.b);
    } else {
        DrawLabel(rightToLeft ? data.WrappedText : WithLineBreaks(text, false), x + 15, y + kCampaignTextTop,
            kDarkBlue.r, kDarkBlue.g, kDarkBlue.b);
        if (g_render) {
            g_render->SetShadowColour(0, 0, 0, 255);
            g_render->SetColour(Faded(255, 255, 0));
        }
        DrawTextCentered(true, data.Vocabulary(278), x + 55, y + 210, 250, g_font2);
        DrawTextCentered(true, data.Vocabulary(279), x + 55, y + 225, 250, g_font2);
    }
    data.ApplyDefaultTextShadow();
}

void MenuStart::DrawLevelBackground() { DrawBackground(LevelBackground(BackgroundWorld())); }

World MenuStart::BackgroundWorld() const
{
    // When LevelWorld gives None, the level clamped to 1..kLastLevel is used, so level 0 shows
    // level 1's world and a level past the end shows the last level's.
    const int level = GameData::Instance().Level;
    const World world = LevelWorld(level);
    // No level chosen yet (0), or a finished campaign's progress past its last level: the nearest level's.
    return world != World::None ? world : LevelWorld(std::clamp(level, 1, kLastLevel));
}

void MenuStart::DrawWorldBackground1() { DrawBackground(L"world_background_01.png"); }

void MenuStart::DrawWorldBackground2() { DrawBackground(L"world_background_02.png"); }

void MenuStart::DrawWorldBackground3() { DrawBackground(L"world_background_03.png"); }

void MenuStart::DrawBackground(const wchar_t* name)
{
    // Backgrounds use red 205 at full opacity and do not follow the screen's fade.
    ImageSets[kBackgroundSet].Draw(name, 0, 0, 0, 0, 205, 255, 255, 255);
}

// Fixed at y 610 and opaque, unlike the campaign page's bar, which sits at Y - 10 and fades.
void MenuStart::DrawBottomBar() { ImageSets[kMainSet].Draw(L"menue_unten.png", 0, 610, 0, 0, 255, 255, 255, 255); }

void MenuStart::ResetTraffic() { GameData::Instance().InitMenuTraffic(); }

void MenuStart::ResetPanels() { PanelOffsetA = PanelOffsetB = kPanelStart; }

void MenuStart::ClearTextInput()
{
    GameData& data = GameData::Instance();
    data.TextInput.clear();
    data.TextInputActive = false;
}

void MenuStart::DrawAwardImage(int award, int alpha)
{
    // The picture "award<n>.png" is drawn at (437, 225) with the caller's alpha instead of the
    // fade's.
    ImageSets[kMainSet].Draw(
        (L"award" + std::to_wstring(award) + L".png").c_str(), 437, 225, 0, 0, 255, 255, 255, alpha);
}

void MenuStart::DrawProgress(int, int percent)
{
    // The level-choice screen's background and grey worlds lie under the bar whenever that screen
    // exists; the first argument is ignored.
    if (MenuOverlux* overlux = MenuManager::Instance().Overlux) {
        overlux->DrawBackground();
        overlux->DrawLockedWorlds();
    }
    CPageManager& set = ImageSets[kMainSet];
    set.Draw(L"menue_unten.png", 0, 610, 0, 0, 255, 255, 255, Alpha());
    int barWidth = 0;
    int barHeight = 0;
    set.GetImageSize(L"balken_over.png", barWidth, barHeight);
    // The track is centred on x 512 by the width of "balken_over.png".
    const int barX = kCentreX - barWidth / 2;
    set.Draw(L"balken_blue.png", barX, kBarY, 0, 0, 255, 255, 255, Alpha());
    // The fill is drawn percent * 390 / 100 px wide and 35 high, so 40% gives 156 px.
    set.Draw(L"balken_over.png", barX, kBarY, percent * kBarWidth / 100, kBarHeight, 255, 255, 255, Alpha());
    if (g_render) {
        g_render->SetColour(MakeARGB(255, 255, 255, 225));
        g_render->SetShadowColour(0, 0, 0, 255);
        // The percentage is centred on x 512 with a width of 0.
        DrawTextCentered(true, std::to_wstring(percent) + L"%", kCentreX, kPercentY, 0, g_font3);
    }
    GameData::Instance().ApplyDefaultTextShadow();
}

}  // namespace Scene
