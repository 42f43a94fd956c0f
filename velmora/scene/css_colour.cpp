/*
 * Turns a Css name into the red, green and blue components of its row in GameData::CssColour, for
 * an ARGB value or for the renderer's text shadow.
 */
#include "scene/css_colour.h"

#include <cstdint>

#include "app/engine_pointers.h"
#include "model/game_data.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
const std::array<int, 3>& Components(Css name)
{
    // The enum's value is the row index, so the table's rows follow the enum's order.
    return GameData::Instance().CssColour[static_cast<std::size_t>(name)];
}
}  // namespace

ArgbColour CssArgb(Css name, int alpha)
{
    const auto& c = Components(name);
    return MakeARGB(static_cast<std::uint32_t>(alpha), static_cast<std::uint32_t>(c[0]),
        static_cast<std::uint32_t>(c[1]), static_cast<std::uint32_t>(c[2]));
}

void SetCssShadow(Css name)
{
    // Without a renderer, no shadow colour is set.
    if (!g_render)
        return;
    const auto& c = Components(name);
    g_render->SetShadowColour(c[0], c[1], c[2], 255);
}

}  // namespace Scene
