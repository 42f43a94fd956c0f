#include "scene/menu_prototype.h"

#include <exception>

#include "app/log.h"
#include "plat/text.h"

namespace Scene {

MenuPrototype::MenuPrototype(int x, int y, int width, int height)
    : X(x)
    , Y(y)
    , Width(width)
    , Height(height)
{
}

void MenuPrototype::SetActive(bool open)
{
    if (open == Active)
        return;
    Active = open;
    if (open && (Colour >> 24) == 0)
        Colour = (Colour & 0x00FFFFFFu) | 0x01000000u;
    const wchar_t* what = open ? L"load textures" : L"free textures";
    try {
        if (open)
            LoadTextures();
        else
            FreeTextures();
    } catch (const std::exception& e) {
        Log().Error(L"Exception[%ls]:%ls", what, plat::Utf8ToWide(e.what()).c_str());
    } catch (...) {
        Log().Error(L"Exception[%ls]: unknown", what);
    }
}

}  // namespace Scene
