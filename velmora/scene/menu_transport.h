// The cars screen: road traffic, the arrival queue, the cars at the places, picking up and dropping
// cars, their service and patience, and the race actions.
#pragma once

#include <array>
#include <set>
#include <string>

#include "scene/menu_prototype.h"

namespace Scene {

class MenuTransport : public MenuPrototype {
public:
    // A level has at most ten lanes; lanes beyond them get no traffic.
    static constexpr std::size_t kLaneCount = 10;
    static constexpr int kStationRoad = 99;  // the tick of the cars driving to and from the station
    static constexpr int kCarSet = 3;
    static constexpr int kIconSet = 7;
    static constexpr int kWaitIconSet = 8;
    static constexpr int kCarHoverSet = 9;

    MenuTransport();

    void LoadTextures() override;
    void FreeTextures() override;

    // Road traffic and arrival queue (menu_transport_road.cpp).
    // The per-frame driver: road vehicles, queue cars and station cars drawn, then moved.
    virtual void UpdateRoadTraffic();
    // Puts road vehicle i at the first point of its path.
    void ResetRoadVehiclePosition(int vehicle);
    // One movement tick of a lane (1..10) or of the station road (kStationRoad).
    void MoveRoadVehicles(int lane);
    // Whether a waiting vehicle may start: no moving vehicle of its lane, direction and start close ahead.
    bool IsLaneClear(int vehicle, int direction, int x, int y) const;
    bool IsStationRoadClear(int vehicle, int direction, int x, int y) const;
    void DrawQueueCars();
    void DrawStationCars();
    // Drawing entry points of the help screen.
    void DrawCarImage(const std::wstring& name, int x, int y);
    void DrawSkipMarker(int x, int y, int frame);
    // A car model's normal sprite at (x, y), opaque.
    void DrawAutoSprite(int carType, int direction, int x, int y);
    // The heading in degrees (0..360) of the line a to b, 90 for a vertical one, kept in Heading.
    void ComputeHeading(float ax, float ay, float bx, float by);
    // No later queue slot has the same id and waiting-time value.
    bool IsFirstInQueue(int index, int id, int value) const;

    // Picking up and dropping cars (menu_transport_drag.cpp).
    // The queue car outline of a car drawn at (x, y) under the mouse; records the grab offset.
    bool IsMouseOverQueueCar(int x, int y, int direction);
    // The two exit zones and their markers.
    virtual void DrawSkipZones();
    // Picks up a car standing at a place.
    virtual void PickStationCar();
    // The queue car under the mouse, and picking it up.
    virtual void UpdateQueueHover();
    // Releases the carried car onto the place under the mouse, into an exit zone, or back.
    virtual void DropCar();
    // Whether the carried car may be dropped at the place for the task.
    static bool CanServeAtPlace(int place, int task);
    // The first queue slot with the id becomes free.
    void FreeQueueSlot(int id);

    // Service, patience and race actions (menu_transport_service.cpp, menu_transport_race.cpp).
    virtual void UpdateService();
    virtual void UpdatePatience();
    void DrawTaskIcon(int x, int y, int task, int frame);
    void DrawWorkAnimation(int car);
    // The race-level click on a queue car; true when a car was under the mouse.
    bool HandleFormulaClick();
    void UpdateRaceAction(int slot);
    void StartSmoke(int place);
    // A result effect (id 1) still stands at the car's event point.
    bool EffectAtCar(int car) const;
    // Drops the car's first tasks that no place of the station serves.
    void SkipUnservableTasks(int car);

    std::array<cStopwatch, kLaneCount> LaneTimers;
    cStopwatch MarkerTimer;  // paces the exit markers
    int MarkerFrame = 0;     // 0..5
    float Heading = 0.0f;    // last ComputeHeading

private:
    // The car sprite of the model and direction from the set; a name the atlas lacks is logged once.
    void DrawCar(int set, int carType, int direction, const wchar_t* suffix, int x, int y, int alpha);
    // The car leaves the station record list; the method that found it ends its pass.
    void RemoveStationCar(int car);
    void DrawPatienceIcon(int x, int y, int patience);
    // The service result of a car whose service time is up; true when the pass ends.
    bool JudgeService(int car);
    // A queue car leaves by road and the script hears the event afterwards.
    void LeaveQueueWithEvent(int queueIndex, int direction, int carType, const char* event);
    // A waiting race car's task icon, timer and points; its points run down.
    void DrawRaceQueueCar(int slot);

    std::set<std::wstring> m_missingSprites;
};

}  // namespace Scene
