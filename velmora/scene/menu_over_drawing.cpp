// The station view's frame: the building plots, the places with their highlights and barriers, the
// clicks that open the build panel, and the debug markers of the exits and queue slots.
#include <algorithm>
#include <string>

#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "app/ui/game_fonts.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/saturating.h"
#include "model/story.h"
#include "scene/draw_functions.h"
#include "scene/menu_over.h"
#include "scene/place_corner.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
// Each time the timer passes 0.01, every place still below full alpha gains 2. A place starting at
// 0 needs 128 such ticks to reach 255.
constexpr double kPlaceFadeTick = 0.01;
constexpr int kPlaceFadeStep = 2;
// Place types from 100 up are free-standing objects drawn from the trees set. Types from 180 up
// are skipped while input is accepted, and in the passive drawing they show only in debug mode.
constexpr int kFirstObjectType = 100;
constexpr int kFirstHiddenObjectType = 180;
constexpr int kHudTop = 560;
constexpr int kTutorialPlotX = 268;
constexpr int kTutorialPlotY = 492;
constexpr int kTutorialPlaceType = 6;
// White with alpha 0: the colour set before each place is drawn.
constexpr ArgbColour kNoTint = 0x00FFFFFFu;
constexpr ArgbColour kDebugRed = 0xFFFF0000u;

std::wstring Idle(const std::string& texture) { return ToWideString(texture + "_on.png"); }
std::wstring Highlighted(const std::string& texture) { return ToWideString(texture + "_over.png"); }

// Ids outside GameData's range read as 0 instead of indexing the array.
int IdValue(const GameData::IdArray<int>& values, int id)
{
    return GameData::IsIdInRange(id) ? values[static_cast<std::size_t>(id)] : 0;
}

// While the tutorial points at the first plot, only it (x 268 or y 492) responds.
bool TutorialHoldsPlot(const Story& story, int x, int y)
{
    const bool elsewhere = x != kTutorialPlotX && y != kTutorialPlotY;
    return elsewhere && (story.FlagPresent("help3") || story.FlagPresent("help4"));
}

bool AcceptsInput(const GameData& data)
{
    // Any open dialog, the end of the level, a pending start or leave, or debug mode switches
    // DrawPlaces to its passive drawing.
    return !(data.LevelOver || data.StartGameRequested || data.LeaveLevel || data.ShowTask || data.ShowHelp
        || data.ShowHigh || data.ShowOptions || GameConfig::Instance().debug || data.ModalOpen || data.ShowBuild);
}

// The build panel opens on the place alone: a plot's catalogue left open would take the rebuild signal of
// the place's rows and draw its cells over theirs. True when the panel opened.
bool ShowPlacePanel(GameData& data, int place)
{
    // An invalid place index leaves every flag unchanged and reports false.
    if (!data.IsPlaceIndex(place))
        return false;
    data.ShowBuild = true;
    data.PlacePanelOpen = true;
    data.BuildListOpen = false;
    data.BuildSelection = -1;
    data.SetPause(true);
    data.BuildListStep = 0;
    data.SelectedPlace = place;
    return true;
}

// A click on the place itself opens its panel and releases the HUD's pressed button.
void OpenPlacePanel(GameData& data, int place)
{
    if (ShowPlacePanel(data, place))
        data.ActiveHudButton = GameData::HudButton::None;
}
}  // namespace

void MenuOver::DrawStation(const std::wstring& name, int x, int y, int alpha)
{
    ImageSets[kMainSet].Draw(name.c_str(), x, y, 0, 0, 255, 255, 255, alpha);
}

void MenuOver::Update()
{
    const GameData& data = GameData::Instance();
    // Nothing is drawn while a modal briefing is shown or before NewGame is set.
    if ((data.ShowTask && data.BriefingModal == 1) || !data.NewGame)
        return;
    // Plots are drawn before places, so places paint over plots.
    UpdateFade();
    IsMouseOver();
    DrawBuildLots();
    DrawPlaces();
    if (GameConfig::Instance().debug) {
        UpdateLevelEditor();
        DrawDebugMarkers();
    }
}

