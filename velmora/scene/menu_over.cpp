/*
 * Loads the station view's art for the current level's world and supplies the geometry behind it.
 * That covers the hit test for the place under the mouse, the measuring of plot, place and
 * catalogue sprites, and the five-point outline each station place uses in that test.
 * FindPlaceUnderMouse reads the OutlineX and OutlineY points that SetupPlaceGeometry writes, and
 * it skips a place whose outline count is zero. Passive places are hit through their plot's sprite
 * rectangle instead. All state lives in GameData's places, plots and catalogue, which these
 * methods read and update in place.
 */
#include "scene/menu_over.h"

#include <algorithm>
#include <array>

#include "model/first_match.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/story.h"
#include "scene/draw_functions.h"
#include "scene/menu_transport.h"
#include "scene/place_corner.h"

namespace Scene {

namespace {
constexpr int kHudTop = 560;  // the HUD strip below it hides the station

// A world's two image-set folders: the station art and the trees.
struct Theme {
    const wchar_t* station;
    const wchar_t* trees;
};

// The theme folders of a world; null for none.
const Theme* ThemeOf(World world)
{
    // Two race themes share one station folder and differ only in their trees.
    static constexpr Theme kSnow {L"menu_over_snow", L"menu_trees_winter"};
    static constexpr Theme kDesert {L"menu_over_desert", L"menu_trees_desert"};
    static constexpr Theme kVillage {L"menu_over_village", L"menu_trees_sommer"};
    static constexpr Theme kRace1920 {L"menu_over_formula1922", L"menu_trees_formula1920"};
    static constexpr Theme kRace2122 {L"menu_over_formula1922", L"menu_trees_formula2122"};
    static constexpr Theme kRace2324 {L"menu_over_formula2324", L"menu_trees_formula2324"};
    switch (world) {
    case World::Snow: return &kSnow;
    case World::Desert: return &kDesert;
    case World::Village: return &kVillage;
    case World::Race1920: return &kRace1920;
    case World::Race2122: return &kRace2122;
    case World::Race2324: return &kRace2324;
    case World::None: break;
    }
    // World::None, and any value outside the listed worlds, gives null, so LoadTextures loads no
    // theme.
    return nullptr;
}

// The first catalogue entry of the type and direction; null when none.
PlaceType* FindPlaceType(int type, int direction)
{
    // The result is a writable pointer, which MeasurePlaceType relies on to store sprite sizes in
    // the entry.
    return FirstMatch(GameData::Instance().PlaceTypes,
        [type, direction](const PlaceType& entry) { return entry.Id == type && entry.Direction == direction; });
}
}  // namespace

MenuOver::MenuOver()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuOver::LoadTextures()
{
    // Trees go into set 5 before the station goes into the main set. With no theme nothing is
    // loaded, yet menu.png is still measured from the main set.
    if (const Theme* theme = ThemeOf(LevelWorld(GameData::Instance().Level))) {
        LoadImageSet(5, theme->trees);
        LoadImageSet(kMainSet, theme->station);
    }
    ImageSets[kMainSet].GetImageSize(L"menu.png", Width, Height);
    // Every palette page resets to the first entry, and the place fade restarts, on each load.
    PlacePalettePage = OverPalettePage = FundamentPalettePage = 0;
    PlaceFadeTimer.Restart();
}

void MenuOver::FreeTextures()
{
    ImageSets[kMainSet].Clear();
    ImageSets[5].Clear();
}

int MenuOver::FindPlaceUnderMouse()
{
    GameData& data = GameData::Instance();
    int mx = 0;
    int my = 0;
    // With no mouse position, or with a point below the HUD's top edge, no place is hit.
    if (!MousePoint(mx, my) || my > kHudTop)
        return -1;
    const Story& story = Story::Instance();
    // A carried car (MouseAuto not -1) limits hits to places that can serve its first task. With
    // no dragged car or no task, task 0 is checked.
    const bool carried = data.MouseAuto != -1;
    int task = 0;
    if (carried && !data.DraggedAuto.empty() && !data.DraggedAuto.front().Tasks.empty())
        task = data.DraggedAuto.front().Tasks.front();
    for (std::size_t i = 0; i < data.Places.size(); ++i) {
        const PlaceRecord& place = data.Places[i];
        const int index = static_cast<int>(i);
        if (!place.IsStationPlace())
            continue;
        if (carried && !MenuTransport::CanServeAtPlace(index, task))
            continue;
        // A passive place is hit through the rectangle of a passive plot at the same position,
        // sized from that plot's idle sprite. Without such a plot it is never hit, and it never
        // reaches the outline test.
        if (GameData::IsPassivePlaceKind(place.Type)) {
            for (const FundamentRecord& plot : data.Fundaments) {
                if (!GameData::IsPassivePlaceKind(plot.Value) || plot.X != place.X || plot.Y != place.Y)
                    continue;
                int w = 0;
                int h = 0;
                ImageSets[kMainSet].GetImageSize(ToWideString(plot.Texture + "_on.png").c_str(), w, h);
                if (MenuInRect(plot.X, plot.Y, plot.X + w, plot.Y + h))
                    return index;
            }
            continue;
        }
        // In the tutorial, station places stop reacting while help3 or help1 is set, and also
        // while help2 or help6 is set unless a car is carried.
        if (data.Tutorial
            && (story.FlagPresent("help3") || story.FlagPresent("help1")
                || (!carried && (story.FlagPresent("help2") || story.FlagPresent("help6")))))
            continue;
        // The count is clamped to both vectors' sizes so the polygon test reads only stored
        // points. For example, OutlineCount 5 with 4 stored X values tests 4 points.
        const int count
            = std::min(place.OutlineCount, static_cast<int>(std::min(place.OutlineX.size(), place.OutlineY.size())));
        if (count > 0 && PointInPolygon(count, place.OutlineX.data(), place.OutlineY.data(), mx, my))
            return index;
    }
    return -1;
}

void MenuOver::DrawOverlays()
{
    // Overlays are drawn from set 5 in list order, so later entries paint over earlier ones.
    for (const TileRecord& overlay : GameData::Instance().SuperOvers)
        ImageSets[kTreesSet].Draw(
            ToWideString(overlay.Name + ".png").c_str(), overlay.X, overlay.Y, 0, 0, 255, 255, 255, Alpha());
}

void MenuOver::MeasureFundament(int id)
{
    // Every plot with the id is measured, not only the first, and its sizes are zeroed before each
    // measure.
    for (FundamentRecord& plot : GameData::Instance().Fundaments) {
        if (plot.Id != id)
            continue;
        plot.Width = 0;
        plot.Height = 0;
        ImageSets[kMainSet].GetImageSize(ToWideString(plot.Texture + "_on.png").c_str(), plot.Width, plot.Height);
    }
}

void MenuOver::SetupPlaceGeometry(int type, int x, int y)
{
    GameData& data = GameData::Instance();
    // Only the first match is finished: the loop returns after a non-station place or a built
    // outline. A station place with no plot at the same position keeps its old outline, and the
    // loop moves on to the next match.
    for (PlaceRecord& place : data.Places) {
        if (place.Type != type || place.X != x || place.Y != y)
            continue;
        const bool station = place.IsStationPlace();
        place.SpriteWidth = 0;
        place.SpriteHeight = 0;
        // Station places measure their idle _on sprite; other places measure their plain sprite.
        ImageSets[kMainSet].GetImageSize(ToWideString(place.Texture + (station ? "_on.png" : ".png")).c_str(),
            place.SpriteWidth, place.SpriteHeight);
        if (!station)
            return;
        const FundamentRecord* plot = nullptr;
        for (const FundamentRecord& candidate : data.Fundaments) {
            if (candidate.X == x && candidate.Y == y) {
                plot = &candidate;
                break;
            }
        }
        if (!plot)
            continue;
        const int bx = PlaceImageX(place);
        const int by = PlaceImageY(place);
        const int w = place.SpriteWidth;
        const int h = place.SpriteHeight;
        const int fh = plot->Height;
        std::array<int, 5> xs {};
        std::array<int, 5> ys {};
        // The outline runs from the sprite's left edge around its right side, down to the plot's
        // bottom 100 pixels right of its left edge, and back to the middle of its left edge.
        // Directions 9 and 1 use a slanted shape, and direction 1 reaches 20 pixels further right;
        // with bx 300 and w 120 its third x is 440.
        if (place.Direction == 9 || place.Direction == 1) {
            xs = {bx, bx + w - 10, place.Direction == 9 ? bx + w : bx + w + 20, plot->X + 100, plot->X};
            ys = {by + 40, by + 10, by + h - 20, plot->Y + fh, plot->Y + fh / 2};
        } else {
            xs = {bx, bx + w, bx + w, plot->X + 100, plot->X};
            ys = {by, by + 60, by + h, plot->Y + fh, plot->Y + fh / 2};
        }
        // The vectors grow to at least kOutlineSlots and are never shrunk. Slots past the five
        // written keep their old values, and OutlineCount limits the hit test to the first five.
        place.OutlineX.resize(std::max(place.OutlineX.size(), PlaceRecord::kOutlineSlots));
        place.OutlineY.resize(std::max(place.OutlineY.size(), PlaceRecord::kOutlineSlots));
        std::copy(xs.begin(), xs.end(), place.OutlineX.begin());
        std::copy(ys.begin(), ys.end(), place.OutlineY.begin());
        place.OutlineCount = static_cast<int>(xs.size());
        return;
    }
}

void MenuOver::DrawPlaceTypeImage(int type, int direction, int x, int y)
{
    // An unknown type and direction pair draws nothing; otherwise the idle sprite is drawn at 100
    // percent.
    if (const PlaceType* entry = FindPlaceType(type, direction))
        DrawStationScaled(ToWideString(entry->Texture + "_on.png"), x, y, 100);
}

void MenuOver::MeasurePlaceType(int type, int direction)
{
    PlaceType* entry = FindPlaceType(type, direction);
    if (!entry)
        return;
    entry->SpriteWidth = 0;
    entry->SpriteHeight = 0;
    ImageSets[kMainSet].GetImageSize(
        ToWideString(entry->Texture + "_on.png").c_str(), entry->SpriteWidth, entry->SpriteHeight);
}

void MenuOver::DrawStationScaled(const std::wstring& name, int x, int y, int percent)
{
    // Percentages below 1 return early. Otherwise the size scales in integers: 50 percent of a
    // 121x80 sprite gives 60x40.
    if (percent < 1)
        return;
    int w = 0;
    int h = 0;
    ImageSets[kMainSet].GetImageSize(name.c_str(), w, h);
    ImageSets[kMainSet].DrawStretched(name.c_str(), x, y, w * percent / 100, h * percent / 100, 255, 255, 255, Alpha());
}

bool MenuOver::IsPlaceOccupied(int place)
{
    const std::vector<StationAutoRecord>& cars = GameData::Instance().AutosInStation;
    // A place counts as occupied only when an entry names it and has an AutoType other than -1; an
    // empty list gives false.
    return std::any_of(cars.begin(), cars.end(),
        [place](const StationAutoRecord& car) { return car.Place == place && car.AutoType != -1; });
}

}  // namespace Scene
