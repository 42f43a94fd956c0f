// The build panel's place panel: the upgrades a place can still get, buying them, asking for its repair,
// and its demolition after a confirmation.
#include <cmath>

#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "app/ui/game_fonts.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/story.h"
#include "scene/build_cost.h"
#include "scene/css_colour.h"
#include "scene/draw_functions.h"
#include "scene/hud_text.h"
#include "scene/menu_build.h"
#include "scene/upgrade_pictures.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
// On race levels, kinds above 24 get no name and no description in the place panel.
constexpr int kLastRaceKindShown = 24;
constexpr int kFirstPlaceName = 48;
constexpr int kUpgradesLabel = 166;
constexpr int kDemolishQuestion = 240;
constexpr int kYes = 16;
constexpr int kNo = 17;
constexpr int kPriceLabel = 27;
constexpr int kBonus1Label = 28;
constexpr int kBonus2Label = 238;
// Upgrade cells are 100 px squares 105 px apart, starting at x 410: the fourth cell starts at 725.
constexpr int kFirstCellX = 410;
constexpr int kCellPitch = 105;
constexpr int kCellSize = 100;
constexpr int kButtonWidth = 155;
constexpr int kButtonHeight = 35;
// The confirmation dialog is drawn at 185 of 255 opacity.
constexpr int kConfirmAlpha = 185;
// Vertical step between wrapped lines drawn by DrawWrapped.
constexpr int kLineHeight = 11;
constexpr int kRowTextWidth = 230;
// Starting best distance; a stack this far away or more is never chosen.
constexpr double kNoDistance = 99999.0;

// Upgrade ids with an action of their own.
constexpr int kUpgradePump = 0;
constexpr int kUpgradeStaff = 1;
constexpr int kUpgradeControl = 7;
constexpr int kUpgradeRepair = 16;
constexpr int kUpgradeFloor = 17;
constexpr int kUpgradeReservoirs = 18;
constexpr int kUpgradeDemolish = 19;
// Staff a place gets from the pump upgrade (4) and from the extra staff upgrade (2).
constexpr int kPumpStaff = 4;
constexpr int kExtraStaff = 2;
constexpr int kFloorVariant = 2;
// Value written into each fuel kind's reservoir by the reservoir upgrade.
constexpr int kLargeReservoir = 5000;

void DrawPlainText(ArgbColour colour, const std::wstring& text, int x, int y)
{
    if (!g_render || !g_font1)
        return;
    g_render->SetColour(colour);
    g_render->DrawText(g_font1, x, y, text.c_str(), 1.0f, 0);
}

// Wraps the text to the width in g_font1 and draws its lines 11 pixels apart; the number of lines.
int DrawWrapped(ArgbColour colour, const std::wstring& text, int x, int y, int width)
{
    // The returned line count lets DrawPlaceDescription place the next block below the text.
    GameData& data = GameData::Instance();
    data.TextWrap(false, text, width, g_font1);
    const std::vector<std::wstring> lines = data.WrappedLines;
    for (std::size_t n = 0; n < lines.size(); ++n)
        DrawPlainText(colour, lines[n], x, y + kLineHeight * static_cast<int>(n));
    return static_cast<int>(lines.size());
}
}  // namespace

// Leaves BuildListOpen and ConfirmDialogOpen as they are.
void MenuBuild::ClosePanel()
{
    GameData& data = GameData::Instance();
    data.PlacePanelOpen = false;
    data.SetPause(false);
    data.ShowBuild = false;
}

// A row is affordable only when money and both bonuses cover its full cost.
bool MenuBuild::RowAffordable(int row) const
{
    return CostCovered(BuildCost {RowPrice[row], RowBonus1[row], RowBonus2[row]});
}

// Pays only the row's two bonus prices, with a money price of zero.
void MenuBuild::PayRowBonuses(int row) { PayCost(BuildCost {0, RowBonus1[row], RowBonus2[row]}); }

