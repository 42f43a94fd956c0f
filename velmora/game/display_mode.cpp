/*
 * Switches the display mode with the renderer's state blocks released first and rebuilt
 * afterwards, then clears the new buffers and sets the game's depth.
 */
#include "game/display_mode.h"

#include "app/engine_pointers.h"
#include "vantoru/graphics.h"
#include "vantoru/render.h"

namespace {
constexpr int kColourBits = 32;
constexpr float kGameDepth = 2.0f;
}  // namespace

void SwitchDisplayMode(int width, int height, bool toggleFullscreen)
{
    // Released before ChangeMode and recreated after it.
    if (g_render)
        g_render->ReleaseRenderStates();
    if (g_graphics) {
        g_graphics->ChangeMode(width, height, kColourBits, 0, 0, false);
        if (toggleFullscreen)
            g_graphics->ToggleFullscreen();
    }
    if (g_render)
        g_render->CreateRenderStates();
    if (g_graphics)
        g_graphics->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 0.0f, 0);
    if (g_render)
        g_render->SetDepth(kGameDepth);
}
