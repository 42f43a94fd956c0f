// Script API: car models, queue slots and their tasks, cars at the station and the service results.
#include "model/coordinate_range.h"
#include "model/first_match.h"
#include "model/game_data.h"
#include "model/script_error.h"
#include "model/story.h"

namespace {
// Lets scripts define car models in the AutoTypes catalogue, lay out queue slots in Stacks with
// their paths and hangar points, and put cars into those slots or clear them. The remaining calls
// read or set the service values kept in the same GameData. Model and slot lookups go through
// FirstMatch with the id predicates below. An unknown id makes setters do nothing and getters
// return a fixed fallback. Catalogue growth is guarded by RequireScriptRoom, and screen
// coordinates pass through ClampCoordinate before they are stored.
constexpr int kNewCarPatience = 5;
constexpr int kHangarA = 6;  // SetCoordinateAngar kinds
constexpr int kHangarB = 11;
constexpr int kHangarC = 5;

auto CarTypeWithId(int id)
{
    return [id](const AutoType& type) { return type.Id == id; };
}

auto SlotWithId(int id)
{
    return [id](const StackRecord& slot) { return slot.Id == id; };
}

// A new car waits in the slot: full patience, fading in, with fresh timers and nothing carried over.
void PutCarInSlot(StackRecord& slot, int value, int carType)
{
    slot.AutoType = carType;
    slot.Alpha = 0;
    slot.PatienceTimer.Restart();
    slot.Value = value;
    slot.Patience = kNewCarPatience;
    slot.IconTimer.Restart();
    slot.SpeechName.clear();
    slot.Label.clear();
}
}  // namespace

// Room in the catalogue is demanded only when the id is not yet in AutoTypes, so further
// directions of a known model pass without that check.
void Story::AddAuto(int carType, int direction, const std::string& sprite)
{
    if (!FirstMatch(m_data.AutoTypes, CarTypeWithId(carType)))
        RequireScriptRoom("AddAuto", "car models", m_data.AutoTypes.size(), GameData::kMaxCatalogueEntries);
    m_data.SetAutoSprite(carType, direction, sprite);
}

// An unknown model id is ignored; otherwise all four fields are written together.
void Story::SetAutoParameters(int carType, int kind, int person, int tank, int specialPlaceType)
{
    if (AutoType* type = FirstMatch(m_data.AutoTypes, CarTypeWithId(carType))) {
        type->Kind = kind;
        type->Person = person;
        type->Tank = tank;
        type->SpecialPlaceType = specialPlaceType;
    }
}

void Story::SetAutoClass(int carType, int carClass)
{
    if (AutoType* type = FirstMatch(m_data.AutoTypes, CarTypeWithId(carType)))
        type->CarClass = carClass;
}

// A missing model yields -1 here and in GetBakAuto, while GetPersonAuto falls back to 0 instead.
int Story::GetAutoClass(int carType) const
{
    const AutoType* type = FirstMatch(m_data.AutoTypes, CarTypeWithId(carType));
    return type ? type->CarClass : -1;
}

int Story::GetBakAuto(int carType) const
{
    const AutoType* type = FirstMatch(m_data.AutoTypes, CarTypeWithId(carType));
    return type ? type->Tank : -1;
}

int Story::GetPersonAuto(int carType) const
{
    const AutoType* type = FirstMatch(m_data.AutoTypes, CarTypeWithId(carType));
    return type ? type->Person : 0;
}

int Story::GetRandomAuto(int kind) { return m_data.GetRandomAuto(kind); }

int Story::GetRandomAutoByTyp(int carClass) { return m_data.GetRandomAutoByTyp(carClass); }

int Story::GetRandomAutoAutobahn() { return m_data.GetRandomAutoAutobahn(); }

// Room is demanded on every call, and both coordinates are clamped before AddStack stores them.
void Story::SetStackCoordinateAndDirection(int slot, int x, int y, int direction)
{
    RequireScriptRoom(
        "SetStackCoordinateAndDirection", "queue slots", m_data.Stacks.size(), GameData::kMaxCatalogueEntries);
    m_data.AddStack(slot, ClampCoordinate(x), ClampCoordinate(y), direction);
}

