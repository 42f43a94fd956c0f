// The level choice of the front end: the four worlds with their 24 level buttons (locked, open,
// selected and blinking), the chosen level's text, Start, Back and Awards, and the trophy page of a
// finished campaign.
#pragma once

#include "scene/menu_prototype.h"

namespace Scene {

class MenuOverlux : public MenuPrototype {
public:
    // The framed field of the level's title and text, below the screen's Y: the title near its top, so
    // that five lines of text fit under it, and the text kept an inset from both side frames.
    static constexpr int kInfoX = 262;
    static constexpr int kInfoWidth = 500;
    static constexpr int kInfoBottom = 150;
    static constexpr int kInfoTitleTop = 21;
    static constexpr int kInfoTextTop = 45;
    static constexpr int kInfoTextInset = 16;

    MenuOverlux();

    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the level choice, or of the trophy page while GameData::ShowTrophy is set.
    virtual void Update();
    // "choicelevels.png" at (0, 0).
    void DrawBackground();
    // The grey pictures over the worlds the campaign's progress has not reached yet.
    void DrawLockedWorlds();
    // The buttons without interaction.
    void DrawLevelButtons();
    // The level's title and campaign text.
    void DrawLevelInfo(int level);
    // The levels that can be chosen: the campaign's progress, at most 24.
    static int UnlockedLevels();
    // Top-left corner of level button k (0..23).
    static void ButtonPosition(int k, int& x, int& y);

    int ButtonWidth = 0;  // size of "menue_button_kurz_off.png"
    int ButtonHeight = 0;
    cStopwatch BlinkTimer;
    int BlinkState = 0;

private:
    void UpdateTrophy();
    void UpdateLevelButtons();
    // One level button's sprite and number.
    void DrawLevelButton(int k, const wchar_t* sprite, ArgbColour tint);
    static void LoadCampaignText(int level);
};

}  // namespace Scene
