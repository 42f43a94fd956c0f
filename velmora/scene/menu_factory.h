// Makes the fourteen screens for the screen manager; tests derive from it to put in screens of their own.
#pragma once

#include "scene/screens.h"

namespace Scene {

class MenuFactory {
public:
    virtual ~MenuFactory() = default;

    virtual MenuFileDialog* CreateFileDialog() { return new MenuFileDialog; }
    virtual MenuOptions* CreateOptions() { return new MenuOptions; }
    virtual MenuHigh* CreateHigh() { return new MenuHigh; }
    virtual MenuTransport* CreateTransport() { return new MenuTransport; }
    virtual MenuOver* CreateOver() { return new MenuOver; }
    virtual MenuHelp* CreateHelp() { return new MenuHelp; }
    virtual MenuEffects* CreateEffects() { return new MenuEffects; }
    virtual MenuOverlux* CreateOverlux() { return new MenuOverlux; }
    virtual MenuFloor* CreateFloor() { return new MenuFloor; }
    virtual MenuTask* CreateTask() { return new MenuTask; }
    virtual MenuBuild* CreateBuild() { return new MenuBuild; }
    virtual MenuStraf* CreateStraf() { return new MenuStraf; }
    virtual MenuStart* CreateStart() { return new MenuStart; }
    virtual MenuSubmenu* CreateSubmenu() { return new MenuSubmenu; }
};

}  // namespace Scene
