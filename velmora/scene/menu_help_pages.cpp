// The help's cards and pages: services, supplies, rules and upgrades for station levels, services, rules
// and upgrades of the three pits for race levels. Pictures come from the other screens' atlases; a screen or
// picture that is missing leaves its part of the card empty.
#include "app/engine_pointers.h"
#include "app/settings/game_config.h"
#include "app/ui/composed_line.h"
#include "app/ui/game_fonts.h"
#include "app/ui/gui_vocabulary.h"
#include "model/game_data.h"
#include "scene/hud_text.h"
#include "scene/menu_build.h"
#include "scene/menu_floor.h"
#include "scene/menu_help.h"
#include "scene/menu_manager.h"
#include "scene/menu_over.h"
#include "scene/menu_submenu.h"
#include "scene/menu_transport.h"
#include "vantoru/font.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
// The rules page moves its skip marker to the next frame every 0.1 s; with kSkipMarkerFrames at 6
// the frames 0..5 loop about every 0.6 s.
constexpr double kRulesStepSeconds = 0.1;
constexpr int kSkipMarkerFrames = 6;
constexpr double kUpgradeCycleSeconds = 2.5;
constexpr int kFirstCycledStation = 6;  // the first card of the upgrade page shows place types 6..10
constexpr int kLastCycledStation = 10;
constexpr int kFirstPlaceTitle = 48;  // entry 48 + place type names the place
// The car drawn on every station service card and on the rules page's road card.
constexpr const wchar_t* kServiceCar = L"gtcar_0002";
// A card's picture holds its drop shadow in its last columns on the right; the card's frame ends before it.
constexpr int kCardShadow = 8;
// The room between a card's frame and its caption.
constexpr int kCardCaptionRoom = 8;

// One card of a service page: x and y are offsets from the help panel's X and Y, task picks both
// the task icon and the place picture, and title is a vocabulary entry.
struct ServiceCard {
    int x, y, task, title;
};
// Five cards in two rows: three about 337 apart, then two at 167 and 508, centred between the
// cards above.
constexpr ServiceCard kServicePage1[]
    = {{0, 10, 6, 181}, {337, 10, 7, 183}, {675, 10, 8, 182}, {167, 195, 9, 184}, {508, 195, 10, 185}};
// Seven cards: two full rows of three, then one centred at 337.
constexpr ServiceCard kServicePage2[] = {{0, 10, 11, 187}, {337, 10, 13, 61}, {675, 10, 14, 62}, {0, 195, 5, 53},
    {337, 195, 2, 50}, {675, 195, 3, 51}, {337, 380, 4, 52}};

// resource picks both the resource icon at the card's left and the place picture at its right;
// task is the icon shown over the supply car.
struct SupplyCard {
    int x, y, resource;
    const wchar_t* car;
    int task, title;
};
constexpr SupplyCard kSupplyPage1[] = {{18, 10, 6, L"lkwbenzin_01", 58, 171}, {510, 10, 8, L"lkwdisel_01", 59, 172},
    {18, 190, 7, L"lkwgas_01", 60, 173}, {508, 190, 9, L"electrocar_0000", 62, 174},
    {260, 370, 10, L"lkwbio_01", 61, 175}};
constexpr SupplyCard kSupplyPage2[] = {{18, 10, 11, L"wheelcar_0000", 65, 170},
    {508, 10, 13, L"foodstuffcar_0000", 64, 176}, {260, 190, 5, L"repaircar_1", 66, 169}};

// place is both the pit's picture and the first task icon; task is the icon shown over the car.
struct RaceServiceCard {
    int x, y, place;
    const wchar_t* car;
    int task, title;
};
constexpr RaceServiceCard kRaceServices[] = {{50, 120, 25, L"gtcar_0002", 6, 181},
    {510, 120, 26, L"racer_0002", 11, 187}, {280, 305, 27, L"sedanstripe_0002", 5, 188}};

// Each helper below looks its screen up here and draws nothing while that slot is empty.
MenuManager& Screens() { return MenuManager::Instance(); }

void DrawCar(const std::wstring& name, int x, int y)
{
    if (MenuTransport* transport = Screens().Transport)
        transport->DrawCarImage(name, x, y);
}

void DrawTask(int x, int y, int task, int frame)
{
    if (MenuTransport* transport = Screens().Transport)
        transport->DrawTaskIcon(x, y, task, frame);
}

void DrawArrow(int x, int y)
{
    if (MenuBuild* build = Screens().Build)
        build->DrawArrowRight(x, y);
}

void DrawHud(const std::wstring& name, int x, int y)
{
    if (MenuSubmenu* hud = Screens().Submenu)
        hud->DrawHudSprite(name, x, y);
}
}  // namespace

