// The start menu's profile page: the five profiles, the New-profile confirmation and name entry with the
// new profile's settings, Play and Exit.
#include <string>

#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "app/ui/composed_line.h"
#include "app/ui/game_fonts.h"
#include "model/game_data.h"
#include "scene/draw_functions.h"
#include "scene/menu_start.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
// Runs the profile page every frame: the road traffic and bottom bar, then either the New-profile
// confirmation on its own or the panel with New profile or Accept, Play, the five profile rows,
// the details of one profile and Exit. All of its state lives in GameData: Workplace is the active
// profile number (the rows are 1 to 5), ConfirmDialogOpen gates the confirmation, and
// TextInputActive marks a name entry that the confirmation starts and that Accept, Play or Exit
// end through EndNameEntry. The per-profile arrays hold name, difficulty, both campaigns' progress
// and the time setting; Accept and Play copy them into the current progress.
constexpr Rgb kDarkBlue {7, 60, 105};
constexpr Rgb kHover {156, 53, 37};
constexpr Rgb kDarkHover {156, 45, 31};
constexpr int kHintX = 276;
constexpr int kHintY = 440;
constexpr int kHintAlpha = 175;
constexpr int kQuitCaption = 7;  // vocabulary entry of the button that leaves the program
constexpr int kRowX = 266;
constexpr int kRowTop = 280;
constexpr int kRowStep = 30;
constexpr int kDetailsX = 546;
constexpr double kCaretBlink = 0.1;

// Every per-profile array is read through this, with the number clamped by GameData::ClampProfile,
// so the slots are indexed by the same profile numbers the rows use.
std::size_t Slot(int profile) { return static_cast<std::size_t>(GameData::ClampProfile(profile)); }

// The difficulty word: entries 271, 44 and 45 for 0, 1 and 2.
std::wstring DifficultyWord(int difficulty)
{
    const GameData& data = GameData::Instance();
    switch (difficulty) {
    case 0: return data.Vocabulary(271);
    case 1: return data.Vocabulary(44);
    case 2: return data.Vocabulary(45);
    // Any other difficulty value gives an empty word, so its detail line is left blank.
    default: return {};
    }
}

// A time value of 1 reads entry 289; every other value reads 290.
std::wstring TimeWord(int time) { return GameData::Instance().Vocabulary(time == 1 ? 289 : 290); }
}  // namespace

void MenuStart::UpdateProfilePage()
{
    GameData& data = GameData::Instance();
    // The traffic is drawn first so it stays behind both the confirmation and the panel.
    UpdateTraffic();
    ImageSets[kMainSet].Draw(L"menue_unten.png", 0, Y - 10, 0, 0, 255, 255, 255, Alpha());
    // While the confirmation is open, the rest of the page is neither drawn nor clickable.
    if (UpdateConfirmation())
        return;
    DrawSprite(L"menue_big2.png", 256, 220);
    if (g_render)
        g_render->SetColour(Faded(kDarkBlue.r, kDarkBlue.g, kDarkBlue.b));
    DrawTextCentered(true, data.Vocabulary(226), 256, 237, 513, g_font2);

    // The two buttons get the entry state from the start of the frame, but the list, the details
    // and the name entry read TextInputActive again, so an Accept or Play click already shows the
    // ended entry in the rows this frame.
    const bool typing = data.TextInputActive;
    UpdateProfileButton(typing);
    UpdatePlayButton(typing);
    const int shown = UpdateProfileList(data.TextInputActive);
    DrawProfileDetails(shown, data.TextInputActive);
    UpdateExitButton();
    if (data.TextInputActive)
        DrawNameEntry(276, kRowTop + kRowStep * (GameData::ClampProfile(data.Workplace) - 1), kNameLength);
}

