// The fourteen screens of the game, each a screen of its own class. Until their contents are built
// they open and close like any screen and draw nothing.
#pragma once

#include "scene/menu_prototype.h"

namespace Scene {

#define VELMORA_SCREEN(Name)                                                                                           \
    class Name : public MenuPrototype {                                                                                \
    public:                                                                                                            \
        Name()                                                                                                         \
            : MenuPrototype(0, 0, 0, 0)                                                                                \
        {                                                                                                              \
        }                                                                                                              \
    };

VELMORA_SCREEN(MenuFileDialog)  // description dialog
VELMORA_SCREEN(MenuOptions)     // options
VELMORA_SCREEN(MenuHigh)        // highscores
VELMORA_SCREEN(MenuTransport)   // cars: road, queue, service
VELMORA_SCREEN(MenuOver)        // station view
VELMORA_SCREEN(MenuHelp)        // help
VELMORA_SCREEN(MenuEffects)     // weather and effects
VELMORA_SCREEN(MenuOverlux)     // level choice
VELMORA_SCREEN(MenuFloor)       // floor
VELMORA_SCREEN(MenuTask)        // briefing
VELMORA_SCREEN(MenuBuild)       // build panel
VELMORA_SCREEN(MenuStraf)       // message box with the talking face
VELMORA_SCREEN(MenuStart)       // start menu
VELMORA_SCREEN(MenuSubmenu)     // HUD, in-game menu and level end

#undef VELMORA_SCREEN

}  // namespace Scene