void Story::SetPathCoordinate(int slot, int x1, int y1, int x2, int y2)
{
    m_data.SetStackPath(slot, ClampCoordinate(x1), ClampCoordinate(y1), ClampCoordinate(x2), ClampCoordinate(y2));
}

void Story::SetCoordinateAngar(int slot, int kind, int x, int y)
{
    StackRecord* record = FirstMatch(m_data.Stacks, SlotWithId(slot));
    if (!record)
        return;
    // Kinds 6, 11 and 5 pick hangar A, B and C; any other kind leaves the slot unchanged, as an
    // unknown slot does.
    if (kind == kHangarA)
        record->HangarA = {x, y};
    else if (kind == kHangarB)
        record->HangarB = {x, y};
    else if (kind == kHangarC)
        record->HangarC = {x, y};
}

// Unlike AddToInput, this also marks the car as arrived, clears RaceAction and sets Staff to 1; an
// unknown slot is ignored.
void Story::AddToStack(int slot, int value, int carType)
{
    StackRecord* record = FirstMatch(m_data.Stacks, SlotWithId(slot));
    if (!record)
        return;
    PutCarInSlot(*record, value, carType);
    record->Arrived = true;
    record->RaceAction = false;
    record->Staff = 1;
}

void Story::AddToInput(int slot, int value, int carType)
{
    if (StackRecord* record = FirstMatch(m_data.Stacks, SlotWithId(slot)))
        PutCarInSlot(*record, value, carType);
}

// AutoType -1 marks the slot empty, and GetAutoFromStack returns the same -1 for an unknown slot,
// so the two read alike.
void Story::ClearStack(int slot)
{
    if (StackRecord* record = FirstMatch(m_data.Stacks, SlotWithId(slot)))
        record->AutoType = -1;
}

// The bool is returned to the script as 1 or 0.
int Story::StackFree(int slot) const { return m_data.IsStackFree(slot) ? 1 : 0; }

int Story::GetAutoFromStack(int slot) const
{
    const StackRecord* record = FirstMatch(m_data.Stacks, SlotWithId(slot));
    return record ? record->AutoType : -1;
}

void Story::ClearTaskList(int slot) { m_data.ClearTaskList(slot); }

void Story::AddToTaskList(int slot, int task) { m_data.AddToTaskList(slot, task); }

int Story::GetCurrentStack() const { return m_data.CurrentStack; }

void Story::ClearAutoInStation() { m_data.AutosInStation.clear(); }

// True whenever MouseAuto holds anything other than -1.
bool Story::MouseAsAuto() const { return m_data.MouseAuto != -1; }

int Story::GetWorkingAuto() const { return m_data.WorkingAuto; }

int Story::GetWorkingPlace() const { return m_data.WorkingPlace; }

int Story::GetNeededPlace() const { return m_data.NeededPlace; }

int Story::GetCurrentTask() const { return m_data.CurrentTask; }

int Story::GetX() const { return m_data.EventX; }

int Story::GetY() const { return m_data.EventY; }

int Story::GetPatience() const { return m_data.Patience; }

// Times and speeds here are stored as given, with no range check.
void Story::SetProcessTimeInStation(double seconds) { m_data.ProcessTimeInStation = seconds; }

double Story::GetProcessTimeInStation() const { return m_data.ProcessTimeInStation; }

void Story::SetProcessTimeInStack(double seconds) { m_data.ProcessTimeInStack = seconds; }

double Story::GetProcessTimeInStack() const { return m_data.ProcessTimeInStack; }

void Story::SetSpeedToFromStation(double speed) { m_data.SpeedToFromStation = speed; }

void Story::SpeedAnimationProcess(double speed) { m_data.SpeedAnimationProcess = speed; }

void Story::SetSpeedIcon(float speed) { m_data.SpeedIcon = speed; }
