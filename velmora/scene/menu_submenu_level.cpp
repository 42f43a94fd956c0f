// The frame of campaign levels: the bottom button bar, the in-game menu, the time limit, the polling of
// the level script for the level's end, the level-end sequence with its saves, and the failure panel.
#include <algorithm>
#include <string>

#include "app/settings/game_config.h"
#include "app/ui/game_fonts.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/story.h"
#include "scene/draw_functions.h"
#include "scene/hud_text.h"
#include "scene/menu_effects.h"
#include "scene/menu_manager.h"
#include "scene/menu_submenu.h"
#include "scene/menu_task.h"
#include "sonvexu/sound.h"

namespace Scene {

namespace {

// The vocabulary entry of the failure panel's text when the "cars lost" flag is absent.
constexpr int kFailureText = 34;
constexpr int kCarsLostText = 211;  // the failure text of a level lost to cars that drove away
// The caption and hover colours shared by the bottom bar, the in-game menu and the failure panel's
// button.
const Rgb kBarCaption {21, 61, 91};
const Rgb kBarHover {156, 53, 37};

// Asks the story whether the named flag is set; every tutorial check in this file goes through it.
bool Flag(const char* name) { return Story::Instance().FlagPresent(name); }

// Does nothing when the menu manager holds no task menu, so the briefing button and the exit to
// the main menu work without one.
void ResetBriefingPage()
{
    if (MenuTask* task = MenuManager::Instance().Task)
        task->ResetPage();
}

}  // namespace

// False while any of the flags help7, help8, help5 or help3 is set. A bar button still draws and
// reports its click then, but its action is skipped.
bool MenuSubmenu::TutorialAllows() const
{
    return !Flag("help7") && !Flag("help8") && !Flag("help5") && !Flag("help3");
}

// Clearing NewGame stops the top bar, because UpdateCampaignLevel returns before drawing it.
// LeaveLevel is raised, every overlay flag is dropped and the game is paused.
void MenuSubmenu::Leave()
{
    GameData& data = GameData::Instance();
    data.LeaveLevel = true;
    data.NewGame = false;
    data.ShowHelp = false;
    data.ShowHigh = false;
    data.ShowTask = false;
    data.SetPause(true);
}

// Leaving by the menu's exit saves the settings. It also clears RestartRequested, where the
// restart button sets it, and stops and drops any playing music.
void MenuSubmenu::LeaveToMainMenu()
{
    GameData& data = GameData::Instance();
    data.ActiveHudButton = GameData::HudButton::Level;
    data.MouseAuto = -1;
    Leave();
    data.SaveSettings();
    data.RestartRequested = false;
    Story::Instance().CallScriptFunction("on_leave");
    if (data.Music) {
        data.Music->Stop();
        data.Music.Reset();
    }
    data.MenuStartMode = -1;
    data.ShowStartMenu = false;
    data.ClearSpeechQueue();
}

// UpdateLevelEnd calls this on every frame of the level end. The early return keeps HighscoreDone
// from being reset again once the table is open.
void MenuSubmenu::OpenLevelHighscores()
{
    GameData& data = GameData::Instance();
    if (data.ShowHigh)
        return;
    data.HighscoreDone = false;
    data.ShowHigh = true;
    data.MouseAuto = -1;
    data.SelectedTask = -1;
}

// Draws the hover sprite and the caption in the hover colour over a bar button, so it reads as
// held. The caption's x is passed apart from the sprite's, for example 186 for the button at 188.
void MenuSubmenu::DrawPressed(const std::wstring& caption, int x, int captionX)
{
    ImageSets[kMainSet].Draw(L"menue_button_kurz_over2.png", x, Y - 12, 0, 0, 255, 255, 255, Alpha());
    SetTextColour(Faded(kBarHover.r, kBarHover.g, kBarHover.b));
    DrawTextCentered(false, caption, captionX, Y - 2, ButtonWidth, g_font2);
}

// Runs each frame in stages. A stage that returns false ends the frame, so the top bar is only
// drawn when the bar, the menu and the level end have all let the frame through.
void MenuSubmenu::UpdateCampaignLevel()
{
    GameData& data = GameData::Instance();
    // A briefing opened with modal 1 hides the whole frame. The briefing button opens it with 2,
    // which keeps the frame drawn.
    if (data.ShowTask && data.BriefingModal == 1)
        return;
    DrawHudSprite(L"menue_unten.png", X, Y);
    const bool debug = GameConfig::Instance().debug;
    // The bar is skipped while help shows, in debug, while MouseAuto is set or while the menu is
    // open. It returns false only on the frame help is opened.
    if (!data.ShowHelp && !debug && data.MouseAuto == -1 && !data.InGameMenuOpen && !UpdateBottomBar())
        return;
    if (!data.ShowTask && !debug && !data.ShowBuild && data.InGameMenuOpen && !UpdateInGameMenu())
        return;
    // On failure this returns the level-over state. The top bar keeps drawing while the panel
    // stands and stops on the frame its button sets LevelOver back to false.
    if (!UpdateLevelEnd())
        return;
    if (!data.NewGame)
        return;
    ImageSets[kMainSet].Draw(L"menue_top.png", 0, 0, 0, 0, 255, 255, 255, Alpha());
    DrawTimerStripe();
    DrawMoneyAndClock();
    DrawBonusRows();
    if (!data.ShowBuild && !data.ShowHelp)
        DrawInfoPanel();
    DrawTaskBars();
    QueueSupplyHint();
    QueueUpgradeHint();
}

// Each button reports a click only when enabled. Each action also checks the tutorial flags, so a
// locked button may draw clickable yet do nothing.
bool MenuSubmenu::UpdateBottomBar()
{
    GameData& data = GameData::Instance();
    DrawHudSprite(L"menue_rand.png", X, Y - 16);
    // A disabled button is drawn as a plain label and never reports a click.
    const auto button = [this](bool enabled, int x, int entry) {
        if (!enabled) {
            ImageLabel(true, g_font2, L"menue_button_kurz_off.png", L"", Vocab(entry), x, Y - 12, ButtonWidth,
                ButtonHeight, kBarCaption.r, kBarCaption.g, kBarCaption.b);
            return false;
        }
        return TextButton(true, g_font2, L"menue_button_kurz_off.png", L"menue_button_kurz_over2.png", Vocab(entry), x,
            Y - 12, ButtonWidth, ButtonHeight, kBarCaption.r, kBarCaption.g, kBarCaption.b, kBarHover.r, kBarHover.g,
            kBarHover.b);
    };

    // Disabled while help1 is set or a modal is open.
    if (button(!Flag("help1") && !data.ModalOpen, 25, 39) && TutorialAllows())
        data.CloseBuildPanel();
    if (data.ActiveHudButton == GameData::HudButton::Station)
        DrawPressed(Vocab(39), 25, 27);

    // Needs both help1 and help2 clear to be enabled, and help7 and help8 clear to act.
    if (button(!Flag("help1") && !Flag("help2") && !data.ModalOpen, 188, 46) && !Flag("help7") && !Flag("help8")) {
        data.BuildMode = true;
        data.ActiveHudButton = GameData::HudButton::Build;
        data.ShowBuild = data.BuildListOpen = data.PlacePanelOpen = data.ShowHigh = false;
        data.SelectedPlace = -1;
    }
    if (data.BuildMode && data.ActiveHudButton == GameData::HudButton::Build)
        DrawPressed(Vocab(46), 188, 186);

    // Pauses the game and opens the briefing as modal 2, so the frame keeps drawing under it.
    if (button(!data.ModalOpen, 351, 33) && TutorialAllows()) {
        data.ShutBuildPanel();
        data.ShowHigh = false;
        data.SetPause(true);
        data.ShowTask = true;
        data.BriefingModal = 2;
        ResetBriefingPage();
    }
    if (data.ActiveHudButton == GameData::HudButton::Level)
        DrawPressed(Vocab(33), 351, 349);

    if (button(!data.ModalOpen, 514, 312) && TutorialAllows())
        data.ShowAwards = true;
    if (data.ActiveHudButton == GameData::HudButton::Level)
        DrawPressed(Vocab(312), 514, 508);

    // The help button is always enabled. Returning false skips the menu and level-end stages for
    // this frame.
    if (button(true, 676, 42) && TutorialAllows()) {
        data.ShutBuildPanel();
        data.MouseAuto = -1;
        data.ConfirmDialogOpen = false;
        data.ShowHelp = true;
        data.ShowTask = data.ShowHigh = false;
        data.SetPause(true);
        return false;
    }

    // The key is cleared once read. Otherwise UpdateInGameMenu, which runs later in the same frame
    // with the menu now open, would see the same press and leave to the main menu. When the key is
    // down, the short-circuit skips the button, so it is not drawn on that frame.
    const bool escape = data.KeyEscape;
    if (escape || button(true, 836, 9)) {
        data.KeyEscape = false;
        data.ShutBuildPanel();
        data.ConfirmDialogOpen = false;
        data.InGameMenuOpen = true;
        data.SetPause(true);
        data.ActiveHudButton = GameData::HudButton::None;
    }
    return true;
}

bool MenuSubmenu::UpdateInGameMenu()
{
    GameData& data = GameData::Instance();
    const auto button = [this](int x, int y, int entry) {
        return TextButton(true, g_font2, L"menue_button_kurz_off.png", L"menue_button_kurz_over.png", Vocab(entry), x,
            y, ButtonWidth, ButtonHeight, kBarCaption.r, kBarCaption.g, kBarCaption.b, kBarHover.r, kBarHover.g,
            kBarHover.b);
    };
    Story& story = Story::Instance();
    // Restart leaves the level like the exit does, but raises RestartRequested instead of saving
    // the settings.
    if (button(300, Y + 40, 5)) {
        data.BuildMode = false;
        data.MouseAuto = -1;
        Leave();
        story.CallScriptFunction("on_leave");
        data.RestartRequested = true;
        return false;
    }
    // Options and highscores toggle on repeated clicks. Options keeps the menu open, while the
    // highscore button ends the frame.
    if (button(480, Y + 40, 6)) {
        data.MouseAuto = -1;
        data.ShowHelp = false;
        data.ShowHigh = false;
        data.ShowOptions = !data.ShowOptions;
        data.OptionsFromGame = 1;
        data.SetPause(true);
    }
    if (button(660, Y + 40, 37)) {
        data.MouseAuto = -1;
        data.HighscoreDone = false;
        data.ShowHigh = !data.ShowHigh;
        data.ShowOptions = false;
        data.SetPause(true);
        data.ShowTask = false;
        data.ShowHelp = false;
        return false;
    }
    if (button(840, Y + 40, 8)) {
        data.InGameMenuOpen = false;
        data.ShowHigh = false;
        data.ShowOptions = false;
        data.SetPause(false);
        return false;
    }
    // Escape inside the open menu leaves to the main menu. The key is cleared so it is acted on
    // once.
    const bool escape = data.KeyEscape;
    if (escape || button(840, 695, 31)) {
        data.KeyEscape = false;
        LeaveToMainMenu();
        ResetBriefingPage();
        return false;
    }
    return true;
}

bool MenuSubmenu::UpdateLevelEnd()
{
    GameData& data = GameData::Instance();
    Story& story = Story::Instance();
    // A time limit applies when TimeLimit is 1, or on mission campaign levels 7, 13 and 14.
    const bool timed = data.TimeLimit == 1
        || (data.Modus == kMissionCampaign && (data.Level == 14 || data.Level == 7 || data.Level == 13));
    // With a limit of 300 and a clock at 301, the clock is pulled back to 300. The check below
    // then sees 300 >= 300 and moves it to 301, so a timed-out level holds the clock there.
    if (timed && data.TimeForLevel > 0 && data.CurrTime > data.TimeForLevel)
        data.CurrTime = data.TimeForLevel;

    // The finish step runs once, on the frame the level is first seen won, however the state was set.
    if (!data.LevelOver && !data.LevelState)
        story.CallScriptFunction("on_level_finish");
    // These are recorded once, since LevelOver is raised in the same step.
    if (!data.LevelOver && data.LevelState) {
        data.FinishTime = data.CurrTime;
        data.LevelOver = true;
        data.SaveParameters(data.Level);
        data.Brutal = false;
    }
    // A time-out ends the level without touching LevelState, so it shows the failure panel unless
    // the level was already won.
    if (timed && data.TimeForLevel > 0 && data.CurrTime >= data.TimeForLevel) {
        data.CurrTime += 1;
        data.LevelOver = true;
        data.SetPause(true);
        data.MouseAuto = -1;
    }
    if (!data.LevelOver)
        return true;

    // Repeated on every frame the level stays over: input is idle, the game is paused and the
    // build panel is shut.
    data.MouseAuto = -1;
    data.SelectedTask = -1;
    data.SetPause(true);
    data.ShowBuild = false;
    // The flag turns a won level into a failure and is removed, so it acts once.
    if (story.FlagPresent("bad condition")) {
        story.RemoveFlag("bad condition");
        data.LevelState = false;
    }
    if (!data.LevelState) {
        DrawFailurePanel();
        return data.LevelOver;
    }
    // Levels below kLastLevel play the star sequence first. It moves LevelEndPhase from 0 to 1
    // when it finishes.
    if (!data.LevelCompleteShown && data.Level < kLastLevel) {
        PlayLevelComplete();
        return false;
    }
    if (data.AwardPending) {
        DrawAwardAnimation();
        return false;
    }
    OpenLevelHighscores();
    // Moving the phase to 2 makes FinishLevel run on exactly one frame.
    if (data.LevelEndPhase == 1) {
        data.LevelEndPhase = 2;
        return FinishLevel();
    }
    return true;
}

// Returns false after the last level, where the level is left. Returns true when there is a next
// level, after saving for it.
bool MenuSubmenu::FinishLevel()
{
    GameData& data = GameData::Instance();
    // Only the carrier campaign gets the trophy, the trophy music and the station save.
    const bool carrier = data.Modus == kCarrierCampaign;
    const int next = data.Level + 1;
    // Replaying an earlier level never lowers the campaign's progress; after the last level it stays there.
    data.RaiseCampaignProgress(data.Modus, std::min(data.Level, kLastLevel - 1));
    // Reached when the finished level is kLastLevel itself. The level is then left as by the exit,
    // with RestartRequested cleared.
    if (next > kLastLevel) {
        if (carrier)
            data.ShowTrophy = true;
        data.Brutal = false;
        data.LevelOver = false;
        data.ActiveHudButton = GameData::HudButton::Level;
        data.MouseAuto = -1;
        data.SelectedTask = -1;
        Leave();
        data.SaveSettings();
        data.RestartRequested = false;
        if (carrier) {
            Story::Instance().StopMusic();
            Story::Instance().StartMusic("pokal");
        }
        return false;
    }
    // The station as it stands is where the next level starts.
    if (carrier)
        data.SaveStation(next);
    // The settings are saved whether or not the station is.
    data.SaveSettings();
    return true;
}

// The panel is centred: a 600-pixel-wide panel on a 1024-pixel screen gives px = 512 - 300 = 212.
void MenuSubmenu::DrawFailurePanel()
{
    GameData& data = GameData::Instance();
    const GameConfig& config = GameConfig::Instance();
    int w = 0;
    int h = 0;
    ImageSets[kMainSet].GetImageSize(L"menue_aufgabe.png", w, h);
    const int px = config.GetWidth() / 2 - w / 2;
    const int py = config.GetHeight() / 2 - h / 2;
    DrawHudSprite(L"menue_aufgabe.png", px, py);
    data.SetShowTask(false);
    data.ShowHigh = false;
    data.MouseAuto = -1;
    data.SelectedTask = -1;
    data.ShutBuildPanel();
    // The level script names the cause when too many cars drove away.
    data.TextWrap(false, Vocab(Flag("cars lost") ? kCarsLostText : kFailureText), w - 2 * kPanelTextInset, g_font3);
    // The text colour and a dark shadow are set for the panel text only. The default shadow is
    // restored right after.
    SetTextColour(MakeARGB(255, 255, 255, 200));
    SetShadow(MakeARGB(255, 19, 19, 19));
    DrawTextCentered(true, data.WrappedText, px, py + 70, w, g_font3);
    data.ApplyDefaultTextShadow();
    // The button is centred across the panel and sits 44 pixels above its bottom edge.
    if (TextButton(true, g_font2, L"menue_button_kurz_off.png", L"menue_button_kurz_over2.png", Vocab(210),
            px + (w - ButtonWidth) / 2, py + h - 44, ButtonWidth, ButtonHeight, kBarCaption.r, kBarCaption.g,
            kBarCaption.b, kBarHover.r, kBarHover.g, kBarHover.b)) {
        // The click is consumed. Leaving with LevelOver false makes UpdateLevelEnd return false
        // and ends the level frame.
        data.MouseClicked = false;
        data.MouseAuto = -1;
        Leave();
        data.LevelOver = false;
        data.ShowHigh = false;
    }
}

// The first call creates the stars and starts their timer; later frames only draw them. Without an
// effects object, the sequence counts as finished when no stars exist.
void MenuSubmenu::PlayLevelComplete()
{
    GameData& data = GameData::Instance();
    if (!data.StarsStarted) {
        data.CreateStars();
        data.StarTimer.Restart();
        data.StarsFinished = false;
    }
    data.StarsStarted = true;
    MenuEffects* effects = MenuManager::Instance().Effects;
    if (effects)
        effects->DrawLevelStars();
    else
        data.StarsFinished = data.Stars.empty();
    // Finishing marks the sequence shown, advances LevelEndPhase (normally 0 to 1) and restarts
    // the celebration timer and the award burst.
    if (data.StarsFinished) {
        data.StarsFinished = false;
        data.LevelCompleteShown = true;
        data.LevelEndPhase += 1;
        CelebrationTimer.Restart();
        if (effects)
            effects->ResetAwardBurst();
    }
}

// Without an effects object the award counts as played, so the level end can go on to the
// highscores.
void MenuSubmenu::DrawAwardAnimation()
{
    MenuEffects* effects = MenuManager::Instance().Effects;
    if (effects)
        effects->UpdateAwardBurst();
    else
        GameData::Instance().AwardPending = false;
}

}  // namespace Scene
