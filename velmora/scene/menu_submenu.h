// The level's HUD with the in-game menu and the level end, and the race HUD.
#pragma once

#include <array>

#include "scene/menu_prototype.h"

namespace Scene {

class MenuSubmenu : public MenuPrototype {
public:
    static constexpr int kResourceKindSlots = 10;

    MenuSubmenu();

    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the HUD.
    virtual void Update();
    // The race level's symbol at the mouse while a race task is chosen.
    virtual void DrawRaceSymbols();
    // The label of the place type under the mouse.
    virtual void DrawPlaceIcon();
    // The tutorial of the first carrier level: its message and its pointer, drawn last.
    virtual void DrawHelpPointers();

    // A sprite of the HUD's atlas at (x, y), full size, untinted, opaque.
    void DrawHudSprite(const std::wstring& name, int x, int y);

    // The bottom box's gauges, one per stocked place kind; a click on one asks for advice.
    void DrawResourcePanel();
    // Queues the low-stock hint at most every 15 seconds while a stock runs low.
    void QueueSupplyHint();
    // Queues the buy-upgrades hint halfway through a timed level while no upgrade is installed.
    void QueueUpgradeHint();
    // The gauge icon of a stocked kind; nothing for another kind.
    void DrawResourceIcon(int kind, int x, int y);
    bool HasResourceKind(int kind) const;

    int PointerFrame = 0;  // tutorial pointer animation, 0..19
    cStopwatch PointerTimer;
    int ResourceBlink = 0;
    cStopwatch ResourceBlinkTimer;
    std::array<int, kResourceKindSlots> ResourceKinds {};  // the gauges' kinds, rebuilt every frame
    int ResourceKindCount = 0;
    cStopwatch SupplyHintTimer;
    cStopwatch UpgradeHintTimer;
};

}  // namespace Scene
