/*
 * Implements the base screen's state. Active says whether the screen is open, and the alpha byte
 * of Colour is the fade level, stepped by FadeTimer. SetActive opens a screen by loading its
 * atlases or closes it by freeing them, and the screen's UpdateFade calls then move the alpha up
 * or down. Atlases load from folders under the menu directory into ImageSets. The remaining
 * helpers test the mouse against rectangles, draw main-set sprites at the fade's alpha, and
 * consume the frame's click.
 */
#include "scene/menu_prototype.h"

#include <exception>
#include <string>

#include "app/engine_pointers.h"
#include "app/log.h"
#include "app/ui/cursor_manager.h"
#include "model/game_data.h"
#include "scene/draw_functions.h"
#include "vantoru/input.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
constexpr double kFadeStep = 0.02;
constexpr unsigned kAlphaMask = 0xFF000000u;
// Fading in adds 16 per step until the alpha reaches 224, then jumps to 255: starting from 1, it
// runs 17, 33, ... 209, 225, 255, which is 15 steps. Fading out subtracts 32 until 31 or less,
// then drops to 0: 255, 223, ... 63, 31, 0, which is 8 steps.
constexpr unsigned kFadeInStep = 0x10;
constexpr unsigned kFadeInLast = 0xE0;
constexpr unsigned kFadeOutStep = 0x20;
constexpr unsigned kFadeOutLast = 0x1F;
constexpr ArgbColour kNoColourKey = 0;
constexpr ArgbColour kWhite = 0xFFFFFFFFu;
const std::wstring kMenuFolder = L"data/gui/interface/menu/";

// Without a mouse, x and y are left as the caller set them and the result is false.
bool MousePosition(int& x, int& y)
{
    if (!g_mouse)
        return false;
    x = g_mouse->GetX();
    y = g_mouse->GetY();
    return true;
}
}  // namespace

MenuPrototype::MenuPrototype(int x, int y, int width, int height)
    : X(x)
    , Y(y)
    , Width(width)
    , Height(height)
{
    // Started at construction so the first UpdateFade can measure elapsed time.
    FadeTimer.Start();
}

void MenuPrototype::FreeTextures()
{
    for (CPageManager& set : ImageSets)
        set.Clear();
}

void MenuPrototype::SetActive(bool open)
{
    if (open == Active)
        return;
    // An alpha of 1 makes IsVisible true at once, since Colour must exceed 0x00FFFFFF; the fade
    // then climbs from 1.
    if (open && Alpha() == 0)
        Colour = (Colour & ~kAlphaMask) | 0x01000000u;
    try {
        if (open)
            LoadTextures();
        else
            FreeTextures();
    } catch (const std::exception& e) {
        Log().Error(open ? L"Exception[load textures]:%ls" : L"Exception[free textures]:%ls", ToWide(e.what()).c_str());
    } catch (...) {
        Log().Error(open ? L"Exception in modul load textures" : L"Exception in modul free textures");
    }
    // Set after the try, so the screen counts as open or closed even when loading or freeing
    // threw.
    Active = open;
}

void MenuPrototype::UpdateFade()
{
    // Elapsed time is measured since the last step, so the fade's speed does not depend on the
    // frame rate.
    if (FadeTimer.Elapsed() < kFadeStep)
        return;
    unsigned alpha = static_cast<unsigned>(Alpha());
    if (Active)
        alpha = alpha < kFadeInLast ? alpha + kFadeInStep : 0xFFu;
    else
        alpha = alpha <= kFadeOutLast ? 0u : alpha - kFadeOutStep;
    // Only the alpha byte is replaced; the RGB bytes stay as they were.
    Colour = (Colour & ~kAlphaMask) | (alpha << 24);
    FadeTimer.Restart();
}

bool MenuPrototype::IsMouseOver() const
{
    int x = 0;
    int y = 0;
    if (!IsVisible() || !MousePosition(x, y))
        return false;
    // The edges are included, so a screen built with zero width and height hits only when the
    // mouse is exactly at (X, Y).
    return x >= X && x <= X + Width && y >= Y && y <= Y + Height;
}

bool MenuPrototype::MenuInRect(int x1, int y1, int x2, int y2) const
{
    int x = 0;
    int y = 0;
    // A cursor lock code of NoHitLockCode blocks every rectangle hit, as does the absence of a
    // mouse.
    if (CursorManager::Instance().GetLockCode() == CursorManager::NoHitLockCode || !MousePosition(x, y))
        return false;
    return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

bool MenuPrototype::LoadImageSet(int set, const wchar_t* folder)
{
    // The renderer colour is 0 for the load and is set back to white afterwards.
    if (g_render)
        g_render->SetColour(kNoColourKey);
    const bool loaded = ImageSets[static_cast<std::size_t>(set)].Load((kMenuFolder + folder).c_str());
    if (g_render)
        g_render->SetColour(kWhite);
    return loaded;
}

void MenuPrototype::DrawSprite(const std::wstring& name, int x, int y, int r, int g, int b)
{
    ImageSets[kMainSet].Draw(name.c_str(), x, y, 0, 0, r, g, b, Alpha());
}

ArgbColour MenuPrototype::Faded(int r, int g, int b) const
{
    return MakeARGB(static_cast<std::uint32_t>(Alpha()), static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(g),
        static_cast<std::uint32_t>(b));
}

bool MenuPrototype::MousePoint(int& x, int& y) { return MousePosition(x, y); }

bool MenuPrototype::TakeClick()
{
    GameData& data = GameData::Instance();
    if (!data.MouseClicked)
        return false;
    data.ConsumeClick();
    return true;
}

}  // namespace Scene