void MenuOver::DrawBuildLots()
{
    GameData& data = GameData::Instance();
    Story& story = Story::Instance();
    const bool debug = GameConfig::Instance().debug;
    for (std::size_t i = 0; i < data.Fundaments.size(); ++i) {
        const FundamentRecord& plot = data.Fundaments[i];
        // With BodenType 2, plot sprites come from names prefixed with 2; for example, texture lot
        // becomes 2lot_on.png.
        const std::string name = (data.BodenType == 2 ? "2" : "") + plot.Texture;
        const std::wstring idle = Idle(name);
        const std::wstring lit = Highlighted(name);
        int w = 0;
        int h = 0;
        ImageSets[kMainSet].GetImageSize(idle.c_str(), w, h);
        const bool passive = GameData::IsPassivePlaceKind(plot.Value);
        const bool free = plot.Value == -1;
        const bool hovered = MenuInRect(plot.X, plot.Y, plot.X + w, plot.Y + h);
        if (debug && passive)
            DrawStation(idle, plot.X, plot.Y, Alpha());
        // In build mode with no car carried, every free plot is lit, whether hovered or not.
        if (data.BuildMode && data.MouseAuto == -1 && free)
            DrawStation(lit, plot.X, plot.Y, Alpha());

        // Outside debug mode and with no car carried, a hovered plot in build mode takes clicks. A
        // built plot opens its place's panel; a free plot opens the build list for that lot,
        // unless the build panel is already open.
        if (!debug && data.MouseAuto == -1) {
            if (data.BuildMode && !data.ModalOpen && hovered) {
                // A plot held by the tutorial is drawn idle and skipped, so it also gets no
                // build-site marker.
                if (data.Tutorial && TutorialHoldsPlot(story, plot.X, plot.Y)) {
                    DrawStation(idle, plot.X, plot.Y, Alpha());
                    continue;
                }
                DrawStation(lit, plot.X, plot.Y, Alpha());
                if (data.MouseClicked) {
                    // The click is consumed so no later handler in this frame acts on it.
                    data.ConsumeClick();
                    if (!free) {
                        // The place is found by the plot's value, position and direction.
                        // ShowPlacePanel ignores a result that is not a valid place index.
                        data.SelectedPlace = story.FindPlace(plot.Value, plot.X, plot.Y, plot.Direction);
                        ShowPlacePanel(data, data.SelectedPlace);
                    } else if (!data.ShowBuild) {
                        // In the carrier campaign tutorial, clicking a free plot while help4 is
                        // set moves the step on to help5.
                        if (data.Modus == kCarrierCampaign && data.Tutorial && story.FlagPresent("help4")) {
                            story.RemoveFlag("help4");
                            story.SetFlag("help5");
                            data.SpeechFadeOut = true;
                        }
                        data.ShowBuild = true;
                        data.BuildListOpen = true;
                        data.PlacePanelOpen = false;
                        data.BuildSelection = -1;
                        data.BuildLotDirection = plot.Direction;
                        data.SetPause(true);
                        data.BuildListStep = 0;
                        data.BuildLot = static_cast<int>(i);
                    }
                }
            } else if (!passive) {
                DrawStation(idle, plot.X, plot.Y, Alpha());
            }
            // Free plots also get the build-site marker, 40 pixels right and 20 down.
            if (free)
                DrawStation(L"bauplatz.png", plot.X + 40, plot.Y + 20, Alpha());
            continue;
        }

        // This branch is reached in debug mode or while a car is carried. Free plots light under
        // the mouse only when no car is carried, and no click is taken here.
        if (data.MouseAuto == -1 && (data.BuildMode || debug) && !data.ModalOpen && free && hovered)
            DrawStation(lit, plot.X, plot.Y, Alpha());
        else if (!passive)
            DrawStation(idle, plot.X, plot.Y, Alpha());
        if (free)
            DrawStation(L"bauplatz.png", plot.X + 40, plot.Y + 20, Alpha());
        if (debug && g_render && g_font3) {
            g_render->SetColour(0xFFFFFFFFu);
            const std::wstring text = L"dir:" + std::to_wstring(plot.Direction);
            g_render->DrawText(g_font3, plot.X, plot.Y + 30, text.c_str(), 1.0f, 0);
        }
    }
}