// Rows are made of the upgrades for this place's kind that it does not have yet, in the order of
// GameData::Upgrades. BuildSelection is reset first, so the rows are built once per opening, and
// an invalid place leaves no rows.
void MenuBuild::BuildRows(int place)
{
    GameData& data = GameData::Instance();
    data.BuildSelection = 0;
    RowCount = 0;
    if (!data.IsPlaceIndex(place))
        return;
    const PlaceRecord& p = data.Places[place];
    for (const UpgradeRecord& u : data.Upgrades) {
        if (u.PlaceType != p.Type || data.PlaceHasUpgrade(place, u.UpgradeId))
            continue;
        // The floor upgrade is left out once the floor is already the variant it installs.
        if (u.UpgradeId == kUpgradeFloor && data.BodenType == kFloorVariant)
            continue;
        // A broken place offers only its repair; a working one never does.
        if (p.IsBroken() != (u.UpgradeId == kUpgradeRepair))
            continue;
        // The row store holds ten; further definitions are not shown.
        if (RowCount == kRowSlots)
            break;
        RowPrice[RowCount] = u.Price;
        RowBonus1[RowCount] = u.BonusPrice1;
        RowBonus2[RowCount] = u.BonusPrice2;
        RowUpgrade[RowCount] = u.UpgradeId;
        ++RowCount;
    }
    // The description shown is the one for the place's kind.
    ShowDescriptionOf(p.Type);
}

void MenuBuild::DrawPlacePanel()
{
    GameData& data = GameData::Instance();
    // A BuildSelection of -1 asks for the rows to be built again.
    if (data.BuildSelection == -1)
        BuildRows(data.SelectedPlace);
    // When Yes was pressed the dialog has already closed the panel and nothing more is drawn;
    // otherwise the panel is drawn after the dialog in the same frame.
    if (data.ConfirmDialogOpen && DrawConfirmation(data.SelectedPlace))
        return;
    const int place = data.SelectedPlace;
    if (!data.IsPlaceIndex(place))
        return;

    DrawUpgradeCells();
    // The cells' actions may have changed the place list; the selection follows its place.
    const int p = data.SelectedPlace;
    if (!data.IsPlaceIndex(p))
        return;
    const PlaceRecord& record = data.Places[p];
    // The place's picture is shown only below the first race level.
    if (data.Level < kFirstRaceLevel) {
        DrawSprite(L"menue_baufeld.png", X + 4, Y + 15);
        DrawSprite(ToWideString(record.Texture) + L".png", X + 4, Y + 15);
    }
    DrawSprite(L"menue_textfeld.png", X + 155, Y + 15);
    // A hovered upgrade cell shows its details in place of the place's description.
    if (HoveredEntry >= 0 && HoveredEntry < RowCount) {
        DrawRowDetails(HoveredEntry);
        return;
    }
    if (data.Level >= kFirstRaceLevel && record.Type > kLastRaceKindShown)
        return;
    if (g_render && g_font2) {
        g_render->SetColour(Faded(7, 60, 105));
        g_render->DrawTextShadow(g_font2, X + 8, Y, Vocab(kFirstPlaceName + record.Type).c_str(), 1.0f, 0);
    }
    // Description text box 230 px wide, starting at the text field's corner.
    DrawPlaceDescription(p, X + 155, Y + 15, kRowTextWidth);
}

