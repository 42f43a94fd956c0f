// The default text shadow of the screens, in the colour of the text-colour table.
#include "app/engine_pointers.h"
#include "model/game_data.h"
#include "vantoru/render.h"

namespace {
// The row "TextShadowDefault" of the text colours.
constexpr std::size_t kTextShadowDefault = 10;
}  // namespace

void GameData::ApplyDefaultTextShadow()
{
    if (!g_render)
        return;
    const auto& shadow = CssColour[kTextShadowDefault];
    g_render->SetShadowColour(shadow[0], shadow[1], shadow[2], 255);
}
