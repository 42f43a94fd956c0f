/*
 * A scripted player that wins levels by choosing one mouse gesture at a time from the game state
 * and the last frame's drawn sprites and texts. BeforeFrame feeds one queued MouseStep per frame
 * into the PlayerMouse, and only when the queue is empty does it ask PlayLevel, or LeaveLevelEnd
 * once the level is over, for a new gesture. Each strategy returns false to pass on to the next;
 * one that acts queues steps through Click or Drag, which both end with Wait. Besides the queue,
 * frame counters pace pit stops and build attempts, and m_wantedKind carries one build across its
 * several clicks.
 */
#include "level_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "app/ui/gui_vocabulary.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/story.h"

namespace testsupport {

namespace {
// Vocabulary entries whose drawn captions ClickCaption looks for.
constexpr int kBriefingNext = 8;
constexpr int kOk = 210;
constexpr int kStockButton = 39;
constexpr int kBuildButton = 46;
// The race cars are drawn this far up and left of their slot.
constexpr int kRaceOffset = 70;
// Where the player grabs a car: inside the hit outline of every direction.
constexpr int kCarGrabX = 70;
constexpr int kCarGrabY = 72;
// The square a car can be taken up in, from its position.
constexpr int kCarBox = 140;
// Added to a race car's drawn corner, so the grab lands at the slot position minus 15 on each
// axis.
constexpr int kRaceGrabX = 55;
constexpr int kRaceGrabY = 60;
// The tip of the tutorial's pointer lies this far from its picture's corner.
constexpr int kPointerTipX = 20;
constexpr int kPointerTipY = 120;
// Money kept back when building, and frames between two tries to build.
constexpr int kBuildReserve = 150;
// 400 frames of 16 ms each is 6.4 s of game time between build attempts.
constexpr int kBuildRetryFrames = 400;
// A gauge below this share is refilled.
constexpr int kRestockPercent = 30;
// A race is played at a person's pace: a pit stop every 3 seconds of game time for the player who looks
// for the car with the fewest points, every 2.5 seconds for the one who takes the front car.
constexpr int kPitPaceMs = 3000;
constexpr int kQueueFrontPitPaceMs = 2500;

// kind indexes Resource and Reservoar and is matched against place types; icon is the base of the
// sprite name, tried with ".png" and then "_over.png".
struct Gauge {
    int kind;
    const wchar_t* icon;
};
constexpr std::array<Gauge, 8> kGauges
    = {{{6, L"resource_benzin"}, {7, L"resource_gaz"}, {8, L"resource_disel"}, {9, L"resource_electro"},
        {10, L"resource_bio"}, {11, L"resource_wheel"}, {13, L"resource_shop"}, {5, L"resource_motor"}}};

GameData& Data() { return GameData::Instance(); }

// True only in modus 1, level 1 with the tutorial on, and only while any of the flags help1 to
// help8 is set.
bool TutorialRunning()
{
    const GameData& data = Data();
    if (data.Modus != 1 || data.Level != 1 || !data.Tutorial)
        return false;
    for (int step = 1; step <= 8; ++step)
        if (Story::Instance().FlagPresent("help" + std::to_string(step)))
            return true;
    return false;
}

// An AutoType of -1 marks an empty station slot, so it never counts as occupying a place.
bool CarAtPlace(int place)
{
    return std::any_of(Data().AutosInStation.begin(), Data().AutosInStation.end(),
        [place](const StationAutoRecord& car) { return car.AutoType != -1 && car.Place == place; });
}

bool HasPlaceOf(int kind)
{
    return std::any_of(
        Data().Places.begin(), Data().Places.end(), [kind](const PlaceRecord& p) { return p.Type == kind; });
}

// The pit where a race car gets the action of its task.
int PitFor(int task)
{
    // Maps a car's first task to the type of the place that serves it; any other task gives -1.
    switch (task) {
    case 6: return 25;
    case 11: return 26;
    case 5: return 27;
    default: return -1;
    }
}
}  // namespace

void LevelPlayer::BeforeFrame()
{
    // Both counters tick down on every frame, including frames spent playing out a queued gesture.
    if (m_buildCooldown > 0)
        --m_buildCooldown;
    if (m_pitWait > 0)
        --m_pitWait;
    // A new gesture is chosen only after the previous one has fully played out; when no strategy
    // acts, the mouse keeps its last state.
    if (m_steps.empty()) {
        // Once the level is over only its end screens are answered.
        const bool acted = Data().LevelOver ? LeaveLevelEnd() : PlayLevel();
        if (!acted)
            return;
    }
    // Exactly one step is applied per frame, so a gesture of n steps takes n frames.
    const MouseStep step = m_steps.front();
    m_steps.pop_front();
    m_mouse.Set(step.x, step.y, step.down);
}

bool LevelPlayer::PlayLevel()
{
    // The short-circuit order is the priority: dialogs and a car already held come first, then the
    // tutorial, repairs and restocking, then serving cars, and building last.
    return CloseDialogs() || DropCarInHand() || PlayTutorial() || Repair() || Restock() || PlayRace() || MoveParkedCar()
        || ServeQueueCar() || Build() || LeaveBuildMode();
}

// Two hover frames, one pressed frame, then a release; PlayerMouse reports the release on that
// fourth frame. With the three waits a click takes 7 frames.
void LevelPlayer::Click(Point at)
{
    const auto [x, y] = at;
    m_steps.push_back({x, y, false});
    m_steps.push_back({x, y, false});
    m_steps.push_back({x, y, true});
    m_steps.push_back({x, y, false});
    Wait(3);
}

// The button is held for three frames at the start before moving, so the press is seen at the grab
// point.
void LevelPlayer::Drag(Point from, Point to)
{
    m_steps.push_back({from.first, from.second, false});
    m_steps.push_back({from.first, from.second, false});
    for (int i = 0; i < 3; ++i)
        m_steps.push_back({from.first, from.second, true});
    constexpr int kMoves = 4;
    for (int i = 1; i <= kMoves; ++i) {
        // Integer steps toward the target; for example, from x 0 to 10 the moves are 2, 5, 7 and
        // 10, and the last always lands on the target.
        m_steps.push_back({from.first + (to.first - from.first) * i / kMoves,
            from.second + (to.second - from.second) * i / kMoves, true});
    }
    for (int i = 0; i < 3; ++i)
        m_steps.push_back({to.first, to.second, true});
    m_steps.push_back({to.first, to.second, false});
    Wait(3);
}

void LevelPlayer::Wait(int frames)
{
    // Idles at the last queued position, or at the current mouse position when nothing is queued,
    // with the button up.
    const MouseStep last = m_steps.empty() ? MouseStep {m_mouse.GetX(), m_mouse.GetY(), false} : m_steps.back();
    for (int i = 0; i < frames; ++i)
        m_steps.push_back({last.x, last.y, false});
}

std::optional<LevelPlayer::Point> LevelPlayer::TextAt(const std::wstring& text) const
{
    // A missing vocabulary entry gives an empty string, which is never matched.
    if (text.empty())
        return std::nullopt;
    // Searching from the end picks the text drawn last. The +3, +4 nudge moves the point inside
    // the caption from its corner.
    for (auto it = m_view.texts.rbegin(); it != m_view.texts.rend(); ++it)
        if (it->text == text)
            return Point {it->x + 3, it->y + 4};
    return std::nullopt;
}

std::optional<LevelPlayer::Point> LevelPlayer::SpriteMiddle(const std::wstring& name) const
{
    for (auto it = m_view.sprites.rbegin(); it != m_view.sprites.rend(); ++it)
        if (it->name == name)
            return Point {it->x + std::max(it->width, 8) / 2, it->y + std::max(it->height, 8) / 2};
    return std::nullopt;
}

bool LevelPlayer::ClickCaption(int vocabularyEntry)
{
    const auto at = TextAt(GuiVocabulary::Instance().Entry(vocabularyEntry));
    if (!at)
        return false;
    Click(*at);
    return true;
}

std::optional<LevelPlayer::Point> LevelPlayer::PlaceMiddle(int place)
{
    if (!Data().IsPlaceIndex(place))
        return std::nullopt;
    const PlaceRecord& p = Data().Places[static_cast<std::size_t>(place)];
    // Only the first four outline points are averaged; for example, (0,0), (100,0), (100,50) and
    // (0,50) give (50,25).
    if (p.OutlineCount < 4)
        return std::nullopt;
    int x = 0;
    int y = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        x += p.OutlineX[i];
        y += p.OutlineY[i];
    }
    return Point {x / 4, y / 4};
}

