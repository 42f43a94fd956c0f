// The cars screen's rules of service and patience: a car at a place is served for the place's time,
// its result goes to the level script, a served car with more tasks waits parked, and waiting cars
// lose patience and leave.
#include <algorithm>
#include <string>

#include "app/log.h"
#include "app/random.h"
#include "app/settings/game_config.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/story.h"
#include "scene/menu_effects.h"
#include "scene/menu_manager.h"
#include "scene/menu_transport.h"

namespace Scene {

namespace {
// Runs service at the places and patience at the station and in the queue, and draws the icons for
// both. UpdateService first walks cars in service. A parking place turns the car back into a
// waiting one, and a finished car drops its done task, then leaves or waits for its next task. A
// car whose staffed time has passed goes to JudgeService, which sets event fields and calls
// ok_work or bad_work. It then counts down waiting station cars' patience, removing a car at 0.
// UpdatePatience does the same for queue slots, sending a car off with on_skip_auto.
constexpr int kIconFrames = 14;  // a random icon frame is 0..13
constexpr int kLastIconFrame = 14;
constexpr int kLastWorkFrame = 14;
constexpr int kLastWrongFrame = 45;
constexpr int kParkedPatience = 5;
constexpr double kParkedPatienceTick = 5.0;
constexpr int kSmokeKind = 20;
constexpr int kResultEffectId = 1;
constexpr int kRaceOffset = 70;
constexpr int kNoPatienceTask = 99;

int RandomIconFrame() { return GameRandom().Below(kIconFrames); }

// An empty list gives 0, which has no icon in kTaskIcons.
int FirstTask(const std::vector<int>& tasks) { return tasks.empty() ? 0 : tasks.front(); }

// Whether the car model never loses patience in the queue.
bool IsPatientModel(int carType) { return carType == 2 || (carType >= 21 && carType <= 24); }

int ResourceOf(const GameData& data, int id)
{
    return GameData::IsIdInRange(id) ? data.Resource[static_cast<std::size_t>(id)] : 0;
}

// One animation step: after the last frame back to 0.
int NextFrame(int frame, int last) { return frame >= last ? 0 : frame + 1; }

// Maps a task to its icon name pattern and image set; a task not listed, such as 0 or 99, draws no
// icon.
struct TaskIcon {
    int task;
    const wchar_t* pattern;  // "%02d" takes the frame; a name without it has none
    int set;
};

constexpr TaskIcon kTaskIcons[] = {
    {1, L"accu00%02d.png", 8},
    {12, L"accu00%02d.png", 8},
    {2, L"waitWasher_00%02d.png", 8},
    {3, L"waitBrush_00%02d.png", 8},
    {4, L"waitShop_00%02d.png", 8},
    {5, L"waitRepair_00%02d.png", 8},
    {6, L"waitBenzin_00%02d.png", 8},
    {7, L"waitGas_00%02d.png", 8},
    {8, L"waitDizel_00%02d.png", 8},
    {9, L"waitElectro_00%02d.png", 8},
    {10, L"waitBio_00%02d.png", 8},
    {11, L"waitWheel_00%02d.png", 8},
    {13, L"waitRestoran_00%02d.png", 8},
    {14, L"waitMedic_00%02d.png", 8},
    {25, L"symbols_benzin.png", 7},
    {26, L"symbols_reifen.png", 7},
    {27, L"symbols_parts.png", 7},
    {58, L"waitBenzinUpload_00%02d.png", 7},
    {59, L"waitDizelUpload_00%02d.png", 7},
    {60, L"waitGasUpload_00%02d.png", 7},
    {61, L"waitBioUpload_00%02d.png", 7},
    {62, L"waitElectroUpload_00%02d.png", 7},
    {63, L"waitEmergencyUpload_00%02d.png", 7},
    {64, L"waitRestoranUpload_00%02d.png", 7},
    {65, L"waitWheelUpload_00%02d.png", 7},
    {66, L"waitRepairUpload_00%02d.png", 7},
};

std::wstring FramedName(const wchar_t* pattern, int frame)
{
    wchar_t name[64];
    std::swprintf(name, std::size(name), pattern, frame);
    // swprintf ignores the frame when the pattern has no %02d, so tasks 25 to 27 draw the same
    // picture for every frame.
    return name;
}
}  // namespace

void MenuTransport::DrawTaskIcon(int x, int y, int task, int frame)
{
    for (const TaskIcon& icon : kTaskIcons) {
        if (icon.task != task)
            continue;
        ImageSets[static_cast<std::size_t>(icon.set)].Draw(
            FramedName(icon.pattern, frame).c_str(), x, y, 0, 0, 255, 255, 255, Alpha());
        return;
    }
}

void MenuTransport::DrawPatienceIcon(int x, int y, int patience)
{
    // Patience 2 to 6 maps to waitpatience1 to waitpatience5, so patience 4 draws
    // waitpatience3.png; 1 or less and above 6 draw nothing.
    if (patience < 2 || patience > 6)
        return;
    const std::wstring name = L"waitpatience" + std::to_wstring(patience - 1) + L".png";
    ImageSets[kCarSet].Draw(name.c_str(), x, y, 0, 0, 255, 255, 255, Alpha());
}

void MenuTransport::DrawWorkAnimation(int car)
{
    GameData& data = GameData::Instance();
    if (!data.IsStationAutoIndex(car))
        return;
    StationAutoRecord& record = data.AutosInStation[static_cast<std::size_t>(car)];
    // The task is the first of Tasks, or Task when the list is empty; a task of 0 or less plays
    // the wrong animation, frames 0..45, instead of 0..14.
    const int task = record.Tasks.empty() ? record.Task : record.Tasks.front();
    const bool right = task > 0;
    const int last = right ? kLastWorkFrame : kLastWrongFrame;
    // Clamping first keeps a frame left over from the other animation in range: frame 30 becomes
    // 14 when the right one plays.
    record.AnimationFrame = std::clamp(record.AnimationFrame, 0, last);
    const std::wstring name = FramedName(right ? L"actionCommon_00%02d" : L"wrong_00%02d", record.AnimationFrame);
    ImageSets[kIconSet].Draw(name.c_str(), record.X + 20, record.Y - 40, 0, 0, 255, 255, 255, Alpha());
    if (record.AnimationTimer.Elapsed() > data.SpeedAnimationProcess) {
        record.AnimationTimer.Restart();
        record.AnimationFrame = NextFrame(record.AnimationFrame, last);
    }
}

void MenuTransport::StartSmoke(int place) { GameData::Instance().StartSmoke(place); }

bool MenuTransport::EffectAtCar(int car) const
{
    const GameData& data = GameData::Instance();
    if (!data.IsStationAutoIndex(car))
        return false;
    const StationAutoRecord& record = data.AutosInStation[static_cast<std::size_t>(car)];
    return std::any_of(data.MyEffects.begin(), data.MyEffects.end(), [&](const MyEffectRecord& effect) {
        // This is the spot JudgeService stores in EventX and EventY, so a finished car is held
        // while an effect with Id 1 stands there.
        return effect.Id == kResultEffectId && effect.X == record.X + 20 && effect.Y == record.Y - 40;
    });
}

void MenuTransport::SkipUnservableTasks(int car)
{
    GameData& data = GameData::Instance();
    if (!data.IsStationAutoIndex(car))
        return;
    StationAutoRecord& record = data.AutosInStation[static_cast<std::size_t>(car)];
    // Leading tasks with no place of that type are dropped; if every task is dropped the list ends
    // empty and the caller removes the car.
    while (!record.Tasks.empty()) {
        const int task = record.Tasks.front();
        if (std::any_of(
                data.Places.begin(), data.Places.end(), [task](const PlaceRecord& p) { return p.Type == task; })) {
            record.IconFrame = RandomIconFrame();
            return;
        }
        record.Tasks.erase(record.Tasks.begin());
    }
}

void MenuTransport::UpdateService()
{
    GameData& data = GameData::Instance();
    if (!data.NewGame || GameConfig::Instance().debug)
        return;

    for (std::size_t i = 0; i < data.AutosInStation.size(); ++i) {
        StationAutoRecord& car = data.AutosInStation[i];
        if (car.AutoType == -1 || !car.InService)
            continue;
        const int index = static_cast<int>(i);
        // A car at a missing place is removed, and the call ends since AutosInStation changed.
        if (!data.IsPlaceIndex(car.Place)) {
            Log().Warning(
                L"[MenuTransport] car %d stands at place %d, which does not exist: removed", car.AutoType, car.Place);
            RemoveStationCar(index);
            return;
        }
        const PlaceRecord& place = data.Places[static_cast<std::size_t>(car.Place)];
        // Reaching a parking place ends service: the car waits again with its first task shown and
        // patience 5.
        if (place.Type == kParkingPlace) {
            car.Task = FirstTask(car.Tasks);
            car.PatienceTimer.Restart();
            car.IconTimer.Restart();
            car.Patience = kParkedPatience;
            car.IconFrame = RandomIconFrame();
            car.InService = false;
            // Parked, it is never judged.
            continue;
        }
        if (data.IsPaused())
            continue;
        // A finished car waits until the result effect at its spot is gone, then drops its done
        // task; no tasks left, or a next task of 0, removes it.
        if (car.ServiceDone) {
            if (EffectAtCar(index))
                continue;
            car.ServiceDone = false;
            if (!car.Tasks.empty())
                car.Tasks.erase(car.Tasks.begin());
            if (car.Tasks.empty() || car.Tasks.front() == 0) {
                RemoveStationCar(index);
                return;
            }
            SkipUnservableTasks(index);
            if (car.Tasks.empty()) {
                RemoveStationCar(index);
                return;
            }
            // The car waits for its next task with patience 5 and a fresh patience timer.
            car.Task = car.Tasks.front();
            car.PatienceTimer.Restart();
            car.InService = false;
            car.IconFrame = RandomIconFrame();
            car.Patience = kParkedPatience;
            return;
        }
        // A place without staff never finishes.
        const int staff = place.Personal;
        // Service ends when ServiceTimer passes ProcessTimeInStation divided by the place's staff:
        // 12 with 3 staff ends it after 4; the work animation plays until then.
        if (staff <= 0 || car.ServiceTimer.Elapsed() <= data.ProcessTimeInStation / staff) {
            DrawWorkAnimation(index);
            continue;
        }
        car.ServiceTimer.Restart();
        car.ServiceDone = true;
        // Every path of JudgeService returns true, so the call ends after judging one car.
        if (JudgeService(index))
            return;
    }

    const int o = IsRaceLevel(data.Level) ? kRaceOffset : 0;
    for (std::size_t i = 0; i < data.AutosInStation.size(); ++i) {
        StationAutoRecord& car = data.AutosInStation[i];
        if (car.AutoType == -1 || car.InService)
            continue;
        const bool parking
            = data.IsPlaceIndex(car.Place) && data.Places[static_cast<std::size_t>(car.Place)].Type == kParkingPlace;
        // A waiting car loses one patience each 5.0 of PatienceTimer, never below 0; a car at a
        // parking place keeps its patience.
        if (!data.IsPaused() && car.PatienceTimer.Elapsed() > kParkedPatienceTick && !parking) {
            car.PatienceTimer.Restart();
            car.IconFrame = RandomIconFrame();
            car.Patience = std::max(0, car.Patience - 1);
        }
        if (car.Patience == 0) {
            RemoveStationCar(static_cast<int>(i));
            return;
        }
        if (!data.IsPaused() && car.IconTimer.Elapsed() > data.SpeedIcon) {
            car.IconTimer.Restart();
            car.IconFrame = NextFrame(car.IconFrame, kLastIconFrame);
        }
        // The icon sits 65 right of and 25 above the car, shifted by the race offset.
        const int x = car.X + 30 + 35 - o;
        const int y = car.Y - 40 + 15 - o;
        DrawTaskIcon(x, y, car.Task, car.IconFrame);
        // The patience icon shows only below the first race level, and not for a car whose first
        // task is 99.
        if (data.Level < kFirstRaceLevel && FirstTask(car.Tasks) != kNoPatienceTask)
            DrawPatienceIcon(x, y, car.Patience);
    }
}

bool MenuTransport::JudgeService(int index)
{
    GameData& data = GameData::Instance();
    Story& story = Story::Instance();
    StationAutoRecord& car = data.AutosInStation[static_cast<std::size_t>(index)];
    PlaceRecord& place = data.Places[static_cast<std::size_t>(car.Place)];
    const int special = data.GetAutoPlaceType(car.AutoType);
    // A car whose own place type is above 1 and which stands at that place is done, whatever its
    // task.
    const bool atItsOwnPlace = special > 1 && place.Type == special;
    const bool repair = !atItsOwnPlace && car.AutoType == kRepairTruck && car.Task == kRepairTask;
    // A repair truck at a place that is no longer broken raises no event, so nothing the script reads changes.
    if (repair && !place.IsBroken())
        return true;
    // The script reads these fields; EventX and EventY are also the spot EffectAtCar checks.
    data.EventX = car.X + 20;
    data.EventY = car.Y - 40;
    data.CurrentTask = car.Task;
    data.WorkingAuto = car.AutoType;
    // The script can ask which place served, whatever the result.
    data.HoverPlace = car.Place;

    if (atItsOwnPlace) {
        data.Patience = car.Patience;
        data.WorkingPlace = place.Type;
        RemoveStationCar(index);
        story.CallScriptFunction("ok_work");
        return true;
    }
    if (repair) {
        data.Patience = car.Patience;
        // Repair sets Property 1 and State 0 on the place and removes the smoke effect of kind 20
        // at the place's smoke spot.
        place.Property = 1;
        place.State = 0;
        data.WorkingPlace = place.Type;
        if (MenuManager::Instance().Effects) {
            const auto [smokeX, smokeY] = GameData::SmokeSpot(place);
            MenuManager::Instance().Effects->RemoveEffect(kSmokeKind, place.Type, smokeX, smokeY);
        }
        RemoveStationCar(index);
        story.CallScriptFunction("ok_work");
        return true;
    }
    // A matching task succeeds; on race levels any place counts as a match.
    if (place.Type == car.Task || IsRaceLevel(data.Level)) {
        // Below the first race level a task with no resource left fails: WorkingPlace 0, the car's
        // speech, bad_work, and the station button made active.
        if (data.Level < kFirstRaceLevel && ResourceOf(data, car.Task) <= 0) {
            data.WorkingPlace = 0;
            data.SpeechFile = car.SpeechName;
            RemoveStationCar(index);
            story.CallScriptFunction("bad_work");
            data.ActiveHudButton = GameData::HudButton::Station;
            return true;
        }
        data.Patience = car.Patience;
        data.WorkingPlace = place.Type;
        // The car stays, finished; nothing of it is read after the script ran.
        story.CallScriptFunction("ok_work");
        // A fuel place left with a resource under 100 after the script ran makes the station
        // button active.
        if (IsFuelKind(data.WorkingPlace) && ResourceOf(data, data.WorkingPlace) < 100)
            data.ActiveHudButton = GameData::HudButton::Station;
        // In the tutorial, a good service while help2 is set moves the help on to help3 and
        // restarts the speech fade-in.
        if (data.Tutorial && story.FlagPresent("help2")) {
            story.RemoveFlag("help2");
            data.RemoveSpeech(L"help2");
            story.SetFlag("help3");
            data.HelpPointerX = data.HelpPointerY = -1;
            data.SpeechActive = false;
            data.SpeechFadeIn = true;
            data.SpeechFadeOut = false;
            data.SpeechAlpha = 0;
        }
        return true;
    }
    // Any other task at this place is a wrong service: bad_work with this place's type as
    // WorkingPlace.
    data.WorkingPlace = place.Type;
    data.SpeechFile = car.SpeechName;
    RemoveStationCar(index);
    story.CallScriptFunction("bad_work");
    return true;
}

void MenuTransport::LeaveQueueWithEvent(int queueIndex, int direction, int carType, const char* event)
{
    GameData& data = GameData::Instance();
    // LeaveQueue runs before the script's event handler is called.
    data.LeaveQueue(queueIndex, direction, carType);
    Story::Instance().CallScriptFunction(event);
}

void MenuTransport::UpdatePatience()
{
    GameData& data = GameData::Instance();
    if (!data.NewGame || data.ShowTask || GameConfig::Instance().debug)
        return;
    const int o = IsRaceLevel(data.Level) ? kRaceOffset : 0;
    for (std::size_t i = 0; i < data.Stacks.size(); ++i) {
        StackRecord& slot = data.Stacks[i];
        if (slot.AutoType < 0)
            continue;
        if (!data.IsPaused()) {
            // Below the first race level one patience is lost each ProcessTimeInStack; models 2
            // and 21 to 24 keep theirs but still leave if it is already 0.
            if (data.Level < kFirstRaceLevel && slot.PatienceTimer.Elapsed() > data.ProcessTimeInStack) {
                slot.PatienceTimer.Restart();
                if (!IsPatientModel(slot.AutoType)) {
                    slot.Patience = std::max(0, slot.Patience - 1);
                    slot.IconFrame = RandomIconFrame();
                }
                if (slot.Patience <= 0) {
                    // The script learns which car, task and slot left through these fields.
                    data.WorkingAuto = slot.AutoType;
                    data.CurrentTask = FirstTask(slot.Tasks);
                    data.CurrentStack = slot.Id;
                    LeaveQueueWithEvent(static_cast<int>(i), slot.PathDirection, slot.AutoType, "on_skip_auto");
                    continue;
                }
            }
            // While paused neither patience nor the icon frame changes, but the icons are still
            // drawn.
            if (slot.IconTimer.Elapsed() > data.SpeedIcon) {
                slot.IconTimer.Restart();
                slot.IconFrame = NextFrame(slot.IconFrame, kLastIconFrame);
            }
        }
        // Below the first race level icons are drawn for every occupied slot, arrived or not; race
        // slots go to DrawRaceQueueCar, which draws only arrived ones without a running action.
        if (data.Level < kFirstRaceLevel) {
            DrawTaskIcon(slot.X + 35 - o, slot.Y - 15 - o, FirstTask(slot.Tasks), slot.IconFrame);
            DrawPatienceIcon(slot.X + 35 - o, slot.Y - 15 - o, slot.Patience);
            continue;
        }
        DrawRaceQueueCar(static_cast<int>(i));
    }
}

}  // namespace Scene
