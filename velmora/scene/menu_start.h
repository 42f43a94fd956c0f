// The start menu of the front end: the profile page (five profiles, a new profile's name entry and
// settings, Play, Exit) and the campaign page (two sliding campaign panels, Options, Back), with road
// traffic behind both. The same screen draws the awards page, the level background behind other
// front-end panels, the bottom bar and the loading bar.
#pragma once

#include <string>

#include "model/game_ids.h"
#include "scene/menu_prototype.h"

namespace Scene {

class MenuStart : public MenuPrototype {
public:
    static constexpr int kBackgroundSet = 6;
    static constexpr int kPanelStart = 250;
    // The longest name a player can type.
    static constexpr int kNameLength = 14;

    MenuStart();

    // The menu into set 3 and the level backgrounds into set 6.
    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the start menu: the profile page, or the campaign page once Play was chosen.
    virtual void Update();
    // The loading screen at a percentage: the level choice's background and worlds, the bottom bar, the
    // bar filled to the percentage and the percentage itself. The first argument is ignored.
    virtual void DrawProgress(int unused, int percent);
    // The background picture of the current level's world.
    void DrawLevelBackground();
    // The world of GameData::Level whose background is shown: the level's own, else the nearest campaign
    // level's (snow below the first, the last race track above the last).
    World BackgroundWorld() const;
    // "world_background_01.png" to "_03.png" over the whole screen, tinted like the level backgrounds.
    void DrawWorldBackground1();
    void DrawWorldBackground2();
    void DrawWorldBackground3();
    // "menue_unten.png" at the screen's bottom.
    void DrawBottomBar();
    // The road traffic starts again from its lanes' starts.
    void ResetTraffic();
    // The campaign panels slide in again.
    void ResetPanels();
    // Empties the text entry and ends it.
    void ClearTextInput();
    // The awards page of the campaign (1 the first, otherwise the second).
    void DrawAwards(int campaign);
    // One award's picture in the middle of the screen at the alpha.
    void DrawAwardImage(int award, int alpha);

    // Moves the road traffic one tick when its timer has reached the tick length.
    void MoveTraffic();
    // No other vehicle of the lane moving within 120 px ahead of the point.
    bool IsTrafficLaneFree(int index, int direction, float x, float y) const;

    int PanelOffsetA = 0;  // slide offsets of the two campaign panels
    int PanelOffsetB = 0;
    int TexturesLoaded = 0;
    cStopwatch CaretTimer;
    cStopwatch TrafficTimer;
    cStopwatch PanelTimer;
    int CaretVisible = 0;
    int ButtonWidth = 0;  // size of "menue_button_kurz_off.png"
    int ButtonHeight = 0;

private:
    // A picture of the background set at (0, 0), slightly transparent.
    void DrawBackground(const wchar_t* name);
    void UpdateCampaignPage();
    void DrawCampaignPanel(int panel, const std::wstring& text, int x, int y);
    void UpdateProfilePage();
    // The New-profile confirmation; true while it is open (the page shows nothing else).
    bool UpdateConfirmation();
    // New profile, or Accept while a name is typed.
    void UpdateProfileButton(bool typing);
    void UpdatePlayButton(bool typing);
    // The five rows; returns the profile whose details are shown.
    int UpdateProfileList(bool typing);
    void DrawProfileDetails(int profile, bool typing);
    void UpdateExitButton();
    void DrawNameEntry(int x, int y, int limit);
    // Ends a name entry: the profile takes the typed name (its default name when nothing was typed).
    void EndNameEntry();
    // The road traffic: the music, the vehicles and their move.
    void UpdateTraffic();
    // The text at (x, y) in g_font2 with the renderer's shadow, in the colour with the screen's alpha.
    void DrawLabel(const std::wstring& text, int x, int y, int r, int g, int b, int alpha = 255) const;
    bool MenuButton(const std::wstring& caption, int x, int y, int w, int h, int hoverR, int hoverG, int hoverB);
};

}  // namespace Scene