void MenuOver::DrawPlaces()
{
    GameData& data = GameData::Instance();
    // The fade runs for all places before any drawing, so new places brighten even in the passive
    // drawing.
    if (PlaceFadeTimer.Elapsed() > kPlaceFadeTick) {
        for (PlaceRecord& place : data.Places) {
            if (place.Alpha < 255)
                place.Alpha = std::min(255, place.Alpha + kPlaceFadeStep);
        }
        PlaceFadeTimer.Restart();
    }
    // The place label is cleared each frame and set again only by the hovered place's branch
    // below.
    data.PlaceLabelVisible = false;
    if (!AcceptsInput(data)) {
        DrawPlacesPassive();
        return;
    }

    const int hover = data.HoverPlace;
    const int carried = data.MouseAuto;
    // special comes from GetAutoPlaceType for the carried car and decides, below, which places
    // light while a car is carried.
    const int special = data.GetAutoPlaceType(carried);
    for (std::size_t i = 0; i < data.Places.size(); ++i) {
        const int index = static_cast<int>(i);
        if (data.Places[i].Type >= kFirstHiddenObjectType)
            continue;
        if (data.Places[i].Type >= kFirstObjectType) {
            // Objects are drawn at their raw position with the screen's alpha, not the place's
            // own.
            ImageSets[kTreesSet].Draw(ToWideString(data.Places[i].Texture).c_str(), data.Places[i].X, data.Places[i].Y,
                0, 0, 255, 255, 255, Alpha());
            continue;
        }
        if (g_render)
            g_render->SetColour(kNoTint);
        const PlaceRecord& place = data.Places[i];
        const int bx = PlaceImageX(place);
        const int by = PlaceImageY(place);
        const std::wstring idle = Idle(place.Texture);
        const std::wstring lit = Highlighted(place.Texture);
        const bool occupied = IsPlaceOccupied(index);
        const bool passive = GameData::IsPassivePlaceKind(place.Type);
        // Place sprites use the place's own fading alpha.
        auto draw = [&](const std::wstring& name) { DrawStation(name, bx, by, place.Alpha); };
        auto barrierThen = [&](const std::wstring& name) {
            DrawBarrier(index);
            draw(name);
        };

        // Places other than the hovered one are lit in build mode, and they get a barrier only
        // when no car stands on them.
        if (index != hover) {
            if (!occupied)
                DrawBarrier(index);
            draw(data.BuildMode ? lit : idle);
        } else if (data.SelectedTask != -1) {
            draw(idle);
        } else if (carried == -1) {
            if (occupied) {
                draw(idle);
            } else if (place.Value <= 0) {
                draw(lit);
            } else if (!PlaceClickStep(index)) {
                draw(idle);
            } else {
                // The click may have opened a panel; the place itself is unchanged.
                DrawBarrier(index);
                // After a click step, the place is lit in build mode and a passive place stays
                // idle. Otherwise it is lit, with its label placed 5 pixels right of and 20 above
                // the sprite.
                if (data.BuildMode) {
                    draw(lit);
                } else if (passive) {
                    draw(idle);
                } else {
                    draw(lit);
                    data.PlaceLabelVisible = true;
                    data.PlaceLabelType = place.Type;
                    data.PlaceLabelX = bx + 5;
                    data.PlaceLabelY = by - 20;
                }
            }
        } else if (occupied) {
            draw(idle);
        } else if (place.ServiceDX == 0 || passive) {
            barrierThen(idle);
        } else if (carried == kRepairTruck) {
            if (place.IsBroken())
                draw(lit);
            else
                barrierThen(idle);
        } else if (place.IsBroken()) {
            barrierThen(idle);
        } else if (special > 1) {
            if (special == place.Type)
                draw(lit);
            else
                barrierThen(idle);
        } else if (IdValue(data.Resource, place.Type) > 0) {
            // A place with resource left is lit and still passes through DrawBarrier, which draws
            // nothing unless the place is broken.
            barrierThen(lit);
        } else if (special == place.Type) {
            draw(lit);
        } else {
            barrierThen(idle);
        }
    }
}

