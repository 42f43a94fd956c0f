// The engine's device and renderer as the game holds them: filled by InitEngine at start-up and
// never deleted by the game. Tests put a recording renderer here.
#pragma once

class iGraphics;
class iRender;

extern iGraphics* g_graphics;
extern iRender* g_render;
