// The five fonts of the game, made by the application for the current language and owned by it.
#pragma once

class iFont;

extern iFont* g_font1;
extern iFont* g_font2;
extern iFont* g_font3;
extern iFont* g_fontSmall;
extern iFont* g_fontLarge;

// Deletes the five fonts and clears the pointers.
void DeleteGameFonts();
