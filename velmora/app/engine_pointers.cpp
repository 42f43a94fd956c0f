#include "app/engine_pointers.h"

iGraphics* g_graphics = nullptr;
iRender* g_render = nullptr;
