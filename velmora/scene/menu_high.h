// The highscore panel shown over the station at a campaign level's end: the level's top ten, or the
// race standings.
#pragma once

#include <string>

#include "app/stopwatch.h"
#include "model/highscore_table.h"
#include "scene/menu_prototype.h"

namespace Scene {

class MenuHigh : public MenuPrototype {
public:
    static constexpr int kNameLength = 20;

    MenuHigh();

    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the panel, while it is visible.
    virtual void Update();
    // Loads the level's table; a table that cannot be loaded is written empty and loaded again.
    void ReadScores();
    // Replaces the level's file with the ten places held.
    void WriteScores();
    // The level's file for the active profile's difficulty and the campaign.
    std::wstring ScoresPath() const;

    int PanelX = 0;
    int PanelY = 0;
    HighscoreTable Scores;
    int NewIndex = -1;  // place of the result just entered, -1 none
    int CaretOn = 0;
    int ButtonWidth = 0;
    int ButtonHeight = 0;
    cStopwatch CaretTimerA;
    cStopwatch CaretTimerB;

private:
    void UpdateTable();
    void UpdateStandings();
};

}  // namespace Scene
