// The build panel's catalogue: the place types that may be built on the chosen free plot, five per page
// with their prices, the details of the entry under the mouse, and building it.
#include <algorithm>

#include "app/engine_pointers.h"
#include "app/log.h"
#include "app/settings/game_config.h"
#include "app/ui/composed_line.h"
#include "app/ui/game_fonts.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/story.h"
#include "scene/build_cost.h"
#include "scene/css_colour.h"
#include "scene/draw_functions.h"
#include "scene/hud_text.h"
#include "scene/menu_build.h"
#include "vantoru/font.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
// The office kind is never offered in the catalogue, whatever its price.
constexpr int kOfficeKind = 1;
// Type ids from 24 up are never offered.
constexpr int kFirstUnbuildableKind = 24;
// Vocabulary index of a place kind's name is 48 plus its id.
constexpr int kFirstPlaceName = 48;
constexpr int kPriceLabel = 27;
constexpr int kBonus1Label = 28;
constexpr int kBonus2Label = 238;
constexpr int kHintBuildable = 167;
constexpr int kHintNoMoney = 19;
constexpr int kHintNoBonus = 224;
// Cells start at x 460 and are 96 apart, so a full page of five covers x 460 to 940, just before
// the right arrow at 950.
constexpr int kFirstCellX = 460;
constexpr int kCellPitch = 96;
constexpr int kCellWidth = 96;
constexpr int kCellHeight = 95;
constexpr int kArrowWidth = 66;
constexpr int kArrowHeight = 78;
constexpr int kLeftArrowX = 390;
constexpr int kRightArrowX = 950;
constexpr int kDescriptionWidth = 216;
constexpr int kDescriptionLineHeight = 13;
// The build hint switches between shown and hidden each time more than 0.3 s has passed.
constexpr double kHintBlinkSeconds = 0.3;
// Kinds the carrier campaign lets a level have two of.
constexpr int kBioKind = 10;
constexpr int kDieselKind = 8;
constexpr ArgbColour kWhite = 0xFFFFFFFFu;
constexpr ArgbColour kNameColour = 0xFF073C69u;
constexpr ArgbColour kYellow = 0xFFFFFF00u;

// Width in pixels of the text in the font; with no font this is 0.
int TextWidth(const std::wstring& text, iFont* font)
{
    int extent[2] = {0, 0};
    if (font)
        font->GetTextExtent(text.c_str(), extent);
    return extent[0];
}

// Nothing is drawn without a renderer or a font.
void DrawTextIn(ArgbColour colour, bool shadow, const std::wstring& text, int x, int y, iFont* font)
{
    if (!g_render || !font)
        return;
    g_render->SetColour(colour);
    if (shadow)
        g_render->DrawTextShadow(font, x, y, text.c_str(), 1.0f, 0);
    else
        g_render->DrawText(font, x, y, text.c_str(), 1.0f, 0);
}

BuildCost CostOf(const PlaceType& type) { return BuildCost {type.Price, type.BonusPrice1, type.BonusPrice2}; }

// The script's own allowance in the carrier campaign: the type is one the level lets the player build,
// and the station has none of it yet (two bio fuel places on level 15, two diesel places on 3 and 9).
bool CarrierAllows(const GameData& data, int id)
{
    // The count is limited to the list's real size: a count of 7 over a list of 5 reads 5 ids, and
    // a negative count allows nothing.
    const int count = std::clamp(data.NumberForBuildCount, 0, static_cast<int>(data.NumbersForBuild.size()));
    const auto allowed = data.NumbersForBuild.begin();
    if (std::find(allowed, allowed + count, id) == allowed + count)
        return false;
    // Number of places of this kind already on the station.
    const int existing = Story::Instance().ExistWorkPlace(id);
    // On level 15 every kind other than bio fuel is refused, even when the level's list holds it.
    if (data.Level == 15)
        return id == kBioKind && existing < 2;
    // Diesel on levels 3 and 9 may be built while fewer than two exist; every other listed kind
    // falls through to the one-only rule below.
    if ((data.Level == 3 || data.Level == 9) && id == kDieselKind && existing < 2)
        return true;
    return existing == 0;
}

bool Offered(const GameData& data, const PlaceType& type)
{
    // Negative ids name no place kind and no price slot.
    if (type.Id < 0 || type.Id >= kFirstUnbuildableKind || type.Id == kOfficeKind)
        return false;
    // A type is offered only when it has a price and faces the same way as the chosen lot.
    if (type.Price == 0 || type.Direction != data.BuildLotDirection)
        return false;
    // Outside the carrier campaign no script allowance is needed.
    return data.Modus != kCarrierCampaign || CarrierAllows(data, type.Id);
}