bool MenuBuild::DrawConfirmation(int place)
{
    GameData& data = GameData::Instance();
    const GameConfig& config = GameConfig::Instance();
    int w = 0;
    int h = 0;
    ImageSets[kMainSet].GetImageSize(L"menue_dual.png", w, h);
    // The dialog is centred: on a 1024 by 768 screen a 400 by 300 dialog starts at 312, 234.
    const int px = config.GetWidth() / 2 - w / 2;
    const int py = config.GetHeight() / 2 - h / 2;
    ImageSets[kMainSet].Draw(L"menue_dual.png", px, py, 0, 0, 255, 255, 255, kConfirmAlpha);
    if (g_render) {
        g_render->SetColour(Faded(255, 255, 0));
        g_render->SetShadowColour(0, 0, 0, 255);
        DrawTextCentered(true, Vocab(kDemolishQuestion), px, py + 40, w, g_font3);
        g_render->SetShadowColour(193, 209, 222, 255);
    }
    // The help pointer is placed 78 px in from the dialog's left edge and 145 px above its bottom.
    data.HelpPointerX = px + 78;
    data.HelpPointerY = py + h - 145;

    if (TextButton(false, g_font2, L"menue_button_kurz_off.png", L"menue_button_kurz_over2.png", Vocab(kYes), px + 48,
            py + h - 43, kButtonWidth, kButtonHeight, 7, 60, 105, 156, 45, 31)) {
        data.ConfirmDialogOpen = false;
        Story& story = Story::Instance();
        // In the carrier tutorial, confirming moves the script from step help3 to help4.
        if (data.Modus == kCarrierCampaign && story.FlagPresent("help3") && data.Tutorial) {
            story.RemoveFlag("help3");
            story.SetFlag("help4");
            data.SpeechFadeOut = true;
        }
        // The row is checked while RowCount still belongs to this panel; an out-of-range
        // ConfirmRow means nothing is paid.
        const int row = ConfirmRow >= 0 && ConfirmRow < RowCount ? ConfirmRow : -1;
        if (data.IsPlaceIndex(place)) {
            // The script gets the place's event point and kind before the place is removed.
            data.EventX = data.Places[place].X + 100;
            data.EventY = data.Places[place].Y;
            data.WorkingPlace = data.Places[place].Type;
            story.CallScriptFunction("ok_demolish");
            // The script may have changed the place list; the selection follows the place.
            const int p = data.SelectedPlace;
            if (data.IsPlaceIndex(p)) {
                // FreeLot reads the place's position and kind, so it must run before RemovePlace.
                FreeLot(p);
                data.RemovePlace(p);
            }
        }
        data.PlacePanelOpen = false;
        data.SetPause(false);
        data.ShowBuild = false;
        // The demolition row's full cost is paid after the place is gone.
        if (row != -1)
            PayCost(BuildCost {RowPrice[row], RowBonus1[row], RowBonus2[row]});
        return true;
    }
    // No closes the dialog and hides the panel without clearing PlacePanelOpen.
    if (TextButton(false, g_font2, L"menue_button_kurz_off.png", L"menue_button_kurz_over2.png", Vocab(kNo),
            px + w - 203, py + h - 43, kButtonWidth, kButtonHeight, 7, 60, 105, 156, 45, 31)) {
        data.ConfirmDialogOpen = false;
        data.SetPause(false);
        data.ShowBuild = false;
    }
    return false;
}

void MenuBuild::DrawUpgradeCells()
{
    GameData& data = GameData::Instance();
    // Reset every frame, so with no cell under the mouse the place's description is shown.
    HoveredEntry = -1;
    if (RowCount <= 0)
        return;
    if (g_render && g_font2) {
        g_render->SetColour(0xFF073C69u);
        g_render->DrawTextShadow(g_font2, 418, Y + 18, Vocab(kUpgradesLabel).c_str(), 1.0f, 0);
    }
    const int y0 = Y + 40;
    for (int j = 0; j < RowCount; ++j) {
        const int x = kFirstCellX + kCellPitch * j;
        // While the dialog is open no cell reacts, so nothing behind it can be bought.
        if (!data.ConfirmDialogOpen && MenuInRect(x, y0, x + kCellSize, y0 + kCellSize)) {
            DrawSprite(L"menue_auswahlfeld_over_x.png", x, y0);
            HoveredEntry = j;
            // Hovering alone does nothing; UpgradeAction acts only on a click.
            UpgradeAction(j);
        } else {
            DrawSprite(L"menue_baufeld_x.png", x, y0);
        }
        if (const wchar_t* picture = UpgradePicture(RowUpgrade[j]))
            DrawSprite((RowAffordable(j) ? L"" : L"1") + std::wstring(picture), x, y0);
    }
}