bool MenuOver::PlaceClickStep(int index)
{
    GameData& data = GameData::Instance();
    // Race levels count a held left button, true in every frame it is held; other levels count a
    // single click and consume it.
    const bool race = data.Level >= kFirstRaceLevel;
    const bool counts = race ? data.LeftButtonDown : data.MouseClicked;
    // With no click, the caller draws the hovered place lit, so true is returned.
    if (!counts)
        return true;
    // The game is unpaused as soon as a click counts, even when the tutorial then rejects it.
    data.SetPause(false);
    if (!race)
        data.ConsumeClick();
    Story& story = Story::Instance();
    const PlaceRecord& place = data.Places[static_cast<std::size_t>(index)];
    // The tutorial rejects clicks on places away from its plot while help3 or help4 is set, and on
    // any type other than 6 while help7 is set.
    if (data.Tutorial
        && (TutorialHoldsPlot(story, place.X, place.Y)
            || (story.FlagPresent("help7") && place.Type != kTutorialPlaceType)))
        return false;
    // On race levels, types 25, 26 and 27 open the ratings view with selected task 6, 11 or 5
    // instead of a place panel.
    if (IsRaceLevel(data.Level) && (place.Type == 25 || place.Type == 26 || place.Type == 27)) {
        data.UpgradePanelOpen = false;
        data.RatingsOpen = true;
        data.InGameMenuOpen = false;
        data.SetPause(false);
        data.SelectedTask = place.Type == 25 ? 6 : place.Type == 26 ? 11 : 5;
        return true;
    }
    // In the carrier campaign tutorial, the first place panel opened while help7 is set moves the
    // step on to help8.
    if (!data.PlacePanelOpen && data.Modus == kCarrierCampaign && data.Tutorial && story.FlagPresent("help7")) {
        story.RemoveFlag("help7");
        story.SetFlag("help8");
        data.SpeechFadeOut = true;
    }
    OpenPlacePanel(data, index);
    return true;
}

void MenuOver::DrawPlacesPassive()
{
    GameData& data = GameData::Instance();
    const bool debug = GameConfig::Instance().debug;
    int mx = 0;
    int my = 0;
    const bool mouse = MousePoint(mx, my);
    for (std::size_t i = 0; i < data.Places.size(); ++i) {
        const PlaceRecord& place = data.Places[i];
        const int index = static_cast<int>(i);
        if (place.Type >= kFirstObjectType) {
            // Objects of hidden types show only in debug mode, and all objects here use the
            // place's own alpha.
            if (!debug && place.Type >= kFirstHiddenObjectType)
                continue;
            ImageSets[kTreesSet].Draw(
                ToWideString(place.Texture + ".png").c_str(), place.X, place.Y, 0, 0, 255, 255, 255, place.Alpha);
            continue;
        }
        const int bx = PlaceImageX(place);
        const int by = PlaceImageY(place);
        const std::wstring idle = Idle(place.Texture);
        const std::wstring lit = Highlighted(place.Texture);
        int w = 0;
        int h = 0;
        ImageSets[kMainSet].GetImageSize(idle.c_str(), w, h);
        DrawBarrier(index);
        // With the build panel open and no confirm dialog, a place under the mouse above the HUD
        // is drawn tinted 255, 255, 155, and a taken click switches the panel to that place.
        if (data.ShowBuild && !data.ConfirmDialogOpen && mouse && my < kHudTop && MenuInRect(bx, by, bx + w, by + h)) {
            if (TakeClick())
                OpenPlacePanel(data, index);
            ImageSets[kMainSet].Draw(lit.c_str(), bx, by, 0, 0, 255, 255, 155, place.Alpha);
        } else {
            DrawStation(idle, bx, by, place.Alpha);
        }
        // Passive places get their lit sprite drawn on top in debug or build mode.
        if (GameData::IsPassivePlaceKind(place.Type) && (debug || data.BuildMode))
            DrawStation(lit, bx, by, place.Alpha);
    }
}