void MenuHelp::DrawPlacePicture(int type, int direction, int x, int y)
{
    // The help's own picture of the kind fits its card and is there whatever the level builds; the
    // level's place picture stands in for a kind the atlas lacks.
    const std::wstring own = L"help_place_" + std::to_wstring(type) + L"_" + std::to_wstring(direction) + L".png";
    // For type 6 and direction 1 the image looked for is help_place_6_1.png; when the main set has
    // it, the level's own picture is not drawn.
    if (ImageSets[kMainSet].HasImage(own.c_str())) {
        DrawSprite(own, x, y);
        return;
    }
    if (MenuOver* over = Screens().Over)
        over->DrawPlaceTypeImage(type, direction, x, y);
}

// Draws a vocabulary entry in g_font3 with a near-black shadow at the given alpha, then puts back
// the game's default shadow so later text keeps it. Without a renderer nothing is drawn.
void MenuHelp::DrawTitle(int entry, int x, int y, int alpha)
{
    if (!g_render)
        return;
    g_render->SetTextShadowColour(CPageManager::MakeARGB(255, 19, 19, 19));
    g_render->SetColour(CPageManager::MakeARGB(alpha, 255, 255, 255));
    g_render->DrawTextShadow(g_font3, x, y, GuiVocabulary::Instance().Entry(entry).c_str(), 1.0f, 0);
    GameData::Instance().ApplyDefaultTextShadow();
}

// Left-to-right languages start the title at left; right-to-left ones end it at right. With right
// 400 and a text 120 wide, it starts at 280.
void MenuHelp::DrawLeadingTitle(int entry, int left, int right, int y, int alpha)
{
    if (!RightToLeft(GameConfig::Instance().language)) {
        DrawTitle(entry, left, y, alpha);
        return;
    }
    DrawTitle(entry, right - TextWidth(g_font3, GuiVocabulary::Instance().Entry(entry)), y, alpha);
}

void MenuHelp::DrawServiceCard(int x, int y, int task, const std::wstring& car, int title)
{
    // The place picture is nudged 10 left for task 14 and 10 up for tasks 2 and 5.
    const int dx = task == 14 ? -10 : 0;
    const int dy = task == 2 || task == 5 ? -10 : 0;
    ImageSets[kMainSet].Draw(L"menue_big_help.png", x + 5, y + 6, 0, 0, 255, 255, 255, 255);
    DrawCar(car, x - 10, y + 70);
    DrawTask(x + 10, y + 50, task, AnimFrame);
    DrawArrow(x + 95, y + 70);
    DrawPlacePicture(task, 1, x + 170 + dx, y + 50 + dy);
    DrawTitle(title, x + 15, y + 10, 255);
}

// Left to right: resource icon, arrow, supply car with its task icon, arrow, place picture. The
// second arrow is drawn after the place picture, so it lies on top wherever they overlap.
void MenuHelp::DrawSupplyCard(int x, int y, int resource, const std::wstring& car, int task, int title)
{
    DrawSprite(L"menue_big_help3.png", x + 5, y + 6);
    if (MenuSubmenu* hud = Screens().Submenu)
        hud->DrawResourceIcon(resource, x + 10, y + 70);
    DrawArrow(x + 95, y + 70);
    DrawCar(car, x + 135, y + 50);
    DrawTask(x + 165, y + 30, task, AnimFrame);
    DrawPlacePicture(resource, 1, x + 315, y + 50);
    DrawArrow(x + 265, y + 70);
    DrawTitle(title, x + 15, y + 10, Alpha());
}

// ids holds idCount upgrade ids, and their cells sit 100 apart from x + 180. Three ids give cells
// at x + 180, 280 and 380. The title is entry 48 + placeType, so type 13 uses entry 61. No cell is
// drawn while the build screen is missing.
void MenuHelp::DrawUpgradeCard(int x, int y, int placeType, int direction, int pictureDy, const int* ids, int idCount)
{
    DrawSprite(L"menue_big_help3.png", x + 5, y + 6);
    DrawPlacePicture(placeType, direction, x + 15, y + pictureDy);
    DrawTitle(kFirstPlaceTitle + placeType, x + 15, y + 15, Alpha());
    MenuBuild* build = Screens().Build;
    for (int i = 0; i < idCount && build; ++i)
        build->DrawUpgradeCell(ids[i], x + 180 + 100 * i, y + 90, x + 180, y + 20);
}

void MenuHelp::DrawServicePage1()
{
    // Every card on this page shows kServiceCar; only position, task and title change.
    for (const ServiceCard& card : kServicePage1)
        DrawServiceCard(X + card.x, Y + card.y, card.task, kServiceCar, card.title);
}