void MenuBuild::DrawRowDetails(int row)
{
    GameData& data = GameData::Instance();
    const ArgbColour label = Faded(7, 60, 105);
    // The upgrade's name is wrapped at the top of the text field, with the price row at Y + 91 and
    // bonus rows at Y + 111.
    DrawWrapped(label, Vocab(kFirstUpgradeName + RowUpgrade[row]), X + 165, Y + 20, kRowTextWidth);
    const int x1 = X + 165;
    DrawPlainText(label, Vocab(kPriceLabel), x1, Y + 91);
    DrawSprite(L"menue_zahlenfeld.png", x1 + 160, Y + 91);
    DrawPrice(RowPrice[row], data.Money, x1 + 200, Y + 91, Alpha(), g_font1);
    const Story& story = Story::Instance();
    if (RowBonus1[row] > 0) {
        DrawPlainText(label, Vocab(kBonus1Label), x1, Y + 111);
        DrawSprite(L"menue_zahlenfeld2.png", x1 + 182, Y + 111);
        DrawPrice(RowBonus1[row], story.GetMyBonus(1), x1 + 200, Y + 111, Alpha(), g_font1);
    }
    if (RowBonus2[row] > 0) {
        DrawPlainText(label, Vocab(kBonus2Label), x1, Y + 111);
        DrawSprite(L"menue_zahlenfeld2.png", x1 + 182, Y + 111);
        DrawPrice(RowBonus2[row], story.GetMyBonus(2), x1 + 200, Y + 111, Alpha(), g_font1);
    }
    data.ApplyDefaultTextShadow();
}

void MenuBuild::UpgradeAction(int row)
{
    GameData& data = GameData::Instance();
    // Acts only for a valid, affordable row with a pending click.
    if (row < 0 || row >= RowCount || !RowAffordable(row) || !data.MouseClicked)
        return;
    Story& story = Story::Instance();
    if (data.Modus == kCarrierCampaign && story.FlagPresent("help8") && data.Tutorial) {
        story.RemoveFlag("help8");
        data.SpeechFadeOut = true;
        story.SetFlag("help9");
    }
    // The click is used up so the panel beneath does not react to it too.
    data.ConsumeClick();
    const int id = RowUpgrade[row];
    // The chosen upgrade id is stored before any case runs, including repair and demolition.
    data.CurrentUpgrade = id;
    const int p = data.SelectedPlace;
    // If the selected place is gone, the panel closes without paying.
    if (!data.IsPlaceIndex(p)) {
        ClosePanel();
        return;
    }
    const BuildCost cost {RowPrice[row], RowBonus1[row], RowBonus2[row]};
    switch (id) {
    case kUpgradePump:
    case kUpgradeStaff: {
        // The place's staff is set outright, and the nearest queue entry gets the same number.
        const int staff = id == kUpgradePump ? kPumpStaff : kExtraStaff;
        data.Places[p].Personal = staff;
        ClosePanel();
        data.AddPlaceUpgrade(p, id);
        PayCost(cost);
        AssignNearestCar(p, 0, staff);
        break;
    }
    case kUpgradeControl:
        // The control upgrade sets MatchingOnly on the place and then installs and pays like the
        // others.
        data.Places[p].MatchingOnly = 1;
        ClosePanel();
        data.AddPlaceUpgrade(p, id);
        PayCost(cost);
        break;
    case kUpgradeRepair: {
        // The script repairs on the flag; nothing is paid or installed here.
        ClosePanel();
        // The repair request is the flag alone; a speech entry with a 3 s delay is queued for the
        // lower panel.
        story.SetFlag("need remont");
        data.HintTimer.Restart();
        SpeechRecord hint;
        hint.Delay = 3.0;
        hint.Panel = L"unten";
        data.QueueSpeech(std::move(hint));
        break;
    }
    case kUpgradeFloor:
        ClosePanel();
        PayCost(cost);
        data.AddPlaceUpgrade(p, id);
        // BodenChanged is set only while the ok_build script runs, so the script can see the new
        // floor.
        data.BodenType = kFloorVariant;
        data.BodenChanged = true;
        story.CallScriptFunction("ok_build");
        data.BodenChanged = false;
        break;
    case kUpgradeReservoirs:
        ClosePanel();
        // Every fuel kind from first to last, both included, gets the large reservoir.
        for (int kind = kFirstFuelKind; kind <= kLastFuelKind; ++kind)
            data.Reservoar[static_cast<std::size_t>(kind)] = kLargeReservoir;
        PayCost(cost);
        data.AddPlaceUpgrade(p, id);
        break;
    case kUpgradeDemolish:
        // Demolition only opens the confirmation and remembers its row; the panel stays open, and
        // paying happens on Yes in DrawConfirmation.
        data.ConfirmDialogOpen = true;
        ConfirmRow = row;
        break;
    // Any other upgrade is simply installed and paid.
    default:
        ClosePanel();
        data.AddPlaceUpgrade(p, id);
        PayCost(cost);
        break;
    }
}

