// The cars screen's atlases, its car sprites and the removal of a station car.
#include "scene/menu_transport.h"

#include "app/engine_pointers.h"
#include "app/log.h"
#include "model/game_data.h"
#include "scene/draw_functions.h"
#include "vantoru/render.h"

namespace Scene {

// Position and size stay zero, since the cars screen is drawn from atlas coordinates.
MenuTransport::MenuTransport()
    : MenuPrototype(0, 0, 0, 0)
{
}

// Loads the four atlases. It then restarts a lane timer for each lane the level has, capped at
// kLaneCount so no index goes past LaneTimers. It also restarts the traffic timers and the
// exit-marker animation.
void MenuTransport::LoadTextures()
{
    LoadImageSet(kCarSet, L"menu_transport");
    LoadImageSet(kCarHoverSet, L"menu_transport_over");
    LoadImageSet(kIconSet, L"menu_icon");
    LoadImageSet(kWaitIconSet, L"menu_icon_wait");
    if (g_render)
        g_render->SetColour(0xFFFFFFFFu);
    GameData& data = GameData::Instance();
    for (std::size_t lane = 0; lane < data.AutoBahn.size() && lane < kLaneCount; ++lane)
        LaneTimers[lane].Restart();
    data.TrafficTimerA.Restart();
    data.TrafficTimerB.Restart();
    MarkerFrame = 0;
    MarkerTimer.Restart();
    // Clearing the set makes every missing sprite warn again once after each load.
    m_missingSprites.clear();
}

void MenuTransport::FreeTextures()
{
    ImageSets[kCarSet].Clear();
    ImageSets[kCarHoverSet].Clear();
    ImageSets[kIconSet].Clear();
    ImageSets[kWaitIconSet].Clear();
}

// The sprite name is the model's sprite base for the direction plus the suffix. The key combines
// type, direction and name, so each combination is logged at most once per load.
void MenuTransport::DrawCar(int set, int carType, int direction, const wchar_t* suffix, int x, int y, int alpha)
{
    const std::string base = GameData::Instance().GetAutoSprite(carType, direction);
    const std::wstring name = ToWideString(base) + suffix;
    CPageManager& atlas = ImageSets[static_cast<std::size_t>(set)];
    if (!atlas.HasImage(name.c_str())) {
        // A car model without a sprite for the direction, or a name the atlas lacks: not drawn.
        const std::wstring key = std::to_wstring(carType) + L"/" + std::to_wstring(direction) + L"/" + name;
        // insert().second is true only the first time a key is added.
        if (m_missingSprites.insert(key).second)
            Log().Warning(
                L"[MenuTransport] car %d has no sprite \"%ls\" for direction %d", carType, name.c_str(), direction);
        return;
    }
    atlas.Draw(name.c_str(), x, y, 0, 0, 255, 255, 255, alpha);
}

void MenuTransport::DrawAutoSprite(int carType, int direction, int x, int y)
{
    DrawCar(kCarSet, carType, direction, L".png", x, y, 255);
}

void MenuTransport::DrawCarImage(const std::wstring& name, int x, int y)
{
    ImageSets[kCarSet].Draw((name + L".png").c_str(), x, y, 0, 0, 255, 255, 255, 255);
}

void MenuTransport::DrawSkipMarker(int x, int y, int frame)
{
    // The frame number is appended to the name, so frame 3 draws "11_0003.png", at the screen's
    // current alpha.
    ImageSets[kCarSet].Draw((L"11_000" + std::to_wstring(frame) + L".png").c_str(), x, y, 0, 0, 255, 255, 255, Alpha());
}

// Only a valid index is erased. Later entries move down by one, so any index held for them
// changes.
void MenuTransport::RemoveStationCar(int car)
{
    GameData& data = GameData::Instance();
    if (data.IsStationAutoIndex(car))
        data.AutosInStation.erase(data.AutosInStation.begin() + car);
}

}  // namespace Scene