int LevelPlayer::FreePlaceFor(int car, int task)
{
    const GameData& data = Data();
    // A result of 1 needs a broken place, above 1 needs a working place of exactly that type, and
    // otherwise a working place of the task's type with that resource in stock.
    const int special = data.GetAutoPlaceType(car);
    for (std::size_t i = 0; i < data.Places.size(); ++i) {
        const PlaceRecord& p = data.Places[i];
        const int index = static_cast<int>(i);
        // Skips places that cannot serve a car: those without a service offset, already occupied,
        // or not yet measured.
        if (!p.IsStationPlace() || p.ServiceDX == 0 || CarAtPlace(index) || !PlaceMiddle(index))
            continue;
        bool fits = false;
        if (special == 1)
            fits = p.IsBroken();
        else if (special > 1)
            fits = p.Type == special && !p.IsBroken();
        else
            fits = p.Type == task && !p.IsBroken() && GameData::IsIdInRange(task)
                && data.Resource[static_cast<std::size_t>(task)] > 0;
        // The first fitting place in Places order wins.
        if (fits)
            return index;
    }
    return -1;
}

bool LevelPlayer::CloseDialogs()
{
    const GameData& data = Data();
    // The task dialog is answered before help. When the caption is not drawn this returns false
    // and lets later strategies run.
    if (data.ShowTask)
        return ClickCaption(kBriefingNext);
    if (data.ShowHelp)
        return ClickCaption(kOk);
    return false;
}

