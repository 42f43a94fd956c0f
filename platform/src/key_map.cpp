#include "plat/key_codes.h"
#include "window_internal.h"

namespace plat {

UINT VirtualKeyOf(const SDL_Keysym& key)
{
    // Letters and digits follow the keyboard layout, as Win32's virtual keys do.
    SDL_Keycode sym = key.sym;
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<UINT>('A' + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<UINT>('0' + (sym - SDLK_0));

    // Every other key by its position, from the table the engine's keyboard shares.
    return VirtualKeyOfUsage(key.scancode);
}

}  // namespace plat