void MenuHelp::DrawServicePage2()
{
    for (const ServiceCard& card : kServicePage2)
        DrawServiceCard(X + card.x, Y + card.y, card.task, kServiceCar, card.title);
}

void MenuHelp::DrawSupplyPage1()
{
    for (const SupplyCard& card : kSupplyPage1)
        DrawSupplyCard(X + card.x, Y + card.y, card.resource, card.car, card.task, card.title);
}

void MenuHelp::DrawSupplyPage2()
{
    for (const SupplyCard& card : kSupplyPage2)
        DrawSupplyCard(X + card.x, Y + card.y, card.resource, card.car, card.task, card.title);
}

// Both rule cards show the same bus and task icon 8. Only the place type and the verdict picture
// differ.
void MenuHelp::DrawRuleMatchCard(int x, int y, int placeType, const wchar_t* verdict, int title)
{
    DrawSprite(L"menue_big_help.png", x + 5, y + 6);
    DrawPlacePicture(placeType, 1, x + 40, y + 50);
    DrawCar(L"buswhite_0000", x + 90, y + 70);
    DrawTask(x + 190, y + 30, 8, AnimFrame);
    DrawSprite(verdict, x + 260, y + 26);
    DrawTitle(title, x + 15, y + 10, Alpha());
}

void MenuHelp::DrawRulesPage()
{
    // StepCounter is shared with DrawUpgradePage, which keeps it at 6..10. Here ++ followed by >=
    // 6 sends any such value to 0 on the first tick, so the marker loops 0..5.
    if (StepTimer.Elapsed() > kRulesStepSeconds) {
        StepTimer.Restart();
        if (++StepCounter >= kSkipMarkerFrames)
            StepCounter = 0;
    }
    // The road and the place where a car that waited too long leaves.
    int x = X + 337;
    int y = Y + 20;
    DrawSprite(L"menue_big_help.png", x + 5, y + 6);
    if (MenuFloor* floor = Screens().Floor) {
        floor->DrawRoadSample(x + 120, y + 20);
        floor->DrawRoadSample(x + 20, y + 70);
    }
    if (MenuTransport* transport = Screens().Transport)
        transport->DrawSkipMarker(x + 40, y + 18, StepCounter);
    DrawCar(kServiceCar, x + 160, y - 10);
    DrawTitle(168, x + 15, y + 10, Alpha());

    // A wrong place and the right one for the same need.
    DrawRuleMatchCard(X + 170, Y + 200, 6, L"not_ok.png", 283);
    DrawRuleMatchCard(X + 504, Y + 200, 8, L"ok.png", 284);

    // Four kind-1 bonus items make one kind-2 item.
    x = X + 337;
    y = Y + 380;
    DrawSprite(L"menue_big_help.png", x + 5, y + 6);
    DrawTitle(36, x + 35, y + 15, Alpha());
    DrawTitle(237, x + 190, y + 15, Alpha());
    // Two rows of four icons 25 apart, at y + 60 and y + 90. The "=" and the kind-2 icon sit at y
    // + 75, between the rows.
    for (int i = 0; i < 4; ++i) {
        DrawHud(L"bonus1.png", x + 25 + 25 * i, y + 60);
        DrawHud(L"bonus1.png", x + 25 + 25 * i, y + 90);
    }
    if (g_render) {
        g_render->SetColour(0xFFFFFFFFu);
        g_render->DrawTextShadow(g_fontLarge, x + 160, y + 75, L"=", 1.0f, 0);
    }
    DrawHud(L"bonus2.png", x + 240, y + 75);
    // Runs with or without a renderer and restores the shadow that DrawTitle's callers leave
    // changed.
    GameData::Instance().ApplyDefaultTextShadow();
}