// Leaves the catalogue and the place panel, hides the build panel and lets the game run again.
void CloseCatalogue(GameData& data)
{
    data.BuildListOpen = false;
    data.SetPause(false);
    data.ShowBuild = false;
    data.PlacePanelOpen = false;
}
}  // namespace

// Collects the indexes of the offered place types. With none, the panel closes and false is
// returned. Otherwise paging restarts at the first entry and BuildSelection is set to 0, so the
// list is not built again on the next frame.
bool MenuBuild::BuildEntryList()
{
    GameData& data = GameData::Instance();
    Entries.clear();
    for (std::size_t i = 0; i < data.PlaceTypes.size(); ++i) {
        if (Offered(data, data.PlaceTypes[i]))
            Entries.push_back(static_cast<int>(i));
    }
    EntryCount = static_cast<int>(Entries.size());
    if (EntryCount == 0) {
        CloseCatalogue(data);
        return false;
    }
    PageStart = 0;
    data.BuildSelection = 0;
    return true;
}

void MenuBuild::UpdateCatalogue()
{
    GameData& data = GameData::Instance();
    // A BuildSelection of -1 asks for the list to be built afresh; if it comes out empty the panel
    // has already been closed.
    if (data.BuildSelection == -1 && !BuildEntryList())
        return;
    // The list was built from the catalogue as it stood; an entry the script has since taken away
    // closes the panel rather than pointing past the catalogue.
    const bool stale = std::any_of(Entries.begin(), Entries.end(),
        [&](int index) { return index < 0 || index >= static_cast<int>(data.PlaceTypes.size()); });
    if (EntryCount == 0 || stale) {
        CloseCatalogue(data);
        return;
    }
    // PageStart is kept on a page boundary inside the list: with 12 entries it may be at most 10,
    // giving pages starting at 0, 5 and 10.
    PageStart = std::clamp(PageStart, 0, (EntryCount - 1) / kEntriesPerPage * kEntriesPerPage);
    const int y0 = Y + 50;
    // The first entry of the page is the default for the details box; DrawCatalogueCell moves
    // HoveredEntry to the cell under the mouse.
    HoveredEntry = PageStart;
    ShowDescriptionOf(data.PlaceTypes[Entries[HoveredEntry]].Id);
    // With 12 entries and PageStart 10 the page ends at 12, so only two cells are drawn.
    const int pageEnd = std::min(PageStart + kEntriesPerPage, EntryCount);
    for (int l = PageStart; l < pageEnd; ++l)
        DrawCatalogueCell(l, kFirstCellX + kCellPitch * (l - PageStart), y0);
    // A click on an arrow changes PageStart only for the next frame; this frame's cells are
    // already drawn.
    DrawPaging(y0);
    // Details are drawn last, so they show the entry hovered in this frame's cells.
    DrawEntryDetails(data.PlaceTypes[Entries[HoveredEntry]]);
}

void MenuBuild::DrawCatalogueCell(int entry, int x, int y0)
{
    GameData& data = GameData::Instance();
    // A copy: building changes the lists the reference would point into.
    const PlaceType type = data.PlaceTypes[Entries[entry]];
    if (MenuInRect(x, y0, x + kCellWidth, y0 + kCellHeight)) {
        DrawSprite(L"menue_auswahlfeld_over_x.png", x, y0);
        // The picture under the mouse looks at the money only.
        const bool money = data.Money >= type.Price;
        DrawSprite(ToWideString(type.BaseName) + (money ? L"_99.png" : L"_99_bw.png"), x, y0);
        HoveredEntry = entry;
        ShowDescriptionOf(type.Id);
        const bool bonusCovered = BonusesCovered(CostOf(type));
        // Building needs a positive price, enough money and both bonus prices covered.
        const bool buildable = type.Price > 0 && data.Money >= type.Price && bonusCovered;
        // A click builds at once; the rest of this frame still draws from the copied type.
        if (buildable && data.MouseClicked)
            BuildPlace(type);
        DrawBuildHint(type, buildable, bonusCovered);
    } else {
        DrawSprite(L"menue_baufeld_x.png", x, y0);
        // A cell not under the mouse is drawn in colour only when money and both bonuses cover the
        // whole cost.
        const bool covered = CostCovered(CostOf(type));
        DrawSprite(ToWideString(type.BaseName) + (covered ? L"_99.png" : L"_99_bw.png"), x, y0);
    }
    if (g_render) {
        SetCssShadow(Css::PriceTextShadow);
        // Here PriceText is used without the fade alpha that DrawPrice applies.
        g_render->SetColour(data.Money < type.Price ? CssArgb(Css::PriceText) : kWhite);
        DrawTextRight(true, std::to_wstring(type.Price), x + 88, y0 + 57, g_font2);
        data.ApplyDefaultTextShadow();
    }
}

