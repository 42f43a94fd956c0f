#include "scene/menu_effects.h"

#include <algorithm>

#include "model/game_data.h"

namespace Scene {

MenuEffects::MenuEffects()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuEffects::LoadTextures() { LoadImageSet(3, L"menu_effects"); }

void MenuEffects::FreeTextures() { ImageSets[3].Clear(); }

void MenuEffects::Update() { UpdateFade(); }

void MenuEffects::DrawTopEffects() { }

void MenuEffects::RemoveEffect(int kind, int id, int x, int y)
{
    std::vector<MyEffectRecord>& effects = GameData::Instance().MyEffects;
    auto found = std::find_if(effects.begin(), effects.end(),
        [&](const MyEffectRecord& e) { return e.Kind == kind && e.Id == id && e.X == x && e.Y == y; });
    if (found != effects.end())
        effects.erase(found);
}

}  // namespace Scene
