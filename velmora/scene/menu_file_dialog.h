// The description dialog of the front end: a longer text of the game in one of two variants, with
// language icons and a button back to the start menu.
#pragma once

#include "scene/menu_prototype.h"

namespace Scene {

class MenuFileDialog : public MenuPrototype {
public:
    MenuFileDialog();

    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the dialog, while GameData::ShowFileDialog is set.
    virtual void Update();
};

}  // namespace Scene
