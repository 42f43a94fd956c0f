// The library's static objects, made at load in this order and destroyed at unload in reverse,
// and the entry points that hand them out.
#include "fonts/system_fonts.h"
#include "graphics/graphics_device.h"
#include "graphics/renderer.h"
#include "input/input_devices.h"
#include "input/platform_input.h"
#include "vantoru/engine.h"
#include "vantoru/input.h"

namespace {

graphics::GraphicsDevice g_graphics;
graphics::Renderer g_render(&g_graphics);
// Mouse motion is scaled from window pixels to the back buffer the device presents.
input::InputDevices g_input([] {
    return std::make_unique<input::PlatformInputSystem>([](int& width, int& height) {
        D3DPRESENT_PARAMETERS p;
        g_graphics.GetPresentParameters(&p);
        width = static_cast<int>(p.BackBufferWidth);
        height = static_cast<int>(p.BackBufferHeight);
        return width > 0 && height > 0;
    });
});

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
    g_input.Close();
}

VANTOR_API bool InitInput(HINSTANCE /*instance*/, iMouse** mouse, iKeyboard** keyboard)
{
    if (mouse)
        *mouse = &g_input.GetMouse();
    if (keyboard)
        *keyboard = &g_input.GetKeyboard();
    return g_input.Open();
}

VANTOR_API void CloseInput() { g_input.Close(); }
}