bool LevelPlayer::LeaveLevelEnd()
{
    // The won level's highscores close with OK, which asks for the next level.
    const GameData& data = Data();
    // Acts only on a won level's highscore screen; a lost level is left alone.
    return data.LevelState && data.ShowHigh && ClickCaption(kOk);
}

bool LevelPlayer::PlayTutorial()
{
    // The pointer is followed only until the help2 flag appears; the later steps are played by the
    // ordinary strategies.
    if (!TutorialRunning() || Story::Instance().FlagPresent("help2"))
        return false;
    for (auto it = m_view.sprites.rbegin(); it != m_view.sprites.rend(); ++it) {
        // Any animation frame of the pointer matches, and the one drawn last is used.
        if (it->name.rfind(L"helpPointer_00", 0) == 0) {
            Click({it->x + kPointerTipX, it->y + kPointerTipY});
            return true;
        }
    }
    return false;
}

bool LevelPlayer::Repair()
{
    const GameData& data = Data();
    if (IsRaceLevel(data.Level) || TutorialRunning() || data.MouseAuto != -1)
        return false;
    // A second pass: the earlier click on a broken place opened this panel, and this branch clicks
    // its repair cell, preferring the highlighted one.
    if (data.PlacePanelOpen) {
        // A broken place's panel offers its repair alone.
        if (!data.IsPlaceIndex(data.SelectedPlace)
            || !data.Places[static_cast<std::size_t>(data.SelectedPlace)].IsBroken())
            return false;
        auto cell = SpriteMiddle(L"menue_auswahlfeld_over_x.png");
        if (!cell)
            cell = SpriteMiddle(L"menue_baufeld_x.png");
        if (!cell)
            return false;
        Click(*cell);
        ++m_repairs;
        return true;
    }
    if (data.BuildMode || data.ShowBuild)
        return false;
    // Clicks the first broken, unoccupied and measured place to open its panel; the repair itself
    // follows on a later gesture.
    for (std::size_t i = 0; i < data.Places.size(); ++i) {
        const int index = static_cast<int>(i);
        if (data.Places[i].IsBroken() && !CarAtPlace(index) && PlaceMiddle(index)) {
            Click(*PlaceMiddle(index));  // opens the place's panel
            return true;
        }
    }
    return false;
}

