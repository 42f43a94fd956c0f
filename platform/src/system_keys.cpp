#include "plat/system_keys.h"

#include <SDL.h>

#include "plat/virtual_keys.h"

namespace plat {

bool IsSystemKeyDown(UINT virtualKey)
{
    const SDL_Keymod mods = SDL_GetModState();
    switch (virtualKey) {
    case VK_LSHIFT: return (mods & KMOD_LSHIFT) != 0;
    case VK_RSHIFT: return (mods & KMOD_RSHIFT) != 0;
    case VK_SHIFT: return (mods & KMOD_SHIFT) != 0;
    case VK_LCONTROL: return (mods & KMOD_LCTRL) != 0;
    case VK_RCONTROL: return (mods & KMOD_RCTRL) != 0;
    case VK_CONTROL: return (mods & KMOD_CTRL) != 0;
    case VK_LMENU: return (mods & KMOD_LALT) != 0;
    case VK_RMENU: return (mods & KMOD_RALT) != 0;
    case VK_MENU: return (mods & KMOD_ALT) != 0;
    default: return false;
    }
}

std::wstring KeyboardLayoutName()
{
    // The key that types 'a' on a US layout types a Cyrillic letter on a Russian one.
    const SDL_Keycode key = SDL_GetKeyFromScancode(SDL_SCANCODE_A);
    const bool cyrillic = key >= 0x0400 && key < 0x0500;
    return cyrillic ? L"00000419" : L"00000409";
}

}  // namespace plat