void MenuBuild::DrawPaging(int y0)
{
    // The left arrow appears only when a previous page exists.
    if (PageStart > 0) {
        if (MenuInRect(kLeftArrowX, y0, kLeftArrowX + kArrowWidth, y0 + kArrowHeight)) {
            DrawSprite(L"arrow_left_over.png", kLeftArrowX, y0);
            // One taken click moves back one page.
            if (TakeClick())
                PageStart -= kEntriesPerPage;
        } else {
            DrawSprite(L"arrow_left.png", kLeftArrowX, y0);
        }
    }
    // The right arrow appears only when entries follow this page: with 12 entries and PageStart 5,
    // 10 is below 12, so it is shown.
    if (PageStart + kEntriesPerPage < EntryCount) {
        if (MenuInRect(kRightArrowX, y0, kRightArrowX + kArrowWidth, y0 + kArrowHeight)) {
            DrawSprite(L"arrow_right_over.png", kRightArrowX, y0);
            if (TakeClick())
                PageStart += kEntriesPerPage;
        } else {
            DrawSprite(L"arrow_right.png", kRightArrowX, y0);
        }
    }
}

void MenuBuild::DrawEntryDetails(const PlaceType& type)
{
    GameData& data = GameData::Instance();
    // The name of the kind stands just above the panel.
    DrawTextIn(kNameColour, true, Vocab(kFirstPlaceName + type.Id), X + 12, Y - 1, g_font2);
    const int fx = X + 155;
    const int fy = Y + 15;
    DrawSprite(L"menue_textfeld.png", fx, fy);
    // The loaded description is wrapped to 216 px in g_font1; line i is drawn at fy + 10 + 13 * i.
    data.TextWrap(false, data.PlaceDescription, kDescriptionWidth, g_font1);
    const ArgbColour textColour = Faded(5, 88, 140);
    for (std::size_t i = 0; i < data.WrappedLines.size(); ++i) {
        DrawTextIn(textColour, false, data.WrappedLines[i], fx + 15,
            fy + 10 + kDescriptionLineHeight * static_cast<int>(i), g_font1);
    }
    DrawTextIn(textColour, false, Vocab(kPriceLabel), fx + 15, fy + 70, g_font1);
    DrawSprite(L"menue_zahlenfeld.png", fx + 175, fy + 70);
    // The price is shown red-toned against the money when the money is lower.
    DrawPrice(type.Price, data.Money, fx + 215, fy + 70, Alpha(), g_font1);
    const Story& story = Story::Instance();
    // Bonus rows are drawn only for a bonus price above zero, each against the player's own bonus
    // of that number.
    if (type.BonusPrice1 > 0) {
        DrawTextIn(Faded(7, 60, 105), false, Vocab(kBonus1Label), fx + 15, fy + 90, g_font1);
        DrawSprite(L"menue_zahlenfeld2.png", fx + 197, fy + 90);
        DrawPrice(type.BonusPrice1, story.GetMyBonus(1), fx + 215, fy + 90, Alpha(), g_font1);
    }
    if (type.BonusPrice2 > 0) {
        DrawTextIn(Faded(7, 60, 105), false, Vocab(kBonus2Label), fx + 15, fy + 90, g_font1);
        DrawSprite(L"menue_zahlenfeld2.png", fx + 197, fy + 90);
        DrawPrice(type.BonusPrice2, story.GetMyBonus(2), fx + 215, fy + 90, Alpha(), g_font1);
    }
    data.ApplyDefaultTextShadow();
    // The frame, then the type's own picture on top of it.
    DrawSprite(L"menue_baufeld.png", X + 4, Y + 15);
    DrawSprite(ToWideString(type.Texture) + L".png", X + 4, Y + 15);
}