bool LevelPlayer::Restock()
{
    const GameData& data = Data();
    if (IsRaceLevel(data.Level) || TutorialRunning() || data.MouseAuto != -1)
        return false;
    const Gauge* lowest = nullptr;
    // Starting the threshold at 30 means only gauges below 30 % are candidates; of those, the
    // lowest wins. For example, 20 of 100 (20 %) beats 25 of 100.
    int lowestPercent = kRestockPercent;
    for (const Gauge& gauge : kGauges) {
        const auto kind = static_cast<std::size_t>(gauge.kind);
        // Kinds with no place are skipped, and a capacity of zero or less is skipped before
        // dividing by it.
        if (!HasPlaceOf(gauge.kind) || data.Reservoar[kind] <= 0)
            continue;
        const int percent = data.Resource[kind] * 100 / data.Reservoar[kind];
        if (percent < lowestPercent) {
            lowestPercent = percent;
            lowest = &gauge;
        }
    }
    if (!lowest)
        return false;
    auto icon = SpriteMiddle(std::wstring(lowest->icon) + L".png");
    if (!icon)
        icon = SpriteMiddle(std::wstring(lowest->icon) + L"_over.png");
    // When the icons are not drawn, this opens the page that shows them, without counting a
    // restock; the gauge is clicked on a later gesture.
    if (!icon)
        return ClickCaption(kStockButton);  // the gauges show on the stock page
    Click(*icon);
    ++m_restocks;
    return true;
}

bool LevelPlayer::PlayRace()
{
    const GameData& data = Data();
    // m_pitWait spaces the pit stops apart; no new stop is chosen while it runs.
    if (!IsRaceLevel(data.Level) || m_pitWait > 0)
        return false;
    // Either the car with the fewest points left, the one that has waited longest, so that no car is left
    // to run down; or the first waiting car of the queue, whatever its points.
    const bool front = m_raceStyle == RaceStyle::QueueFront;
    const StackRecord* best = nullptr;
    int pit = -1;
    for (const StackRecord& slot : data.Stacks) {
        // Only cars that have arrived, are not already in a pit action and still have a task are
        // candidates.
        if (slot.AutoType < 0 || !slot.Arrived || slot.RaceAction || slot.Tasks.empty())
            continue;
        const int place = [&] {
            for (std::size_t i = 0; i < data.Places.size(); ++i)
                if (data.Places[i].Type == PitFor(slot.Tasks.front()) && PlaceMiddle(static_cast<int>(i)))
                    return static_cast<int>(i);
            return -1;
        }();
        // QueueFront keeps the first candidate in Stacks order. FewestPoints replaces it only on
        // strictly fewer points, so ties keep the earlier slot.
        if (place >= 0 && (!best || (!front && slot.RacePoints < best->RacePoints))) {
            best = &slot;
            pit = place;
        }
    }
    if (!best)
        return false;
    // The drag runs from the pit to the car, not from the car to the pit.
    Drag(*PlaceMiddle(pit), {best->X - kRaceOffset + kRaceGrabX, best->Y - kRaceOffset + kRaceGrabY});
    ++m_services;
    // Integer division: 3000 / 16 gives 187 frames, and 2500 / 16 gives 156.
    m_pitWait = (front ? kQueueFrontPitPaceMs : kPitPaceMs) / kFrameMs;
    return true;
}

bool LevelPlayer::MoveParkedCar()
{
    const GameData& data = Data();
    if (IsRaceLevel(data.Level) || data.MouseAuto != -1)
        return false;
    for (const StationAutoRecord& car : data.AutosInStation) {
        // Only parked cars that are idle and still have a task to do are moved.
        if (car.AutoType == -1 || car.InService || car.Task <= 0)
            continue;
        const int place = FreePlaceFor(car.AutoType, car.Task);
        if (place < 0)
            continue;
        Drag({car.X + kCarGrabX, car.Y + kCarGrabY}, *PlaceMiddle(place));
        ++m_services;
        return true;
    }
    return false;
}

