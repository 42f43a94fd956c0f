// The description dialog of the front end: a longer text of the game in one of two variants, with a row
// of language icons that load the text of another language and a button back to the start menu. No
// control of the game opens it.
#pragma once

#include <string>

#include "scene/menu_prototype.h"

namespace Scene {

class MenuFileDialog : public MenuPrototype {
public:
    MenuFileDialog();

    // The panel's atlas, then the description of the configured language.
    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the dialog, while GameData::ShowFileDialog is set.
    virtual void Update();
    // Reads the description of the current variant for the code, from the configured language's folder.
    void LoadDescription(std::wstring code);
    // The wrapped description over the panel.
    void DrawDescription();
    // The file read for the variant (1 or 2) and code.
    static std::wstring DescriptionPath(int mode, const std::wstring& code);

    int DialogHeight = 0;  // height of the panel sprite
    int ButtonWidth = 0;   // size of "menue_button_kurz_off.png"
    int ButtonHeight = 0;

private:
    // True when a button took the click (the frame's update then ends).
    bool UpdateButtons();
    void UpdateLanguageRow();
};

}  // namespace Scene