bool MenuBuild::BuildPlace(const PlaceType& type)
{
    GameData& data = GameData::Instance();
    Story& story = Story::Instance();
    // In the carrier tutorial, building moves the script from step help5 to help6 and fades out
    // the current speech.
    if (data.Modus == kCarrierCampaign && story.FlagPresent("help5") && data.Tutorial) {
        story.RemoveFlag("help5");
        story.SetFlag("help6");
        data.SpeechFadeOut = true;
    }
    // The click is used up before anything else, so the same click does not act again this frame.
    data.ConsumeClick();
    // BuildLot must index a lot; if not, build mode is left and the game unpaused without
    // building.
    if (data.BuildLot < 0 || data.BuildLot >= static_cast<int>(data.Fundaments.size())) {
        Log().Message(L"ERROR, not found place %d", type.Id);
        data.BuildListOpen = false;
        data.BuildMode = false;
        data.SetPause(false);
        return false;
    }
    FundamentRecord& lot = data.Fundaments[data.BuildLot];
    // The lot's old value is kept so the lot can be made free again if no place appears.
    const int lotValue = lot.Value;
    const int x = lot.X;
    const int y = lot.Y;
    // The lot is marked with the kind before CreatePlace is called.
    lot.Value = type.Id;
    data.CreatePlace(type.Id, x, y, lot.Direction, type.Price);

    data.SelectedPlace = -1;
    // The new place is found by kind and position; if several match, the last one stays selected,
    // and each match starts at alpha 5.
    for (std::size_t i = 0; i < data.Places.size(); ++i) {
        PlaceRecord& place = data.Places[i];
        if (place.Type == type.Id && place.X == x && place.Y == y) {
            data.SelectedPlace = static_cast<int>(i);
            place.Alpha = 5;
        }
    }
    if (data.SelectedPlace == -1) {
        Log().Message(L"ERROR, not found place %d", type.Id);
        // Nothing stands on the plot: it stays free.
        data.Fundaments[data.BuildLot].Value = lotValue;
        data.BuildListOpen = false;
        data.BuildMode = false;
        data.SetPause(false);
        return false;
    }

    PlaceRecord& place = data.Places[data.SelectedPlace];
    place.Value = type.Price;
    place.Texture = type.Texture;
    // The catalogue's sizes are never filled; the size the station view measured stays.
    if (type.SpriteWidth != 0 || type.SpriteHeight != 0) {
        place.SpriteWidth = type.SpriteWidth;
        place.SpriteHeight = type.SpriteHeight;
    }
    place.ServiceDX = type.ServiceDX;
    place.ServiceDY = type.ServiceDY;
    // The place's sale price comes from the per-kind price table, and its stock starts full at the
    // kind's reservoir size.
    place.Price = data.Price[type.Id];
    data.Resource[type.Id] = data.Reservoar[type.Id];
    // Payment is made only after the place was found.
    PayCost(CostOf(type));

    // The script's event point is 100 px right of the place, and WorkingPlace tells it the kind
    // just built.
    data.EventX = place.X + 100;
    data.EventY = place.Y;
    data.WorkingPlace = place.Type;
    story.CallScriptFunction("ok_build");

    // A successful build closes every part of the panel and leaves build mode.
    data.ShowBuild = false;
    data.PlacePanelOpen = false;
    data.BuildListOpen = false;
    data.BuildMode = false;
    data.SetPause(false);
    return true;
}

void MenuBuild::DrawBuildHint(const PlaceType& type, bool buildable, bool bonusCovered)
{
    if (!g_render)
        return;
    const std::wstring name = Vocab(kFirstPlaceName + type.Id);
    // Hint text: buildable gives 167; not buildable but bonuses covered means money is short (19);
    // otherwise a bonus is short (224).
    const std::wstring hint = Vocab(buildable ? kHintBuildable : bonusCovered ? kHintNoMoney : kHintNoBonus);
    // The hint is toggled after each 0.3 s, so it blinks while the name stays steady.
    if (HintBlinkTimer.Elapsed() > kHintBlinkSeconds) {
        HintBlinkTimer.Restart();
        HintBlink = 1 - HintBlink;
    }
    const ArgbColour hintColour = buildable ? kWhite : kYellow;
    g_render->SetShadowColour(0, 0, 0, 255);
    // Right to left, the hint starts at X + 465 and the name follows 5 px after it; left to right,
    // the name starts there and the hint follows 10 px after the name.
    if (RightToLeft(GameConfig::Instance().language)) {
        // Right to left: the hint stands before the name.
        if (HintBlink == 1)
            DrawTextIn(hintColour, true, hint, X + 465, Y + 28, g_font2);
        DrawTextIn(kNameColour, true, name, X + TextWidth(hint, g_font2) + 470, Y + 28, g_font2);
    } else {
        DrawTextIn(kNameColour, true, name, X + 465, Y + 28, g_font2);
        if (HintBlink == 1)
            DrawTextIn(hintColour, true, hint, X + TextWidth(name, g_font2) + 475, Y + 28, g_font2);
    }
    // Sets the same light shadow colour that DrawConfirmation also sets back after its text.
    g_render->SetShadowColour(193, 209, 222, 255);
}

}  // namespace Scene
