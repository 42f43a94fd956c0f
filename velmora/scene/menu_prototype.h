// The base of the game's screens: ten atlases, the screen rectangle, whether the screen is open, its
// colour whose alpha byte is the fade level, and the immediate-mode widgets every screen asks each frame.
// The frame's click is GameData::MouseClicked; the first widget that fires consumes it, so one click
// fires at most one control.
#pragma once

#include <array>
#include <string>

#include "app/stopwatch.h"
#include "app/ui/page_manager.h"
#include "vantoru/draw_types.h"

class iFont;

namespace Scene {

// A caption or tint colour without its alpha, which comes from the screen's fade.
struct Rgb {
    int r;
    int g;
    int b;
};

class MenuPrototype {
public:
    static constexpr int kImageSetCount = 10;
    // The set every widget draws its sprites from.
    static constexpr int kMainSet = 3;

    MenuPrototype(int x, int y, int width, int height);
    virtual ~MenuPrototype() = default;
    MenuPrototype(const MenuPrototype&) = delete;
    MenuPrototype& operator=(const MenuPrototype&) = delete;

    // Loads the screen's atlases and resets its state; the base loads none.
    virtual void LoadTextures() { }
    // Releases the screen's atlases; the base releases all ten.
    virtual void FreeTextures();

    // Opens (an alpha of 0 becomes 1, then the atlases load) or closes (the atlases are freed, the alpha
    // stays) the screen; nothing when it already is so. An exception of either is logged, never passed
    // on, and the screen changes state all the same.
    void SetActive(bool open);
    bool IsOpen() const { return Active; }
    // While the alpha byte is above 0: a closed screen stays visible until it has faded out.
    bool IsVisible() const { return Colour > 0x00FFFFFFu; }
    // One fade step once 0.02 s have passed since the last: +16 up to 255 while open, -32 down to 0 while
    // closed.
    void UpdateFade();
    // Visible and the mouse in the closed rectangle X..X+Width, Y..Y+Height.
    bool IsMouseOver() const;
    // The fade level, the alpha byte of Colour.
    int Alpha() const { return static_cast<int>(Colour >> 24); }

    // The mouse in x1..x2, y1..y2, both ends included; never while the cursor's lock code forbids hits.
    bool MenuInRect(int x1, int y1, int x2, int y2) const;

    // A sprite button with a centred caption drawn with a shadow; true when it took this frame's click.
    // The first argument has no effect.
    bool TextButton(bool flag, iFont* font, const std::wstring& normalSprite, const std::wstring& hoverSprite,
        const std::wstring& caption, int x, int y, int w, int h, int normalR, int normalG, int normalB, int hoverR,
        int hoverG, int hoverB);
    // The hover sprite under the mouse (firing on the frame's click), else the normal one; untinted.
    bool ImageButton(const std::wstring& normalSprite, const std::wstring& hoverSprite, int x, int y, int w, int h);
    // TextButton's arguments drawn in the normal state only, without a hit test; always true. The
    // arguments after the caption colour are ignored.
    bool ImageLabel(bool shadow, iFont* font, const std::wstring& sprite, const std::wstring& unusedSprite,
        const std::wstring& caption, int x, int y, int w, int h, int r, int g, int b, int = 0, int = 0, int = 0);

    // Variants of the widget set that no screen uses yet; the same hit test and click rule.
    // Fixed caption colours; firing also clears the frame's other click latches.
    bool TextButtonFixed(iFont* font, const std::wstring& normalSprite, const std::wstring& hoverSprite,
        const std::wstring& caption, int x, int y, int w, int h);
    // Caption at y, or y + 6 unless the font is g_font3; no pressed offset.
    bool TextButtonFlat(iFont* font, const std::wstring& normalSprite, const std::wstring& hoverSprite,
        const std::wstring& caption, int x, int y, int w, int h, Rgb normal, Rgb hover);
    // Hovered caption 2 pixels right and down; firing plays sound 6.
    bool ClickTextButton(iFont* font, const std::wstring& normalSprite, const std::wstring& hoverSprite,
        const std::wstring& caption, int x, int y, int w, int h, Rgb normal, Rgb hover);
    // A centred caption without sprites.
    bool TextLink(iFont* font, const std::wstring& caption, int x, int y, int w, int h, Rgb normal, Rgb hover);
    // A caption whose box (a w or h of 0: the text's extent) is framed by two outlines when framed is set.
    bool TextLinkFramed(
        bool framed, iFont* font, const std::wstring& caption, int x, int y, int w, int h, Rgb normal, Rgb hover);
    // The caption at (x, y), not centred.
    bool TextLinkLeft(iFont* font, const std::wstring& caption, int x, int y, int w, int h, Rgb normal, Rgb hover);
    // ImageButton with each sprite tinted in its state's colour.
    bool ImageButtonTinted(const std::wstring& normalSprite, const std::wstring& hoverSprite, int x, int y, int w,
        int h, Rgb normal, Rgb hover);

    std::array<CPageManager, kImageSetCount> ImageSets;
    int X;
    int Y;
    int Width;
    int Height;
    bool Active = false;              // open; written only by SetActive
    ArgbColour Colour = 0x00FFFFFFu;  // white; the alpha byte is the fade level
    cStopwatch FadeTimer;

protected:
    // Loads "data/gui/interface/menu/<folder>" into the set with no colour key, then sets the renderer
    // colour back to white; false (logged by the atlas) when the folder cannot be loaded.
    bool LoadImageSet(int set, const wchar_t* folder);
    // A sprite of the main set at (x, y), full size, in the colour (r, g, b) with the screen's alpha.
    void DrawSprite(const std::wstring& name, int x, int y, int r = 255, int g = 255, int b = 255);
    // The screen's alpha with an RGB colour.
    ArgbColour Faded(int r, int g, int b) const;
    // Consumes the frame's click when there is one; true when it did.
    static bool TakeClick();
    // The mouse position; false without a mouse.
    static bool MousePoint(int& x, int& y);
};

}  // namespace Scene
