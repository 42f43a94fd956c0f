// The widgets of the screen base: each draws itself in the state the mouse gives it and fires on the
// frame's click, which it consumes.
#include <string>

#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "app/ui/game_fonts.h"
#include "model/game_data.h"
#include "model/story.h"
#include "scene/draw_functions.h"
#include "scene/menu_prototype.h"
#include "vantoru/font.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
// The caption shadow falls 2 pixels right and 1 down.
constexpr int kShadowDX = 2;
constexpr int kShadowDY = 1;
constexpr int kButtonShadowGrey = 170;
constexpr int kClickSound = 6;

// An exact match against the configured language code.
bool LanguageIs(const wchar_t* code) { return GameConfig::Instance().language == code; }

void SetShadowOffset()
{
    if (g_render)
        g_render->SetTextShadowOffset(kShadowDX, kShadowDY);
}

void SetColour(ArgbColour colour)
{
    if (g_render)
        g_render->SetColour(colour);
}

// The caption's drop below the button's top for TextButton and ImageLabel.
int CaptionOffset(iFont* font)
{
    // The language check comes first: with "chi" the drop is 10 for any font, otherwise it is 8
    // for g_font2, 10 for g_font1 and 5 for the rest.
    if (LanguageIs(L"chi") || LanguageIs(L"kaz"))
        return 10;
    if (font && font == g_font2)
        return 8;
    if (font && font == g_font1)
        return 10;
    return 5;
}

// The text's width and height in the font; 0 and 0 without one.
void TextExtent(iFont* font, const std::wstring& text, int& width, int& height)
{
    // Left at zero when there is no font, so a caption without a font measures 0 by 0.
    int extent[2] = {0, 0};
    if (font)
        font->GetTextExtent(text.c_str(), extent);
    width = extent[0];
    height = extent[1];
}
}  // namespace

// Hover swaps the sprite and colour and nudges the caption 1 pixel right and down; a true result
// needs both hover and the frame's click.
bool MenuPrototype::TextButton(bool, iFont* font, const std::wstring& normalSprite, const std::wstring& hoverSprite,
    const std::wstring& caption, int x, int y, int w, int h, int normalR, int normalG, int normalB, int hoverR,
    int hoverG, int hoverB)
{
    const int dy = CaptionOffset(font);
    if (g_render)
        g_render->SetShadowColour(kButtonShadowGrey, kButtonShadowGrey, kButtonShadowGrey, 255);
    if (MenuInRect(x, y, x + w, y + h)) {
        DrawSprite(hoverSprite, x, y);
        SetColour(Faded(hoverR, hoverG, hoverB));
        SetShadowOffset();
        DrawTextCentered(true, caption, x + 1, y + dy + 1, w, font);
        SetShadowOffset();
        // TakeClick is called only while hovered, so a button under no cursor never consumes the
        // click.
        if (TakeClick())
            return true;
    } else {
        DrawSprite(normalSprite, x, y);
        SetColour(Faded(normalR, normalG, normalB));
        SetShadowOffset();
        DrawTextCentered(true, caption, x, y + dy, w, font);
        SetShadowOffset();
    }
    GameData::Instance().ApplyDefaultTextShadow();
    return false;
}

bool MenuPrototype::ImageButton(
    const std::wstring& normalSprite, const std::wstring& hoverSprite, int x, int y, int w, int h)
{
    if (MenuInRect(x, y, x + w, y + h)) {
        DrawSprite(hoverSprite, x, y);
        return TakeClick();
    }
    DrawSprite(normalSprite, x, y);
    return false;
}

// Ignores the mouse and always returns true; unlike CaptionOffset, its drop ignores the language.
bool MenuPrototype::ImageLabel(bool shadow, iFont* font, const std::wstring& sprite, const std::wstring&,
    const std::wstring& caption, int x, int y, int w, int, int r, int g, int b, int, int, int)
{
    DrawSprite(sprite, x, y);
    SetColour(Faded(r, g, b));
    DrawTextCentered(shadow, caption, x, y + (font && font == g_font2 ? 8 : 5), w, font);
    return true;
}

bool MenuPrototype::TextButtonFixed(iFont* font, const std::wstring& normalSprite, const std::wstring& hoverSprite,
    const std::wstring& caption, int x, int y, int w, int h)
{
    // Example: g_font3 gives 0, g_font1 gives 5, any other font 6, and "chi" sets 3 whatever the
    // font.
    int dy = 6;
    if (font && font == g_font3)
        dy = 0;
    else if (font && font == g_font1)
        dy = 5;
    if (LanguageIs(L"chi"))
        dy = 3;
    const bool hovered = MenuInRect(x, y, x + w, y + h);
    DrawSprite(hovered ? hoverSprite : normalSprite, x, y);
    // Fixed colours, not faded, so the caller cannot recolour this button.
    SetColour(hovered ? MakeARGB(255, 155, 155, 255) : MakeARGB(155, 255, 255, 0));
    DrawTextCentered(true, caption, x, y + dy, w, font);
    if (!hovered || !TakeClick())
        return false;
    GameData& data = GameData::Instance();
    // After its click fires, the click, menu and right-click latches are cleared so no other
    // widget in this frame reacts to it.
    data.ResetClickState();
    data.MenuClicked = false;
    data.RightClicked = false;
    return true;
}