bool LevelPlayer::ServeQueueCar()
{
    const GameData& data = Data();
    if (IsRaceLevel(data.Level) || data.MouseAuto != -1 || data.ShowBuild)
        return false;
    std::vector<const StackRecord*> waiting;
    for (const StackRecord& slot : data.Stacks)
        if (slot.AutoType >= 0 && slot.Arrived && !slot.Tasks.empty())
            waiting.push_back(&slot);
    // Least patience first; the stable sort keeps Stacks order among equal values.
    std::stable_sort(waiting.begin(), waiting.end(),
        [](const StackRecord* a, const StackRecord* b) { return a->Patience < b->Patience; });
    for (const StackRecord* slot : waiting) {
        const int place = FreePlaceFor(slot->AutoType, slot->Tasks.front());
        if (place < 0)
            continue;
        Drag({slot->X + kCarGrabX, slot->Y + kCarGrabY}, *PlaceMiddle(place));
        ++m_services;
        return true;
    }
    return false;
}

bool LevelPlayer::WantedBuild(int& kind, int& plot) const
{
    const GameData& data = Data();
    std::vector<int> offered;
    if (data.Modus == 1) {
        // Clamped so that a count outside the list's range never reads past NumbersForBuild.
        const int count = std::clamp(data.NumberForBuildCount, 0, static_cast<int>(data.NumbersForBuild.size()));
        offered.assign(data.NumbersForBuild.begin(), data.NumbersForBuild.begin() + count);
    } else {
        // Outside modus 1, each distinct place type id from 2 to 23 is offered once, in PlaceTypes
        // order.
        for (const PlaceType& type : data.PlaceTypes)
            if (type.Id >= 2 && type.Id < 24 && std::find(offered.begin(), offered.end(), type.Id) == offered.end())
                offered.push_back(type.Id);
    }
    for (int id : offered) {
        if (HasPlaceOf(id))
            continue;
        for (std::size_t f = 0; f < data.Fundaments.size(); ++f) {
            const FundamentRecord& lot = data.Fundaments[f];
            // A plot with Value -1 is treated as empty.
            if (lot.Value != -1)
                continue;
            const auto type = std::find_if(data.PlaceTypes.begin(), data.PlaceTypes.end(),
                [&](const PlaceType& t) { return t.Id == id && t.Direction == lot.Direction; });
            // The search for a clickable spot comes last: it is asked on every idle frame.
            if (type == data.PlaceTypes.end() || type->Price <= 0 || data.Money < type->Price + kBuildReserve
                || !PlotSpot(static_cast<int>(f)))
                continue;
            kind = id;
            plot = static_cast<int>(f);
            return true;
        }
    }
    return false;
}

bool LevelPlayer::UnderCar(int x, int y)
{
    // A parked car or a waiting car there would be taken up instead.
    const auto inBox
        = [x, y](int left, int top) { return x >= left && x <= left + kCarBox && y >= top && y <= top + kCarBox; };
    const GameData& data = Data();
    for (const StationAutoRecord& car : data.AutosInStation)
        if (car.AutoType != -1 && !car.InService && inBox(car.X, car.Y))
            return true;
    for (const StackRecord& slot : data.Stacks)
        if (slot.AutoType >= 0 && inBox(slot.X, slot.Y))
            return true;
    return false;
}

bool LevelPlayer::DropCarInHand()
{
    // A car taken up stays in the hand until it is put on a place that can serve it or on an exit.
    const GameData& data = Data();
    // Waits for the queue to empty so that a drag still playing out is not cut short.
    if (data.MouseAuto == -1 || IsRaceLevel(data.Level) || !m_steps.empty())
        return false;
    const int task = data.DraggedAuto.empty() || data.DraggedAuto.front().Tasks.empty()
        ? 0
        : data.DraggedAuto.front().Tasks.front();
    const int place = FreePlaceFor(data.MouseAuto, task);
    if (place >= 0) {
        Click(*PlaceMiddle(place));
        return true;
    }
    for (std::size_t k = 0; k < 2; ++k) {
        // An exit whose first x is 0 is treated as absent; otherwise the car is dropped at the
        // average of its four path points.
        if (data.OutPathX[k][0] == 0)
            continue;
        int x = 0;
        int y = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            x += data.OutPathX[k][i];
            y += data.OutPathY[k][i];
        }
        Click({x / 4, y / 4});
        return true;
    }
    return false;
}

