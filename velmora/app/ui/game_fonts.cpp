/*
 * Holds the five global font pointers and deletes them together, setting each back to null so a
 * repeated call deletes nothing.
 */
#include "app/ui/game_fonts.h"

#include <initializer_list>

#include "vantoru/font.h"

iFont* g_font1 = nullptr;
iFont* g_font2 = nullptr;
iFont* g_font3 = nullptr;
iFont* g_fontSmall = nullptr;
iFont* g_fontLarge = nullptr;

void DeleteGameFonts()
{
    for (iFont** font : {&g_font1, &g_font2, &g_font3, &g_fontSmall, &g_fontLarge}) {
        delete *font;
        *font = nullptr;
    }
}
