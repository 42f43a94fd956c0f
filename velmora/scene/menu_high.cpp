/*
 * Draws the highscore panel each frame while GameData::ShowHigh is set: it centres the panel,
 * writes the level and difficulty title, and shows either the level's top-ten table (station
 * levels) or the team standings (race levels). GameData::HighscoreDone makes the table load, or
 * the ranking build, happen once per showing. A won station level's result is inserted, and its
 * name is edited through the game's text input; the typed text is copied into the table every
 * frame. The OK and replay buttons write the table, hide the panel and set the game-state flags
 * for the next level or a restart.
 */
#include "scene/menu_high.h"

#include <algorithm>

#include "app/settings/game_config.h"
#include "app/ui/game_fonts.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "plat/format.h"
#include "scene/draw_functions.h"
#include "scene/hud_text.h"
#include "scene/menu_manager.h"
#include "scene/menu_task.h"

namespace Scene {

namespace {

// The panel's width is fixed; its height comes from the menue_big2 picture in LoadTextures.
constexpr int kPanelWidth = 513;
// Rows step by 24 while their cells are 21 high, leaving 3-pixel gaps.
constexpr int kRowHeight = 24;
const ArgbColour kYellow = MakeARGB(255, 255, 255, 0);
const Rgb kCaption {7, 60, 105};
const Rgb kHover {156, 45, 31};

// Difficulties 0..2 have a word; any other value gives an empty string, so the title shows empty
// brackets.
std::wstring DifficultyWord(int difficulty)
{
    switch (difficulty) {
    case 0: return Vocab(271);
    case 1: return Vocab(44);
    case 2: return Vocab(45);
    default: return std::wstring();
    }
}

// Fills one 21-high band per (offset, width) pair at panelX + offset, all in the same colour.
void Cells(int panelX, int y, std::initializer_list<std::pair<int, int>> cells, int a, int r, int g, int b)
{
    for (const auto& [x, width] : cells)
        FillRect(static_cast<float>(panelX + x), static_cast<float>(y), width, 21, a, r, g, b);
}

}  // namespace

MenuHigh::MenuHigh()
    : MenuPrototype(0, 0, 0, 0)
{
}

// The height is taken from menue_big2 even in frames that draw menue_big1. CaretOn -1 matches
// neither blink branch, so no caret shows until a result is entered.
void MenuHigh::LoadTextures()
{
    LoadImageSet(3, L"menu_highscore");
    int unused = 0;
    ImageSets[kMainSet].GetImageSize(L"menue_big2.png", unused, Height);
    Width = kPanelWidth;
    ImageSets[kMainSet].GetImageSize(L"menue_button_kurz_off.png", ButtonWidth, ButtonHeight);
    CaretTimerA.Restart();
    CaretTimerB.Restart();
    CaretOn = -1;
}

void MenuHigh::FreeTextures() { ImageSets[3].Clear(); }

// The profile slot comes from Workplace, clamped. Each mode, level and profile difficulty
// therefore has its own file.
std::wstring MenuHigh::ScoresPath() const
{
    const GameData& data = GameData::Instance();
    const auto slot = static_cast<std::size_t>(GameData::ClampProfile(data.Workplace));
    return HighscoreTable::FilePath(data.HomeFolder, data.Modus, data.ProfileDifficult[slot], data.Level);
}

void MenuHigh::ReadScores() { Scores.ReadFile(ScoresPath()); }

void MenuHigh::WriteScores()
{
    int error = 0;
    // Only a failure that gives a nonzero code is reported; a failed write with code 0 passes
    // silently.
    if (!Scores.WriteFile(ScoresPath(), &error) && error != 0)
        GameData::Instance().ReportFailedSave(error);
}

void MenuHigh::Update()
{
    GameData& data = GameData::Instance();
    if (!data.ShowHigh)
        return;
    const GameConfig& config = GameConfig::Instance();
    PanelX = config.GetWidth() / 2 - Width / 2;
    // Centred horizontally, and 40 pixels above the vertical centre.
    PanelY = config.GetHeight() / 2 - Height / 2 - 40;
    UpdateFade();
    IsMouseOver();
    ImageSets[kMainSet].Draw(
        data.LevelOver ? L"menue_big2.png" : L"menue_big1.png", PanelX, PanelY, 0, 0, 255, 255, 255, 215);

    const auto slot = static_cast<std::size_t>(GameData::ClampProfile(data.Workplace));
    SetTextColour(kYellow);
    SetShadow(MakeARGB(255, 0, 0, 0));
    DrawTextCentered(true,
        plat::WFormat(
            L"%ls %d ( %ls )", Vocab(33).c_str(), data.Level, DifficultyWord(data.ProfileDifficult[slot]).c_str()),
        PanelX, PanelY + 20, 512, g_font2);
    data.ApplyDefaultTextShadow();

    if (data.Level < kFirstRaceLevel)
        UpdateTable();
    else
        UpdateStandings();

    // At a level's end OK moves right to 281, leaving 82 for the replay button; otherwise it sits
    // alone at 180.
    const int okX = data.LevelOver ? PanelX + 281 : PanelX + 180;
    const int okY = data.LevelOver ? PanelY + 379 : PanelY + 378;
    bool stop = false;
    if (TextButton(true, g_font2, L"menue_button_kurz_off.png", L"menue_button_kurz_over.png", Vocab(210), okX, okY,
            ButtonWidth, ButtonHeight, kCaption.r, kCaption.g, kCaption.b, kHover.r, kHover.g, kHover.b)) {
        data.TextInputActive = false;
        WriteScores();
        data.ShowHigh = false;
        // A won level moves to the next only while Level is below the campaign's progress. With
        // Level 4 and progress 6 it becomes 5; at 6 it stays 6 and the level restarts.
        if (data.LevelOver && data.LevelState) {
            const int progress = data.Modus == kCarrierCampaign ? data.CarrierProgress : data.MissionProgress;
            if (data.Level < progress)
                data.Level += 1;
            data.StartGameRequested = true;
            data.LevelOver = false;
            data.SetPause(true);
            data.SetShowTask(true);
            stop = true;
        } else if (data.LevelOver) {
            data.LevelState = false;
        } else {
            if (data.Level < kFirstRaceLevel)
                data.SetPause(false);
            data.LevelState = false;
        }
    }
    // After a won level's OK the replay button is still drawn in this frame.
    if (!data.LevelOver && !stop)
        return;
    // && !stop keeps a click in the same frame as a won OK from acting. The replay keeps Level,
    // pauses race levels and turns the briefing back to its first page.
    if (TextButton(true, g_font2, L"menue_button_kurz_off.png", L"menue_button_kurz_over.png", Vocab(30), PanelX + 82,
            PanelY + 379, ButtonWidth, ButtonHeight, kCaption.r, kCaption.g, kCaption.b, kHover.r, kHover.g, kHover.b)
        && !stop) {
        data.TextInputActive = false;
        WriteScores();
        data.ShowHigh = false;
        data.StartGameRequested = true;
        data.LevelOver = false;
        data.SetShowTask(true);
        if (data.Level >= kFirstRaceLevel)
            data.SetPause(true);
        data.LevelState = false;
        if (MenuTask* task = MenuManager::Instance().Task)
            task->ResetPage();
    }
}

void MenuHigh::UpdateTable()
{
    GameData& data = GameData::Instance();
    // Runs once per showing. Only a won level inserts its result; Insert's negative answer means
    // no place was earned.
    if (!data.HighscoreDone) {
        data.HighscoreDone = true;
        ReadScores();
        NewIndex = -1;
        if (data.LevelOver && data.LevelState) {
            const auto slot = static_cast<std::size_t>(GameData::ClampProfile(data.Workplace));
            NewIndex = Scores.Insert(data.FinishTime, data.Money, data.ProfileName[slot]);
        }
        if (NewIndex >= 0) {
            CaretOn = 0;
            data.TextInputActive = true;
            data.TextInputLength = kNameLength;
            // The text input starts from the inserted name, cut to 20 characters, which is also
            // the input's limit.
            data.TextInput = Scores.Names[static_cast<std::size_t>(NewIndex)].substr(0, kNameLength);
        }
    }
    if (NewIndex >= 0) {
        // Copies the typed text in every frame, so WriteScores saves whatever is typed when a
        // button is pressed.
        Scores.Names[static_cast<std::size_t>(NewIndex)] = data.TextInput;
        // The caret flips every 0.5 s. Both stopwatches restart on each flip, so each one measures
        // one half of the blink.
        if (CaretOn == 0 && CaretTimerA.Elapsed() > 0.5) {
            CaretTimerA.Restart();
            CaretTimerB.Restart();
            CaretOn = 1;
        } else if (CaretOn == 1 && CaretTimerB.Elapsed() > 0.5) {
            CaretTimerA.Restart();
            CaretTimerB.Restart();
            CaretOn = 0;
        }
    }

    SetShadow(MakeARGB(255, 100, 100, 100));
    // Band 0 is the header, and band r holds place r. The new result's band, NewIndex + 1, is
    // drawn fainter and darker.
    for (int r = 0; r <= HighscoreTable::kPlaces; ++r) {
        const bool fresh = NewIndex >= 0 && r == NewIndex + 1;
        Cells(PanelX, PanelY + 60 + kRowHeight * r, {{15, 35}, {60, 250}, {320, 80}, {410, 80}}, fresh ? 25 : 55,
            fresh ? 155 : 255, fresh ? 25 : 55, 30);
    }
    for (int r = 1; r <= HighscoreTable::kPlaces; ++r) {
        const auto p = static_cast<std::size_t>(r - 1);
        const int y = PanelY + 60 + kRowHeight * r;
        SetTextColour(kYellow);
        DrawTextRight(true, std::to_wstring(r), PanelX + 40, y, g_font2);
        if (r == NewIndex + 1 && CaretOn == 1) {
            SetTextColour(0xFFFFFFFFu);
            DrawShadowed(g_font2, Scores.Names[p] + L"_", PanelX + 62, y);
        } else {
            DrawShadowed(g_font2, Scores.Names[p], PanelX + 62, y);
        }
        const int t = Scores.Times[p];
        // Times are in seconds: 135 becomes minutes 2 and seconds 15, shown as 02:15.
        const int minutes = t / 60;
        SetTextColour(kYellow);
        DrawTextCentered(
            true, plat::WFormat(L"%02d:%02d", minutes, std::max(t - 60 * minutes, 0)), PanelX + 320, y, 80, g_font2);
        DrawTextCentered(true, std::to_wstring(Scores.Moneys[p]), PanelX + 410, y, 80, g_font2);
    }
    SetTextColour(kYellow);
    DrawShadowed(g_font2, L"N", PanelX + 32, PanelY + 62);
    DrawShadowed(g_font2, Vocab(38), PanelX + 165, PanelY + 62);
    DrawTextCentered(true, Vocab(35), PanelX + 320, PanelY + 62, 80, g_font2);
    DrawTextCentered(true, Vocab(21), PanelX + 410, PanelY + 62, 80, g_font2);
    data.ApplyDefaultTextShadow();
}

void MenuHigh::UpdateStandings()
{
    GameData& data = GameData::Instance();
    if (!data.HighscoreDone) {
        data.HighscoreDone = true;
        // Builds the ranking and writes the table once per showing.
        data.BuildTeamRanking();
        WriteScores();
    }
    // Six leading teams, and the player's team below them with its own place when it is not one of them.
    const std::size_t rows = std::min<std::size_t>(data.TeamRanking.size(), 7);
    // At least seven bands (header plus six) are always drawn. Three teams still give bands 0..6,
    // while seven teams give 0..7.
    for (int r = 0; r <= std::max(6, static_cast<int>(rows)); ++r)
        Cells(PanelX, PanelY + 60 + kRowHeight * r, {{15, 35}, {60, 270}, {340, 120}}, 55, 255, 55, 30);
    SetShadow(MakeARGB(255, 100, 100, 100));
    SetTextColour(kYellow);
    for (std::size_t i = 0; i < rows; ++i) {
        const int y = PanelY + 84 + kRowHeight * static_cast<int>(i);
        // The first six rows are numbered by order; a seventh row shows its team's own Position,
        // such as 12.
        const int place = i < 6 ? static_cast<int>(i) + 1 : data.TeamRanking[i].Position;
        DrawTextRight(true, std::to_wstring(place), PanelX + 40, y, g_font2);
        DrawShadowed(g_font2, data.TeamRanking[i].Name, PanelX + 62, y);
        DrawTextCentered(true, std::to_wstring(data.TeamRanking[i].Points), PanelX + 340, y, 120, g_font2);
    }
    // Only the "N" header follows the panel's fade; the other headers use full yellow.
    SetTextColour(Faded(255, 255, 0));
    DrawShadowed(g_font2, L"N", PanelX + 32, PanelY + 62);
    SetTextColour(kYellow);
    DrawShadowed(g_font2, Vocab(38), PanelX + 165, PanelY + 62);
    DrawTextCentered(true, Vocab(270), PanelX + 340, PanelY + 62, 120, g_font2);
    data.ApplyDefaultTextShadow();
}

}  // namespace Scene
