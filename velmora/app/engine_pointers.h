// The engine's device, renderer, mouse and keyboard as the game holds them: filled by InitEngine
// and InitInput at start-up and never deleted by the game. Tests put a recording renderer here.
#pragma once

class iGraphics;
class iRender;
class iMouse;
class iKeyboard;

extern iGraphics* g_graphics;
extern iRender* g_render;
extern iMouse* g_mouse;
extern iKeyboard* g_keyboard;
