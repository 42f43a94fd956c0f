// The cars screen's hand: the hit tests of queue and station cars, picking a car up, the exit zones,
// and what releasing the carried car does.
#include <algorithm>
#include <array>

#include "app/log.h"
#include "app/settings/game_config.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/story.h"
#include "scene/draw_functions.h"
#include "scene/menu_transport.h"

namespace Scene {

namespace {
// Exits 0 and 1 are checked in that order.
constexpr int kExitCount = 2;
constexpr int kExitSound = 7;
// A station car is hit inside a 140-pixel square measured from its position.
constexpr int kStationCarBox = 140;
// The marker frame advances once per 0.1 s through 6 frames, so a full cycle takes at least 0.6 s.
constexpr double kMarkerTick = 0.1;
constexpr int kMarkerFrames = 6;
// On race levels the mouse point is shifted by 20 pixels on both axes before the outline test.
constexpr int kRaceMouseShift = 20;

// An exit whose first path x is 0 counts as absent.
bool ExitExists(const GameData& data, int k) { return data.OutPathX[static_cast<std::size_t>(k)][0] != 0; }

// The exit's whole path arrays form the polygon tested against the mouse.
bool MouseInExit(const GameData& data, int k, int mx, int my)
{
    const auto& xs = data.OutPathX[static_cast<std::size_t>(k)];
    const auto& ys = data.OutPathY[static_cast<std::size_t>(k)];
    return PointInPolygon(static_cast<int>(xs.size()), xs.data(), ys.data(), mx, my);
}

// The first task of the car in the hand; 0 when the hand holds no record.
int CarriedTask(const GameData& data)
{
    if (data.DraggedAuto.empty() || data.DraggedAuto.front().Tasks.empty())
        return 0;
    return data.DraggedAuto.front().Tasks.front();
}

// Entries with AutoType -1 are free, like the carried car's own entry, and do not block the place.
bool StationCarAt(const GameData& data, int place)
{
    return std::any_of(data.AutosInStation.begin(), data.AutosInStation.end(),
        [place](const StationAutoRecord& car) { return car.AutoType != -1 && car.Place == place; });
}
}  // namespace

// Uses a four-point outline chosen by race level and direction. Directions 7 and 3 share one
// shape, 9 and 1 the other, and any other direction never hits. Example: a car at (100, 200)
// facing 9 on a normal level tests (205,210), (235,260), (165,335) and (110,280).
bool MenuTransport::IsMouseOverQueueCar(int x, int y, int direction)
{
    GameData& data = GameData::Instance();
    const Story& story = Story::Instance();
    const bool race = IsRaceLevel(data.Level);
    // Nothing can be hit while a confirmation is open, during the tutorial steps help1, help3 or
    // help4, or on a race level before a task is picked.
    if (data.ConfirmDialogOpen || story.FlagPresent("help1") || story.FlagPresent("help3") || story.FlagPresent("help4")
        || (race && data.SelectedTask == -1))
        return false;
    std::array<int, 4> xs {};
    std::array<int, 4> ys {};
    const bool leftUp = direction == 7 || direction == 3;
    if (!leftUp && direction != 9 && direction != 1)
        return false;
    if (!race && leftUp) {
        xs = {x + 30, x + 130, x + 105, x + 10};
        ys = {y + 40, y + 75, y + 135, y + 60};
    } else if (!race) {
        xs = {x + 105, x + 135, x + 65, x + 10};
        ys = {y + 10, y + 60, y + 135, y + 80};
    } else if (leftUp) {
        xs = {x, x + 160, x + 135, x - 20};
        ys = {y + 10, y + 105, y + 165, y + 30};
    } else {
        xs = {x, x + 150, x + 150, x};
        ys = {y, y, y + 120, y + 120};
    }
    int mx = 0;
    int my = 0;
    if (!MousePoint(mx, my))
        return false;
    const int shift = race ? kRaceMouseShift : 0;
    if (!PointInPolygon(4, xs.data(), ys.data(), mx + shift, my + shift))
        return false;
    // Stores the grab offset in HoverGrab. UpdateQueueHover copies it to DragGrab when the car is
    // taken.
    data.HoverGrabX = mx - x;
    data.HoverGrabY = my - y;
    return true;
}

// Does nothing in debug mode or while a car is already in the hand. Only the first available car
// under the mouse counts: it is highlighted and can be picked up with the button, and the pass
// ends there whether or not it was clicked.
void MenuTransport::PickStationCar()
{
    GameData& data = GameData::Instance();
    if (GameConfig::Instance().debug || data.MouseAuto != -1)
        return;
    if (IsRaceLevel(data.Level) && data.SelectedTask == -1)
        return;
    data.QueueHighlight = false;
    for (std::size_t i = 0; i < data.AutosInStation.size(); ++i) {
        StationAutoRecord& car = data.AutosInStation[i];
        if (car.AutoType == -1 || car.InService)
            continue;
        data.QueueHighlight = false;
        if (data.ModalOpen || !MenuInRect(car.X, car.Y, car.X + kStationCarBox, car.Y + kStationCarBox))
            continue;
        data.QueueHighlight = true;
        if (data.LeftButtonDown) {
            data.BuildMode = false;
            data.MouseAuto = car.AutoType;
            data.MouseAutoDirection = car.Direction;
            data.MouseAutoFromQueue = false;
            // The car hangs where it was taken: the offset from its own position.
            int mx = 0;
            int my = 0;
            MousePoint(mx, my);
            data.DragGrabX = mx - car.X;
            data.DragGrabY = my - car.Y;
            data.PickUpAutoFromStation(static_cast<int>(i));
            // The entry stays in the list as the one free entry. A later drop into an exit erases
            // it.
            data.AutosInStation[i].AutoType = -1;
            data.DraggedAuto.front().Timer.Restart();
        }
        return;
    }
}

// Bails out while a car is carried or a station car is highlighted, on race levels, in debug mode,
// and whenever a level end, level change or overlay screen is active.
void MenuTransport::UpdateQueueHover()
{
    GameData& data = GameData::Instance();
    if (data.MouseAuto != -1 || data.QueueHighlight || GameConfig::Instance().debug || IsRaceLevel(data.Level)
        || data.LevelOver || data.StartGameRequested || data.LeaveLevel || data.ShowTask || data.ShowHelp
        || data.ShowHigh || data.ShowOptions)
        return;
    Story& story = Story::Instance();
    for (std::size_t i = 0; i < data.Stacks.size(); ++i) {
        StackRecord& slot = data.Stacks[i];
        // A car still driving in is not drawn in its slot yet and cannot be taken from it.
        if (slot.AutoType == -1 || !slot.Arrived || !IsMouseOverQueueCar(slot.X, slot.Y, slot.Direction))
            continue;
        data.QueueHighlight = true;
        // Without a pressed button the loop goes on, and the highlight stays set.
        if (!data.LeftButtonDown || data.MouseAuto != -1)
            continue;
        data.ConsumeClick();
        data.SetPause(false);
        // Taking a queue car moves the tutorial from help9 to help10.
        if (story.FlagPresent("help9")) {
            story.RemoveFlag("help9");
            data.SpeechFadeOut = true;
            story.SetFlag("help10");
        }
        if (data.BuildMode || data.PlacePanelOpen) {
            data.CloseBuildPanel();
        } else {
            data.BuildMode = false;
            if (data.ActiveHudButton != GameData::HudButton::Level)
                data.ActiveHudButton = GameData::HudButton::Station;
        }
        data.InGameMenuOpen = false;
        data.MouseAuto = slot.AutoType;
        data.MouseAutoDirection = slot.Direction;
        // -9 keeps the slot taken while its car is in the hand. DropCar sets it to -1 once the car
        // is placed, or back to the car type when the car is returned.
        slot.AutoType = -9;
        data.MouseAutoFromQueue = true;
        data.CurrentStack = slot.Id;
        data.PickedStack = static_cast<int>(i);
        data.PickUpAutoFromStack(static_cast<int>(i));
        data.DraggedAuto.front().Timer.Restart();
        data.DragGrabX = data.HoverGrabX;
        data.DragGrabY = data.HoverGrabY;
        return;
    }
}

// When the hand is empty, both exits' markers are drawn at a third of the alpha, and
// MouseAutoDirection is set to each exit's direction in turn. While a car is carried, only the
// exit under the mouse is drawn, at full alpha, and the loop stops there. Only directions 1 and 9
// have markers.
void MenuTransport::DrawSkipZones()
{
    GameData& data = GameData::Instance();
    if (IsRaceLevel(data.Level))
        return;
    if (MarkerTimer.Elapsed() > kMarkerTick) {
        MarkerTimer.Restart();
        MarkerFrame = (MarkerFrame + 1) % kMarkerFrames;
    }
    int mx = 0;
    int my = 0;
    const bool mouse = MousePoint(mx, my);
    for (int k = 0; k < kExitCount; ++k) {
        const auto exit = static_cast<std::size_t>(k);
        const int direction = data.OutPathDirection[exit];
        int alpha = -1;
        bool hit = false;
        if (data.MouseAuto == -1) {
            data.MouseAutoDirection = direction;
            alpha = Alpha() / 3;
        } else if (mouse && ExitExists(data, k) && MouseInExit(data, k, mx, my)) {
            hit = true;
            data.MouseAutoDirection = direction;
            alpha = Alpha();
        }
        if (alpha >= 0 && (direction == 1 || direction == 9)) {
            const std::wstring marker
                = (direction == 1 ? L"11_000" : L"99_000") + std::to_wstring(MarkerFrame) + L".png";
            ImageSets[kCarSet].Draw(marker.c_str(), data.OutX[exit], data.OutY[exit], 0, 0, 255, 255, 255, alpha);
        }
        if (hit)
            break;
    }
}

// The rules are checked in order. A place needs a service offset and must not be a passive kind. A
// special car of type 1 goes only to broken places, and otherwise broken places refuse. A special
// type above 1 needs a place of that type. A MatchingOnly place needs task equal to its type.
// Last, the place type's stock must be positive. Example: special 0, task 7, MatchingOnly place of
// type 6 is refused.
bool MenuTransport::CanServeAtPlace(int place, int task)
{
    const GameData& data = GameData::Instance();
    if (!data.IsPlaceIndex(place))
        return false;
    const PlaceRecord& target = data.Places[static_cast<std::size_t>(place)];
    if (target.ServiceDX == 0 || GameData::IsPassivePlaceKind(target.Type))
        return false;
    const int special = data.GetAutoPlaceType(data.MouseAuto);
    if (special == 1)
        return target.IsBroken();
    if (target.IsBroken())
        return false;
    if (special > 1)
        return target.Type == special;
    if (target.MatchingOnly && task != target.Type)
        return false;
    return GameData::IsIdInRange(target.Type) && data.Resource[static_cast<std::size_t>(target.Type)] > 0;
}

// Frees only the first slot with the id.
void MenuTransport::FreeQueueSlot(int id)
{
    for (StackRecord& slot : GameData::Instance().Stacks) {
        if (slot.Id == id) {
            slot.AutoType = -1;
            return;
        }
    }
}

// Runs on every frame while a car is carried. It finds a free, serviceable place under the mouse
// and an exit under the mouse, and draws the car at the mouse minus its grab offset. It only acts
// once the button is released.
void MenuTransport::DropCar()
{
    GameData& data = GameData::Instance();
    if (IsRaceLevel(data.Level))
        return;
    int target = -1;
    if (data.IsPlaceIndex(data.HoverPlace)) {
        const PlaceRecord& place = data.Places[static_cast<std::size_t>(data.HoverPlace)];
        if (place.ServiceDX != 0 && place.Direction != 0 && !GameData::IsPassivePlaceKind(place.Type)
            && !StationCarAt(data, data.HoverPlace)) {
            target = data.HoverPlace;
            // The carried car turns to face the place it hovers over.
            data.MouseAutoDirection = place.Direction;
        }
    }
    if (data.MouseAuto == -1)
        return;

    int mx = 0;
    int my = 0;
    const bool mouse = MousePoint(mx, my);
    int exitHit = -1;
    for (int k = 0; k < kExitCount && mouse; ++k) {
        if (ExitExists(data, k) && MouseInExit(data, k, mx, my)) {
            exitHit = k;
            data.MouseAutoDirection = data.OutPathDirection[static_cast<std::size_t>(k)];
            break;
        }
    }
    const int task = CarriedTask(data);
    DrawCar(
        kCarSet, data.MouseAuto, data.MouseAutoDirection, L".png", mx - data.DragGrabX, my - data.DragGrabY, Alpha());

    // Releasing over a place that cannot serve returns before the click is taken, so the car stays
    // in the hand.
    if (target != -1 && !CanServeAtPlace(target, task))
        return;
    if (data.LeftButtonDown)
        return;
    data.ConsumeClick();
    Story& story = Story::Instance();

    // A queue car's slot is freed and the car joins the place. A station car goes to a free slot
    // of the place instead.
    if (target != -1) {
        data.StartPlaceWork(target, data.MouseAuto);
        if (data.MouseAutoFromQueue) {
            if (data.IsStackIndex(data.PickedStack))
                data.Stacks[static_cast<std::size_t>(data.PickedStack)].AutoType = -1;
            data.AddAutoToPlace(target);
            data.ValidateServicePlace();
            data.MouseAutoFromQueue = false;
            data.CarPlacedOnce = true;
        } else {
            data.PutAutoToFreeSlot(target);
        }
        data.MouseAuto = -1;
        return;
    }

    // A queue car released away from any exit goes back to its slot with its type restored.
    if (data.MouseAutoFromQueue) {
        if (exitHit != -1) {
            const int carType = data.MouseAuto;
            story.StartSound(kExitSound);
            data.WorkingAuto = carType;
            data.CurrentTask = task;
            data.MouseAutoFromQueue = false;
            data.MouseAuto = -1;
            // The car leaves from its own slot, which is freed; the script hears of it afterwards.
            if (data.IsStackIndex(data.PickedStack))
                data.LeaveQueue(data.PickedStack, data.MouseAutoDirection, carType);
            story.CallScriptFunction("on_skip_auto");
        } else {
            if (data.IsStackIndex(data.PickedStack))
                data.Stacks[static_cast<std::size_t>(data.PickedStack)].AutoType = data.MouseAuto;
            data.MouseAutoFromQueue = false;
            data.MouseAuto = -1;
        }
        return;
    }

    // A station car released away from both a place and an exit stays in the hand.
    if (exitHit != -1) {
        const int carType = data.MouseAuto;
        story.StartSound(kExitSound);
        data.WorkingAuto = carType;
        data.CurrentTask = task;
        data.MouseAuto = -1;
        // The carried car's entry at the station is the one free entry; it goes with the car, so that
        // the next car put down does not take over its tasks.
        auto entry = std::find_if(data.AutosInStation.begin(), data.AutosInStation.end(),
            [](const StationAutoRecord& car) { return car.AutoType == -1; });
        if (entry != data.AutosInStation.end())
            data.AutosInStation.erase(entry);
        // The exit names a queue path. When no slot has that path, AddTransportFromStack returns a
        // negative value and the car gets no road vehicle.
        const int path = data.OutPathSet[static_cast<std::size_t>(exitHit)];
        if (data.AddTransportFromStack(path, data.MouseAutoDirection, carType) < 0)
            Log().Warning(L"[MenuTransport] exit %d names queue path %d, which no slot has: the car leaves unseen",
                exitHit, path);
        story.CallScriptFunction("on_skip_auto");
    }
}

}  // namespace Scene