void MenuBuild::AssignNearestCar(int place, int flag, int value)
{
    GameData& data = GameData::Instance();
    if (!data.IsPlaceIndex(place))
        return;
    // Distances are measured from a point 100 px right of and 60 px below the place's position.
    const double px = data.Places[place].X + 100.0;
    const double py = data.Places[place].Y + 60.0;
    double best = kNoDistance;
    int found = -1;
    for (std::size_t k = 0; k < data.Stacks.size(); ++k) {
        // Only a strictly shorter distance wins, and the best is kept truncated: a first stack at
        // 40.7 stores 40, so a later one at 40.3 is not taken.
        const double d = std::hypot(px - data.Stacks[k].X, py - data.Stacks[k].Y);
        if (d < best) {
            best = std::trunc(d);
            found = static_cast<int>(k);
        }
    }
    // A non-zero flag finds the stack but changes nothing.
    if (found != -1 && flag == 0)
        data.Stacks[static_cast<std::size_t>(found)].Staff = value;
}

// The first lot at the place's position holding its kind is set to -1, the free value; if none
// matches, nothing changes.
void MenuBuild::FreeLot(int place)
{
    GameData& data = GameData::Instance();
    if (!data.IsPlaceIndex(place))
        return;
    const PlaceRecord& p = data.Places[place];
    for (FundamentRecord& lot : data.Fundaments) {
        if (lot.X == p.X && lot.Y == p.Y && lot.Value == p.Type) {
            lot.Value = -1;
            return;
        }
    }
}

void MenuBuild::DrawPlaceDescription(int place, int x, int y, int width)
{
    GameData& data = GameData::Instance();
    if (!data.IsPlaceIndex(place))
        return;
    // Description lines start 5 px below the box top, wrapped 20 px narrower than the box.
    const int lines = DrawWrapped(Faded(7, 60, 105), data.PlaceDescription, x + 10, y + 5, width - 20);
    // Installed upgrades follow the description after a 24 px gap: 3 lines put the first at y +
    // 57.
    int yy = y + kLineHeight * lines + 24;
    const std::vector<int> upgrades = data.Places[place].Upgrades;
    for (int id : upgrades) {
        const int n = DrawWrapped(Faded(2, 73, 99), Vocab(kFirstUpgradeName + id), x + 10, yy, width - 20);
        // Each upgrade name is followed by a 6 px gap: a two-line name moves yy down by 28.
        yy += kLineHeight * n + 6;
    }
}

}  // namespace Scene