void MenuHelp::DrawUpgradePage()
{
    if (CycleTimer.Elapsed() > kUpgradeCycleSeconds) {
        CycleTimer.Restart();
        // 3 goes to 5, 5 to 14, and anything else, including the starting value, to 3.
        CycleType = CycleType == 3 ? 5 : CycleType == 5 ? 14 : 3;
    }
    if (StepTimer.Elapsed() > kUpgradeCycleSeconds) {
        StepTimer.Restart();
        // Counts 6..10 and then wraps back to 6, every 2.5 s.
        if (++StepCounter > kLastCycledStation)
            StepCounter = kFirstCycledStation;
    }
    // On the first frame after the rules page the counter holds 0..5; this lifts it to 6 at once
    // instead of waiting 2.5 s.
    if (StepCounter < kFirstCycledStation)
        StepCounter = kFirstCycledStation;

    // The counts passed to DrawUpgradeCard below must match these arrays' lengths.
    static constexpr int kPumpIds[] = {0, 1, 7};
    static constexpr int kShopIds[] = {1, 9};
    static constexpr int kTyreIds[] = {1, 14, 15};
    static constexpr int kWashIds[] = {1, 8};
    static constexpr int kStaffIds[] = {1};
    static constexpr int kGroundIds[] = {17, 18};
    // The first card's place type follows StepCounter (6..10); the fifth card's follows CycleType.
    DrawUpgradeCard(X + 15, Y + 10, StepCounter, 1, 50, kPumpIds, 3);
    DrawUpgradeCard(X + 510, Y + 10, 13, 1, 50, kShopIds, 2);
    DrawUpgradeCard(X + 15, Y + 195, 11, 1, 50, kTyreIds, 3);
    DrawUpgradeCard(X + 510, Y + 195, 2, 1, 40, kWashIds, 2);
    DrawUpgradeCard(X + 15, Y + 380, CycleType, 1, 40, kStaffIds, 1);
    // The ground card shows place type 1 in direction 9.
    DrawUpgradeCard(X + 510, Y + 380, 1, 9, 40, kGroundIds, 2);
}

void MenuHelp::DrawRaceServicePage()
{
    // The rules that earn and cost places, under the cards; their title is set from the side their lines are.
    DrawLeadingTitle(
        kRaceRulesTitle, X + kRaceRulesX, X + kRaceRulesX + kRaceRulesWidth, Y + kRaceRulesTitleY, Alpha());
    if (g_render) {
        GameData& data = GameData::Instance();
        g_render->SetTextShadowColour(CPageManager::MakeARGB(255, 19, 19, 19));
        g_render->SetColour(CPageManager::MakeARGB(Alpha(), 186, 235, 235));
        int y = Y + kRaceRulesTextY;
        for (int entry : kRaceRules) {
            // Each rule is wrapped to kRaceRulesWidth in g_font2 and drawn from data.WrappedText.
            // The next rule then starts that many lines lower: 3 lines of a font 18 high put it 54
            // + kRaceRulesGap below.
            data.TextWrap(false, GuiVocabulary::Instance().Entry(entry), kRaceRulesWidth, g_font2);
            g_render->DrawTextShadow(g_font2, X + kRaceRulesX, y, data.WrappedText.c_str(), 1.0f, 0);
            // The next rule starts below this one's lines.
            int line[2] = {0, 0};
            // Without g_font2 the line height stays 0, and the rules are spaced by kRaceRulesGap
            // alone.
            if (g_font2)
                g_font2->GetTextExtent(L"A", line);
            y += static_cast<int>(data.WrappedLines.size()) * line[1] + kRaceRulesGap;
        }
        data.ApplyDefaultTextShadow();
    }
    int cardWidth = 0;
    int cardHeight = 0;
    // Read once per frame and shared by the three cards, since they all use the same picture.
    ImageSets[kMainSet].GetImageSize(L"menue_big_help2.png", cardWidth, cardHeight);
    for (const RaceServiceCard& card : kRaceServices) {
        const int x = X + card.x;
        const int y = Y + card.y;
        DrawSprite(L"menue_big_help2.png", x + 5, y + 6);
        // Pit pictures use direction 9. The place number also picks the first task icon, so each
        // card runs pit, arrow, pit's icon, arrow, car.
        DrawPlacePicture(card.place, 9, x + 10, y + 50);
        DrawArrow(x + 150, y + 70);
        DrawTask(x + 215, y + 80, card.place, AnimFrame);
        DrawArrow(x + 265, y + 70);
        DrawCar(card.car, x + 310, y + 70);
        DrawTask(x + 320, y + 50, card.task, AnimFrame);
        // The caption keeps the same room from the card's frame on either side; the frame starts 2 columns
        // into the picture drawn at x + 5.
        DrawLeadingTitle(card.title, x + 15, x + 5 + cardWidth - kCardShadow - kCardCaptionRoom, y + 10, Alpha());
    }
}

// The three race pits, types 25, 26 and 27, in direction 7, each with two upgrade cells.
void MenuHelp::DrawRaceUpgradePage()
{
    static constexpr int kFuelIds[] = {0, 1};
    static constexpr int kTyreIds[] = {11, 1};
    static constexpr int kRepairIds[] = {12, 1};
    DrawUpgradeCard(X + 15, Y + 120, 25, 7, 50, kFuelIds, 2);
    DrawUpgradeCard(X + 510, Y + 120, 26, 7, 50, kTyreIds, 2);
    DrawUpgradeCard(X + 270, Y + 310, 27, 7, 50, kRepairIds, 2);
}

}  // namespace Scene