std::optional<LevelPlayer::Point> LevelPlayer::PlotSpot(int plot)
{
    // The plots' rectangles overlap and the first one under the mouse takes the click: a point on the
    // plot's diamond, as near its middle as can be, that no earlier plot's rectangle covers.
    const auto& lots = Data().Fundaments;
    const auto size = [](const FundamentRecord& lot) {
        // Plots without a size are treated as 200 by 100.
        return Point {lot.Width > 0 ? lot.Width : 200, lot.Height > 0 ? lot.Height : 100};
    };
    const FundamentRecord& lot = lots[static_cast<std::size_t>(plot)];
    const auto [w, h] = size(lot);
    std::optional<Point> best;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (int dy = -h / 2; dy <= h / 2; dy += 4) {
        for (int dx = -w / 2; dx <= w / 2; dx += 4) {
            // Inside the diamond, away from its edge.
            if (std::abs(dx) * h + std::abs(dy) * w > w * h * 2 / 5)
                continue;
            const int x = lot.X + w / 2 + dx;
            const int y = lot.Y + h / 2 + dy;
            bool covered = UnderCar(x, y);
            // Only plots earlier in the list can steal the click, so later ones are not checked.
            for (int j = 0; j < plot && !covered; ++j) {
                const FundamentRecord& other = lots[static_cast<std::size_t>(j)];
                const auto [ow, oh] = size(other);
                covered = x >= other.X && x <= other.X + ow && y >= other.Y && y <= other.Y + oh;
            }
            // dy counts double, matching the 2:1 diamond, so the chosen point stays near the
            // middle in the diamond's own proportion.
            const long long distance = static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy * 4;
            if (!covered && distance < bestDistance) {
                bestDistance = distance;
                best = Point {x, y};
            }
        }
    }
    return best;
}

bool LevelPlayer::Build()
{
    const GameData& data = Data();
    if (IsRaceLevel(data.Level) || TutorialRunning() || data.MouseAuto != -1)
        return false;
    // Last step of a build: in the open list, click the wanted kind's "_99" sprite for the lot's
    // direction. If it is missing, the wish is dropped and the stock button leaves the list.
    if (data.BuildListOpen) {
        for (const PlaceType& type : data.PlaceTypes) {
            if (type.Id != m_wantedKind || type.Direction != data.BuildLotDirection)
                continue;
            // BaseName is widened char by char, which suits plain ASCII names.
            if (const auto cell = SpriteMiddle(std::wstring(type.BaseName.begin(), type.BaseName.end()) + L"_99.png")) {
                Click(*cell);
                ++m_builds;
                m_wantedKind = -1;
                return true;
            }
        }
        m_wantedKind = -1;
        return ClickCaption(kStockButton);
    }
    // Middle step: in build mode, click the plot only if WantedBuild still picks the same kind;
    // otherwise forget the wish and let LeaveBuildMode exit.
    if (data.BuildMode && !data.ShowBuild && m_wantedKind != -1) {
        int kind = -1;
        int plot = -1;
        if (WantedBuild(kind, plot) && kind == m_wantedKind) {
            if (const auto spot = PlotSpot(plot)) {
                Click(*spot);
                return true;
            }
        }
        m_wantedKind = -1;
        return false;
    }
    if (data.BuildMode || data.ShowBuild || m_buildCooldown > 0)
        return false;
    int kind = -1;
    int plot = -1;
    if (!WantedBuild(kind, plot))
        return false;
    // The cooldown is set before the click, so a failed attempt is not retried for 400 frames.
    m_buildCooldown = kBuildRetryFrames;
    m_wantedKind = kind;
    return ClickCaption(kBuildButton);
}

bool LevelPlayer::LeaveBuildMode()
{
    const GameData& data = Data();
    // Last in the chain: a build screen still open with nothing else to do is closed, and any
    // pending wish is cleared.
    if (TutorialRunning() || data.MouseAuto != -1 || !(data.BuildMode || data.ShowBuild))
        return false;
    m_wantedKind = -1;
    return ClickCaption(kStockButton);
}

}  // namespace testsupport
