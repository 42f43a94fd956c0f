// The briefing: the comic pages of a level's start (GameData::BriefingModal 1), paged with back and next
// buttons, or the task window the HUD opens during play (2), the level's task typed out letter by letter.
// Both show while GameData::ShowTask is set.
#pragma once

#include <cstddef>
#include <string>

#include "scene/menu_prototype.h"

namespace Scene {

class MenuTask : public MenuPrototype {
public:
    MenuTask();

    void LoadTextures() override;
    void FreeTextures() override;

    // The briefing page fades in anew.
    void RestartFade();
    // Back to the first page, the task text typed from its first letter.
    void ResetPage();
    // One frame of the briefing, while GameData::ShowTask is set.
    virtual void Update();

    // A comic text in capitals: the codes 97..127 and 1072..1105 lowered by 32, every other one kept.
    static std::wstring ComicCapitals(const std::wstring& text);

    int RevealCount = 0;  // characters of the task text shown
    int Page = 1;         // the current briefing page, from 1
    int PageCount = 1;    // the highest page of the level's comic records, at least 1
    int ComicAlpha = 0;   // fade-in level of the briefing page, 0..255
    bool ComicFading = false;
    int ButtonWidth = 0;  // size of "menue_button_kurz_off.png"
    int ButtonHeight = 0;
    cStopwatch TypeTimer;
    cStopwatch FadeStepTimer;

private:
    void UpdateComic();
    void UpdateTaskWindow();
    // The first `shown` characters of the wrapped Hebrew text in reading order: stored in visual order,
    // each line fills from its right end.
    static void DrawTypedRightToLeft(const std::wstring& text, std::size_t shown, int x, int y, int width);
    void DrawComicPictures();
    void DrawComicTexts();
    // A button of the briefing's kind; true when it took the frame's click.
    bool BriefingButton(int vocabularyEntry, int x, int y);
    // Closes the briefing or the task window and lets the game run.
    static void CloseTask();
};

}  // namespace Scene
