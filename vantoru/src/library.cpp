// The library's static objects, made at load in this order and destroyed at unload in reverse,
// and the entry points that hand them out.
#include "fonts/system_fonts.h"
#include "graphics/graphics_device.h"
#include "graphics/renderer.h"
#include "vantoru/engine.h"

namespace {

graphics::GraphicsDevice g_graphics;
graphics::Renderer g_render(&g_graphics);

}  // namespace

extern "C" {

VANTOR_API void InitEngine(int /*version*/, iGraphics** graphics, iRender** render)
{
    if (graphics)
        *graphics = &g_graphics;
    if (render)
        *render = &g_render;
    // The font configuration and the application's fonts, from the program folder's "data/fonts".
    fonts::ApplicationFonts();
}

VANTOR_API void CloseEngine()
{
    g_graphics.Cleanup();
    // The input devices are closed here once they exist.
}
}
