// The engine library's entry points, bound at load time.
#pragma once

#include "vantoru/export.h"
#include "vantoru/graphics.h"
#include "vantoru/render.h"

extern "C" {
// Hands out the library's graphics device and renderer; any version is accepted and both are always set.
VANTOR_API void InitEngine(int version, iGraphics** graphics, iRender** render);
// Releases the graphics device and closes the input devices.
VANTOR_API void CloseEngine();
}