bool MenuStart::UpdateConfirmation()
{
    GameData& data = GameData::Instance();
    if (!data.ConfirmDialogOpen)
        return false;
    const GameConfig& config = GameConfig::Instance();
    int w = 0;
    int h = 0;
    ImageSets[kMainSet].GetImageSize(L"menue_dual.png", w, h);
    // Centres the dialog: an 800 × 600 screen and a 400 × 300 picture give a top left of (200,
    // 150); the buttons and help pointer are placed from that corner.
    const int dx = config.GetWidth() / 2 - w / 2;
    const int dy = config.GetHeight() / 2 - h / 2;
    DrawSprite(L"menue_dual.png", dx, dy);
    if (g_render) {
        g_render->SetShadowColour(0, 0, 0, 255);
        g_render->SetColour(Faded(255, 255, 0));
    }
    DrawTextCentered(true, data.Vocabulary(273), dx, dy + 40, w, g_font3);
    if (g_render) {
        g_render->SetTextShadowColour(MakeARGB(255, 193, 209, 222));
        g_render->SetShadowColour(0, 0, 0, 155);
        g_render->SetColour(MakeARGB(155, 255, 255, 255));
    }
    DrawTextCentered(true, data.Vocabulary(286), dx, dy + 70, w, g_font2);
    if (g_render)
        g_render->SetTextShadowColour(MakeARGB(155, 193, 209, 222));
    data.HelpPointerX = dx + 78;
    data.HelpPointerY = dy + h - 145;
    // Confirming resets the active slot to difficulty 1 and progress 1 in both campaigns, starts
    // its awards anew and opens name entry preloaded with the slot's current name; DrawNameEntry
    // sets TextInputLength to its limit each following frame.
    if (TextButton(true, g_font2, L"menue_button_kurz_off.png", L"menue_button_kurz_over2.png", data.Vocabulary(16),
            dx + 48, dy + h - 43, 155, 35, kDarkBlue.r, kDarkBlue.g, kDarkBlue.b, kDarkHover.r, kDarkHover.g,
            kDarkHover.b)) {
        const std::size_t slot = Slot(data.Workplace);
        data.ConfirmDialogOpen = false;
        data.ProfileDifficult[slot] = 1;
        data.ProfileCarrier[slot] = 1;
        data.ProfileMission[slot] = 1;
        // The slot's awards go with its progress, however the name entry then ends (Accept, Play, Exit).
        data.StartNewProfileAwards(data.Workplace);
        data.TextInput = data.ProfileName[slot].substr(0, GameData::kTextInputCapacity);
        data.TextInputLength = kNameLength + 1;
        data.TextInputActive = true;
    } else if (MenuButton(
                   data.Vocabulary(17), dx + w - 203, dy + h - 43, 155, 35, kDarkBlue.r, kDarkBlue.g, kDarkBlue.b)) {
        // The other button only closes the dialog, so the profile keeps its name, progress and
        // awards.
        data.ConfirmDialogOpen = false;
    }
    data.ApplyDefaultTextShadow();
    // True also on the frame a button closed the dialog; the page itself comes back the frame
    // after.
    return true;
}

void MenuStart::EndNameEntry()
{
    GameData& data = GameData::Instance();
    data.TextInputActive = false;
    // The typed text is cut to 14 characters only here; DrawNameEntry stores it uncut while
    // typing.
    data.ProfileName[Slot(data.Workplace)] = data.TextInput.substr(0, kNameLength);
}

void MenuStart::UpdateProfileButton(bool typing)
{
    GameData& data = GameData::Instance();
    const GameConfig& config = GameConfig::Instance();
    // Without an entry the button is New profile, which opens the confirmation; hovering its 155 ×
    // 35 area without clicking shows hint 274 at the common hint spot.
    if (!typing) {
        if (MenuButton(data.Vocabulary(15), 336, 472, 155, 35, kHover.r, kHover.g, kHover.b))
            data.ConfirmDialogOpen = true;
        else if (MenuInRect(336, 472, 491, 507))
            DrawLabel(data.Vocabulary(274), kHintX, kHintY, kDarkBlue.r, kDarkBlue.g, kDarkBlue.b, kHintAlpha);
        return;
    }
    // Accept stores the difficulty from the config in the slot, loads the slot's progress into the
    // current progress, ends the entry, starts the slot's awards anew and saves the settings.
    if (!MenuButton(data.Vocabulary(272), 336, 472, 155, 35, kHover.r, kHover.g, kHover.b))
        return;
    const std::size_t slot = Slot(data.Workplace);
    data.ProfileDifficult[slot] = config.complexity;
    data.CarrierProgress = data.ProfileCarrier[slot];
    data.MissionProgress = data.ProfileMission[slot];
    EndNameEntry();
    data.StartNewProfileAwards(data.Workplace);
    data.SaveSettings();
}

