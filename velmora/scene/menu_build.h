// The build panel: the place catalogue of a free plot, and the upgrades, repair and demolition of a
// place.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "scene/menu_prototype.h"

class iFont;
struct PlaceType;

namespace Scene {

class MenuBuild : public MenuPrototype {
public:
    static constexpr int kEntriesPerPage = 5;
    static constexpr int kRowSlots = 10;

    MenuBuild();

    void LoadTextures() override;
    void FreeTextures() override;

    // One frame of the panel, while it is visible: the catalogue while GameData::BuildListOpen is set,
    // the place panel while GameData::PlacePanelOpen is set.
    virtual void Update();

    // The place panel: its upgrade rows, the demolish confirmation and the place's description.
    void DrawPlacePanel();
    // Buys the upgrade of row r when a click is pending and the row is affordable.
    void UpgradeAction(int row);
    // Gives the queue entry nearest to the place the staff value (only when flag is 0). It reads no
    // state of the panel: the game state calls it at a level start as well.
    static void AssignNearestCar(int place, int flag, int value);
    // Frees the building plot under the place.
    void FreeLot(int place);
    // GameData::PlaceDescription and the place's installed upgrades, inside a box of the width.
    void DrawPlaceDescription(int place, int x, int y, int width);

    // Drawing routines the help screen uses.
    void DrawArrowRight(int x, int y);
    void DrawUpgradeCell(int upgradeId, int x, int y, int textX, int textY);
    void DrawStaffIcons(int place, int unused, int y);

    int ButtonWidth = 0;
    int ButtonHeight = 0;
    // The catalogue: indexes into GameData::PlaceTypes offered on the chosen plot.
    std::vector<int> Entries;
    int EntryCount = 0;
    int PageStart = 0;     // first entry shown, a multiple of 5
    int HoveredEntry = 0;  // catalogue: the entry under the mouse or PageStart; place panel: the row, -1 none
    int HintBlink = 0;
    cStopwatch HintBlinkTimer;
    // The place panel's upgrade rows.
    int RowCount = 0;
    std::array<int, kRowSlots> RowPrice {};
    std::array<int, kRowSlots> RowBonus1 {};
    std::array<int, kRowSlots> RowBonus2 {};
    std::array<int, kRowSlots> RowUpgrade {};
    int ConfirmRow = 0;  // the row whose demolition awaits confirmation

private:
    // The catalogue of the chosen free plot and its build action.
    void UpdateCatalogue();
    bool BuildEntryList();
    void DrawCatalogueCell(int entry, int x, int y0);
    void DrawPaging(int y0);
    void DrawEntryDetails(const PlaceType& type);
    bool BuildPlace(const PlaceType& type);
    void DrawBuildHint(const PlaceType& type, bool buildable, bool bonusCovered);
    // The place panel's parts.
    void BuildRows(int place);
    bool DrawConfirmation(int place);
    void DrawUpgradeCells();
    void DrawRowDetails(int row);
    void ClosePanel();
    void PayRowBonuses(int row);
    bool RowAffordable(int row) const;
    // Loads the description of a place kind unless it is the one loaded last.
    void ShowDescriptionOf(int placeKind);
    // A price in "%d" right-aligned at x with the price shadow, in "PriceText" with the alpha when the owned
    // amount is below it, else white.
    void DrawPrice(int price, int owned, int x, int y, int alpha, iFont* font);

    int DescriptionKind = -1;  // kind whose description GameData::PlaceDescription holds, -1 none
};

}  // namespace Scene