void MenuOver::DrawBarrier(int index)
{
    const GameData& data = GameData::Instance();
    if (!data.IsPlaceIndex(index))
        return;
    const PlaceRecord& place = data.Places[static_cast<std::size_t>(index)];
    if (GameData::IsPassivePlaceKind(place.Type))
        return;
    // A working place shows no barrier while it has resource left or while its reservoir value is
    // 0 or less; a broken place always gets one.
    if (!place.IsBroken() && (IdValue(data.Resource, place.Type) > 0 || IdValue(data.Reservoar, place.Type) <= 0))
        return;
    struct Barrier {
        const wchar_t* sprite;
        int dx;
        int dy;
    };
    Barrier barrier {L"barrier_01.png", 0, 0};
    // Directions 1, 3, 7 and 9 each pick a sprite and an offset; any other direction keeps
    // barrier_01 at the image corner.
    switch (place.Direction) {
    case 1: barrier = {L"barrier_01.png", 110, 30}; break;
    case 3: barrier = {L"barrier_02.png", -15, 30}; break;
    case 7: barrier = {L"barrier_01.png", 25, 75}; break;
    case 9: barrier = {L"barrier_02.png", 95, 82}; break;
    default: break;
    }
    DrawStation(barrier.sprite, SaturatingAdd(PlaceImageX(place), barrier.dx),
        SaturatingAdd(PlaceImageY(place), barrier.dy), Alpha());
}

void MenuOver::DrawDebugMarkers()
{
    const GameData& data = GameData::Instance();
    auto marker
        = [this](const wchar_t* name, int x, int y) { ImageSets[kMainSet].Draw(name, x, y, 0, 0, 255, 0, 0, 255); };
    // Each of the two exit paths is drawn as a closed loop, with the modulo joining the last point
    // back to the first. A path whose first x is 0 is skipped.
    for (std::size_t k = 0; k < 2; ++k) {
        const auto& xs = data.OutPathX[k];
        const auto& ys = data.OutPathY[k];
        if (xs[0] == 0)
            continue;
        if (g_render)
            g_render->SetColour(kDebugRed);
        for (std::size_t p = 0; p < xs.size(); ++p) {
            const std::size_t q = (p + 1) % xs.size();
            const Vertex2D line[2] = {{static_cast<float>(xs[p]), static_cast<float>(ys[p])},
                {static_cast<float>(xs[q]), static_cast<float>(ys[q])}};
            if (g_render)
                g_render->DrawLines(line, 1, false);
            marker(L"z.png", xs[p], ys[p]);
        }
    }
    // Queue slots with a negative car type are skipped. The others get z.png at the slot and
    // zb.png 70 pixels right and 70 down.
    for (const StackRecord& slot : data.Stacks) {
        if (slot.AutoType < 0)
            continue;
        marker(L"z.png", slot.X, slot.Y);
        marker(L"zb.png", slot.X + 70, slot.Y + 70);
    }
}

}  // namespace Scene
