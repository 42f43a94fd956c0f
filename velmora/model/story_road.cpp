// Script API: road lanes, road vehicles and the station's exits.
#include "model/coordinate_range.h"
#include "model/game_data.h"
#include "model/saturating.h"
#include "model/script_error.h"
#include "model/story.h"

// Each call must find room in the lane table before AddAutoBahn takes the lane.
void Story::SetAutoBahn(int lane, double speed, int direction)
{
    RequireScriptRoom("SetAutoBahn", "road lanes", m_data.AutoBahn.size(), GameData::kMaxCatalogueEntries);
    m_data.AddAutoBahn(lane, speed, direction);
}

void Story::SetAutoBahnPoints(int lane, int x1, int y1, int x2, int y2)
{
    m_data.SetAutoBahnPoints(lane, ClampCoordinate(x1), ClampCoordinate(y1), ClampCoordinate(x2), ClampCoordinate(y2));
}

void Story::SetAutoBahnSpeed(int lane, double speed) { m_data.SetAutoBahnSpeed(lane, speed); }

void Story::SetAutoBahnMoveStep(int lane, int step) { m_data.SetAutoBahnMoveStep(lane, step); }

// The double delay is converted to int by SaturateToInt before it is stored.
void Story::SetAutobahnDelay(double delay) { m_data.AutobahnDelay = SaturateToInt(delay); }

// The count is checked against the room left under kMaxRoadVehicles, counting the vehicles already
// in Transport.
void Story::AddTransportToAutobahn(int lane, int count)
{
    RequireScriptCount(
        "AddTransportToAutobahn", count, GameData::RoomLeft(m_data.Transport.size(), GameData::kMaxRoadVehicles));
    m_data.AddTransportToAutobahn(lane, count);
}

// Adds one vehicle bound for a queue slot, so one free place is required; it shares the road
// vehicle limit.
void Story::PathInStack(int slot, int direction, int carType)
{
    RequireScriptRoom("PathInStack", "road vehicles", m_data.Transport.size(), GameData::kMaxRoadVehicles);
    m_data.AddTransportToStack(slot, direction, carType);
}

void Story::ClearTransport() { m_data.Transport.clear(); }

// The exit index is checked against kExitSlots, and x and y are clamped separately.
void Story::SetOutXY(int exit, int x, int y)
{
    RequireScriptIndex("SetOutXY", "exit", exit, GameData::kExitSlots);
    m_data.OutX[exit] = ClampCoordinate(x);
    m_data.OutY[exit] = ClampCoordinate(y);
}

// These four x values form the exit path together with the four y values SetOutPathY stores for
// the same exit.
void Story::SetOutPathX(int exit, int x1, int x2, int x3, int x4)
{
    RequireScriptIndex("SetOutPathX", "exit", exit, GameData::kExitSlots);
    m_data.OutPathX[exit] = {ClampCoordinate(x1), ClampCoordinate(x2), ClampCoordinate(x3), ClampCoordinate(x4)};
}

void Story::SetOutPathY(int exit, int y1, int y2, int y3, int y4)
{
    RequireScriptIndex("SetOutPathY", "exit", exit, GameData::kExitSlots);
    m_data.OutPathY[exit] = {ClampCoordinate(y1), ClampCoordinate(y2), ClampCoordinate(y3), ClampCoordinate(y4)};
}

// Only this setter marks the exit's path as set; setting coordinates alone leaves OutPathSet
// unchanged.
void Story::SetOutPathDirection(int exit, int direction)
{
    RequireScriptIndex("SetOutPathDirection", "exit", exit, GameData::kExitSlots);
    m_data.OutPathDirection[exit] = direction;
    m_data.OutPathSet[exit] = 1;
}
