/*
 * The shared engine pointers, defined here, each starting as null.
 */
#include "app/engine_pointers.h"

iGraphics* g_graphics = nullptr;
iRender* g_render = nullptr;
iMouse* g_mouse = nullptr;
iKeyboard* g_keyboard = nullptr;