void MenuStart::UpdatePlayButton(bool typing)
{
    GameData& data = GameData::Instance();
    const GameConfig& config = GameConfig::Instance();
    const std::size_t slot = Slot(data.Workplace);
    // A profile without a name gets a Play button drawn as a faint sprite with translucent text
    // that reacts to no click.
    if (data.ProfileName[slot].empty()) {
        DrawSprite(L"menue_button_kurz_off.png", 538, 472);
        if (g_render)
            g_render->SetColour(MakeARGB(75, 7, 60, 105));
        DrawTextCentered(false, data.Vocabulary(8), 538, 482, 155, g_font2);
        return;
    }
    // Play opens the campaign page with the slot's difficulty, progress and time limit, ends any
    // entry, saves, clears the speech queue including the profile help, and lets the campaign
    // panels slide in again.
    if (!MenuButton(data.Vocabulary(8), 538, 472, 155, 35, kHover.r, kHover.g, kHover.b))
        return;
    data.CampaignPageOpen = true;
    data.ProfileDifficult[slot] = config.complexity;
    data.CarrierProgress = data.ProfileCarrier[slot];
    data.MissionProgress = data.ProfileMission[slot];
    data.TimeLimit = data.ProfileTime[slot];
    if (typing)
        EndNameEntry();
    data.SaveSettings();
    data.ClearSpeechQueue();
    data.RemoveSpeech(L"help_profile");
    ResetPanels();
}

int MenuStart::UpdateProfileList(bool typing)
{
    GameData& data = GameData::Instance();
    GameConfig& config = GameConfig::Instance();
    // The details show the active profile unless the mouse is over another row while no name is
    // typed.
    int shown = GameData::ClampProfile(data.Workplace);
    for (int r = 0; r < 5; ++r) {
        const int profile = r + 1;
        const int y = kRowTop + kRowStep * r;
        const bool active = profile == data.Workplace;
        const bool hovered = MenuInRect(kRowX, y, 506, y + 28);
        // A hovered row is green if active, yellow otherwise; a click makes it the active profile
        // and loads its difficulty into the config.
        if (!typing && hovered) {
            shown = profile;
            DrawSprite(active ? L"batton_green.png" : L"batton_yellow.png", kRowX, y);
            DrawLabel(data.Vocabulary(275), kHintX, kHintY, kDarkBlue.r, kDarkBlue.g, kDarkBlue.b, kHintAlpha);
            // The click is left for any control that still wants it this frame.
            if (data.MouseClicked) {
                data.Workplace = profile;
                config.complexity = data.ProfileDifficult[Slot(profile)];
            }
        } else {
            DrawSprite(active ? L"batton_green.png" : L"batton_cyan.png", kRowX, y);
            // This branch reaches an active hovered row only while typing, so hint 276 appears
            // just during a name entry.
            if (active && hovered)
                DrawLabel(data.Vocabulary(276), kHintX, kHintY, kDarkBlue.r, kDarkBlue.g, kDarkBlue.b, kHintAlpha);
        }
        // While typing, the active row's label is skipped because DrawNameEntry draws the live
        // text in its place.
        if (!(typing && active))
            DrawLabel(data.ProfileName[Slot(profile)], 276, y, kDarkBlue.r, kDarkBlue.g, kDarkBlue.b);
    }
    return shown;
}