bool MenuPrototype::TextButtonFlat(iFont* font, const std::wstring& normalSprite, const std::wstring& hoverSprite,
    const std::wstring& caption, int x, int y, int w, int h, Rgb normal, Rgb hover)
{
    const int dy = font && font == g_font3 ? 0 : 6;
    const bool hovered = MenuInRect(x, y, x + w, y + h);
    const Rgb colour = hovered ? hover : normal;
    DrawSprite(hovered ? hoverSprite : normalSprite, x, y);
    SetColour(Faded(colour.r, colour.g, colour.b));
    DrawTextCentered(true, caption, x, y + dy, w, font);
    return hovered && TakeClick();
}

bool MenuPrototype::ClickTextButton(iFont* font, const std::wstring& normalSprite, const std::wstring& hoverSprite,
    const std::wstring& caption, int x, int y, int w, int h, Rgb normal, Rgb hover)
{
    const int dy = font && font == g_font2 ? 8 : 5;
    const bool hovered = MenuInRect(x, y, x + w, y + h);
    const Rgb colour = hovered ? hover : normal;
    // A hovered caption shifts 2 pixels right and down to look pressed.
    const int pressed = hovered ? 2 : 0;
    DrawSprite(hovered ? hoverSprite : normalSprite, x, y);
    SetColour(Faded(colour.r, colour.g, colour.b));
    DrawTextCentered(true, caption, x + pressed, y + dy + pressed, w, font);
    if (!hovered || !TakeClick())
        return false;
    Story::Instance().StartSound(kClickSound);
    return true;
}

bool MenuPrototype::TextLink(
    iFont* font, const std::wstring& caption, int x, int y, int w, int h, Rgb normal, Rgb hover)
{
    const bool hovered = MenuInRect(x, y, x + w, y + h);
    const Rgb colour = hovered ? hover : normal;
    SetColour(Faded(colour.r, colour.g, colour.b));
    DrawTextCentered(true, caption, x, y, w, font);
    return hovered && TakeClick();
}

bool MenuPrototype::TextLinkFramed(
    bool framed, iFont* font, const std::wstring& caption, int x, int y, int w, int h, Rgb normal, Rgb hover)
{
    // A width or height of 0 is taken from the caption's size. Example: an 80 by 16 caption at
    // 100,50 is hit-tested over 100..180 by 50..66 and framed by 92,48 to 192,68 and 93,49 to
    // 191,67.
    if (w == 0 || h == 0) {
        int textWidth = 0;
        int textHeight = 0;
        TextExtent(font, caption, textWidth, textHeight);
        if (w == 0)
            w = textWidth;
        if (h == 0)
            h = textHeight;
    }
    const bool hovered = MenuInRect(x, y, x + w, y + h);
    const Rgb colour = hovered ? hover : normal;
    SetColour(Faded(colour.r, colour.g, colour.b));
    if (framed) {
        DrawRectOutline(x - 8, y - 2, x + w + 12, y + h + 2);
        DrawRectOutline(x - 7, y - 1, x + w + 11, y + h + 1);
    }
    DrawTextCentered(true, caption, x, y, w, font);
    return hovered && TakeClick();
}

bool MenuPrototype::TextLinkLeft(
    iFont* font, const std::wstring& caption, int x, int y, int w, int h, Rgb normal, Rgb hover)
{
    const bool hovered = MenuInRect(x, y, x + w, y + h);
    const Rgb colour = hovered ? hover : normal;
    SetColour(Faded(colour.r, colour.g, colour.b));
    // Drawn from x rather than centred in w; without a font nothing is drawn, yet the rectangle
    // still takes clicks.
    if (g_render && font)
        g_render->DrawTextShadow(font, x, y, caption.c_str(), 1.0f, 0);
    return hovered && TakeClick();
}

bool MenuPrototype::ImageButtonTinted(const std::wstring& normalSprite, const std::wstring& hoverSprite, int x, int y,
    int w, int h, Rgb normal, Rgb hover)
{
    const bool hovered = MenuInRect(x, y, x + w, y + h);
    const Rgb colour = hovered ? hover : normal;
    // The state colour tints the sprite, unfaded, instead of colouring text.
    DrawSprite(hovered ? hoverSprite : normalSprite, x, y, colour.r, colour.g, colour.b);
    return hovered && TakeClick();
}

}  // namespace Scene
