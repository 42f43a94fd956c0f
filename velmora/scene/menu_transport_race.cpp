// The cars screen on race levels: a queue car is served by clicking it with a chosen action, which runs
// on the car in its slot; its race points run down while it waits.
#include <cstdio>
#include <iterator>
#include <string>

#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "app/ui/game_fonts.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/story.h"
#include "scene/draw_functions.h"
#include "scene/menu_transport.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
// Serves queue cars on race levels. A click on an arrived queue car passes the selected action to
// the level script through ok_formula and starts an action on that slot. UpdateRaceAction, run
// from the queue drawing while RaceAction is set, animates the action. Once the staffed time has
// passed, it either sends the car off with formula_points or marks the car's first task wrong and
// zeroes its points. DrawRaceQueueCar draws a waiting car's task icon and points and counts the
// points down on the SpeedForPoints timer. RaceAction decides which of the two a slot gets.
constexpr int kRaceOffset = 70;
constexpr int kLastActionFrame = 14;
constexpr int kWrongActionTask = 5;
constexpr int kActionPatience = 5;
constexpr int kPointsBoxWidth = 55;
constexpr ArgbColour kPointsColour = 0xFF3737FFu;
constexpr ArgbColour kNoPointsColour = 0xFFFF0000u;
}  // namespace

bool MenuTransport::HandleFormulaClick()
{
    GameData& data = GameData::Instance();
    if (data.ConfirmDialogOpen)
        return false;
    // Race levels draw the queue shifted 70 pixels up and left, so the hit test uses the same
    // shifted spot.
    const int o = IsRaceLevel(data.Level) ? kRaceOffset : 0;
    const bool debug = GameConfig::Instance().debug;
    for (std::size_t i = 0; i < data.Stacks.size(); ++i) {
        StackRecord& slot = data.Stacks[i];
        if (slot.AutoType < 0 || !slot.Arrived)
            continue;
        // In debug mode the mouse test is skipped and the first arrived car is taken.
        if (!debug && !IsMouseOverQueueCar(slot.X - o, slot.Y - o, slot.Direction))
            continue;
        // While the button is still held the click is claimed but nothing is served yet; serving
        // happens on a frame when the button is up.
        if (data.LeftButtonDown)
            return true;
        data.ConsumeClick();
        // The script reads these fields; the event spot lies 100 pixels right of the drawn car.
        data.EventX = slot.X - o + 100;
        data.EventY = slot.Y - o;
        data.CurrentTask = data.SelectedTask;
        data.CurrentPoints = slot.RacePoints;
        Story::Instance().CallScriptFunction("ok_formula");
        // The script may have grown the queue, moving its records: the slot is found again by its index.
        if (i < data.Stacks.size()) {
            StackRecord& served = data.Stacks[i];
            served.RaceAction = true;
            served.RaceTask = data.SelectedTask;
            served.RaceActionTimer.Restart();
            served.Patience = kActionPatience;
            served.RaceFrame = 0;
            served.PatienceTimer.Restart();
        }
        // Clearing the selection makes each chosen action serve one car only.
        data.SelectedTask = -1;
        return true;
    }
    return false;
}

void MenuTransport::UpdateRaceAction(int index)
{
    GameData& data = GameData::Instance();
    if (!data.IsStackIndex(index))
        return;
    StackRecord& slot = data.Stacks[static_cast<std::size_t>(index)];
    wchar_t name[32];
    std::swprintf(name, std::size(name), L"actionCommon_00%02d", slot.RaceFrame);
    ImageSets[kIconSet].Draw(name, slot.X - 50, slot.Y - 80, 0, 0, 255, 255, 255, Alpha());
    // RaceFrame runs 0..14 and wraps to 0, one step per SpeedAnimationProcess.
    if (slot.RaceActionTimer.Elapsed() > data.SpeedAnimationProcess) {
        slot.RaceActionTimer.Restart();
        slot.RaceFrame = slot.RaceFrame >= kLastActionFrame ? 0 : slot.RaceFrame + 1;
    }
    // An action without staff never completes.
    if (slot.Staff <= 0 || data.ProcessTimeInStation / slot.Staff >= slot.PatienceTimer.Elapsed())
        return;
    // The action ends once PatienceTimer passes ProcessTimeInStation divided by Staff: 10 with 2
    // staff ends it after 5.
    slot.RaceAction = false;
    // A mismatch, or a car with no tasks, fails: the front task becomes task 5, the car waits
    // again with a fresh patience timer and 0 points, and it keeps its slot.
    if (slot.Tasks.empty() || slot.Tasks.front() != slot.RaceTask) {
        if (!slot.Tasks.empty())
            slot.Tasks.front() = kWrongActionTask;
        slot.IconFrame = 0;
        slot.IconTimer.Restart();
        slot.PatienceTimer.Restart();
        slot.RacePoints = 0;
        return;
    }
    // The points are handed to the script before the slot is left.
    data.CurrentPoints = slot.RacePoints;
    LeaveQueueWithEvent(index, slot.PathDirection, slot.AutoType, "formula_points");
}

void MenuTransport::DrawRaceQueueCar(int index)
{
    GameData& data = GameData::Instance();
    StackRecord& slot = data.Stacks[static_cast<std::size_t>(index)];
    if (slot.RaceAction || !slot.Arrived)
        return;
    const int o = IsRaceLevel(data.Level) ? kRaceOffset : 0;
    const int x = slot.X - o;
    const int y = slot.Y - o;
    DrawTaskIcon(x + 20, y - 15, slot.Tasks.empty() ? 0 : slot.Tasks.front(), slot.IconFrame);
    ImageSets[kIconSet].Draw(L"waitTimer.png", x + 100, y, 0, 0, 255, 255, 255, Alpha());
    // The timer restarts even while paused, so paused ticks are dropped rather than saved up.
    if (slot.RacePointsTimer.Elapsed() >= data.SpeedForPoints) {
        slot.RacePointsTimer.Restart();
        if (!data.IsPaused())
            --slot.RacePoints;
    }
    // Points have no lower bound here; zero or less switches to kNoPointsColour.
    if (g_render)
        g_render->SetColour(slot.RacePoints > 0 ? kPointsColour : kNoPointsColour);
    DrawTextCentered(false, std::to_wstring(slot.RacePoints), x + 85, y, kPointsBoxWidth, g_font2);
}

}  // namespace Scene
