// The base of the game's screens: the screen rectangle, whether the screen is open, its colour whose
// alpha byte says whether it is still visible, and the loading and freeing of its images as it opens
// and closes. Each screen derives from it and overrides LoadTextures and FreeTextures.
#pragma once

#include "vantoru/draw_types.h"

namespace Scene {

class MenuPrototype {
public:
    MenuPrototype(int x, int y, int width, int height);
    virtual ~MenuPrototype() = default;
    MenuPrototype(const MenuPrototype&) = delete;
    MenuPrototype& operator=(const MenuPrototype&) = delete;

    // Loads the screen's images; the base loads none.
    virtual void LoadTextures() { }
    // Releases the screen's images; the base holds none.
    virtual void FreeTextures() { }

    // Opens (an alpha of 0 becomes 1, then the images load) or closes (the images are freed) the
    // screen; nothing when it already is so. An exception of either call is logged, never passed on.
    void SetActive(bool open);
    bool IsOpen() const { return Active; }
    // While the alpha byte is above 0.
    bool IsVisible() const { return Colour > 0x00FFFFFFu; }

    int X, Y, Width, Height;
    bool Active = false;
    ArgbColour Colour = 0x00FFFFFF;
};

}  // namespace Scene
