// Shared between the window and the event pump; not part of the platform's interface.
#pragma once

#include <string>

#include <SDL.h>

#include "plat/win_types.h"
#include "plat/window.h"

namespace plat {

struct Window {
    SDL_Window* sdl = nullptr;
    WndProc proc = nullptr;
    std::wstring className;
    DWORD style = 0;
    bool minimised = false;
    bool focused = false;  // from the focus events the pump has seen
};

// The window behind an SDL window id, or null.
HWND FindWindowBySdlId(Uint32 id);
// The first window still open, or null.
HWND FirstWindow();
// True once SDL's video subsystem is up.
bool VideoReady();
// Translates one SDL event into queued messages and raw input.
void TranslateSdlEvent(const SDL_Event& event);
// Virtual-key code of an SDL key, 0 when there is none.
UINT VirtualKeyOf(const SDL_Keysym& key);

}  // namespace plat