void MenuStart::DrawProfileDetails(int profile, bool typing)
{
    GameData& data = GameData::Instance();
    GameConfig& config = GameConfig::Instance();
    const std::size_t slot = Slot(profile);
    data.ApplyDefaultTextShadow();
    const auto line = [&](const std::wstring& text, int y) {
        DrawLabel(text, kDetailsX, y, kDarkBlue.r, kDarkBlue.g, kDarkBlue.b);
    };
    line(data.ProfileName[slot], 280);
    const auto progress = [&](int campaign, int level) {
        return ComposedLine(
            config.language, {data.Vocabulary(campaign), L"   ", data.Vocabulary(33), L" ", std::to_wstring(level)});
    };
    line(progress(24, data.ProfileCarrier[slot]), 300);
    const std::wstring lineB = progress(25, data.ProfileMission[slot]);
    // Once the carrier progress is above 1 the settings are read-only lines; only a profile at
    // carrier level 1 shows the setting buttons, and only while its name is typed.
    if (data.ProfileCarrier[slot] > 1) {
        line(lineB, 320);
        line(DifficultyWord(data.ProfileDifficult[slot]), 340);
        line(TimeWord(data.ProfileTime[slot]), 360);
        return;
    }
    // Not typing at carrier level 1, the mission line is left out and the difficulty and time
    // lines move up.
    if (!typing) {
        line(DifficultyWord(data.ProfileDifficult[slot]), 320);
        line(TimeWord(data.ProfileTime[slot]), 340);
        return;
    }
    const auto settingButton = [&](const std::wstring& caption, int y) {
        return TextButton(true, g_font2, L"menue_button_lang_off.png", L"menue_button_lang_over.png", caption, 539, y,
            215, 35, kDarkBlue.r, kDarkBlue.g, kDarkBlue.b, kDarkHover.r, kDarkHover.g, kDarkHover.b);
    };
    // Config values other than 0 and 2 count as 1; each click cycles 1 → 2 → 0 → 1, so a value of
    // 2 becomes 0.
    const int difficulty = config.complexity == 2 || config.complexity == 0 ? config.complexity : 1;
    if (settingButton(DifficultyWord(difficulty), 330)) {
        config.complexity = difficulty == 1 ? 2 : difficulty == 2 ? 0 : 1;
        data.ProfileDifficult[slot] = config.complexity;
    }
    if (MenuInRect(539, 320, 694, 355))
        DrawLabel(data.Vocabulary(277), kHintX, kHintY, kDarkBlue.r, kDarkBlue.g, kDarkBlue.b, kHintAlpha);
    // Caption 287 while the tutorial is on, 288 while it is off; each click flips it.
    if (settingButton(data.Vocabulary(data.Tutorial ? 287 : 288), 370))
        data.Tutorial = !data.Tutorial;
    // TimeLimit is reloaded from the slot every frame, and a click flips it between 0 and 1 and
    // writes it back.
    data.TimeLimit = data.ProfileTime[slot];
    if (settingButton(TimeWord(data.TimeLimit), 410)) {
        data.TimeLimit = 1 - data.TimeLimit;
        data.ProfileTime[slot] = data.TimeLimit;
    }
}

void MenuStart::UpdateExitButton()
{
    GameData& data = GameData::Instance();
    // Its own caption: this button leaves the program, where the campaign page's "Back" only goes back.
    if (!MenuButton(data.Vocabulary(kQuitCaption), 820, 720, 155, 35, kHover.r, kHover.g, kHover.b) && !data.KeyEscape)
        return;
    data.KeyEscape = false;
    if (data.TextInputActive)
        EndNameEntry();
    // TextInput is refilled with the active name and the entry closed even if none was open;
    // MenuStartMode 3 and the cleared ShowStartMenu flag take the front end away from this menu.
    data.TextInput = data.ProfileName[Slot(data.Workplace)];
    data.TextInputActive = false;
    data.MenuStartMode = 3;
    data.ShowStartMenu = false;
    data.SaveSettings();
    data.ClearSpeechQueue();
}

void MenuStart::DrawNameEntry(int x, int y, int limit)
{
    GameData& data = GameData::Instance();
    // The profile's name follows the typed text every frame, so the details line shows it live.
    data.ProfileName[Slot(data.Workplace)] = data.TextInput;
    data.TextInputLength = limit;
    data.ApplyDefaultTextShadow();
    // The caret underscore flips every 0.1 s of CaretTimer, a frame at a time.
    if (CaretTimer.Elapsed() > kCaretBlink) {
        CaretTimer.Restart();
        CaretVisible = 1 - CaretVisible;
    }
    DrawLabel(CaretVisible ? data.TextInput + L"_" : data.TextInput, x, y, 21, 61, 91);
}

}  // namespace Scene
