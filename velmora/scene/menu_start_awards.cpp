// The awards page: the twenty awards of a campaign for the active profile, owned ones in colour, with
// the description of the award under the mouse.
#include <array>
#include <string>

#include "app/engine_pointers.h"
#include "app/ui/game_fonts.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "scene/draw_functions.h"
#include "scene/menu_start.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
// Draws one campaign's awards page: the bonus background, a back button, then twenty fixed 150 px
// squares, where kPlaces maps award n to square n − 1. An award counts as owned when the active
// profile's counter for it is above zero; counters come from CarrierAwards or MissionAwards,
// picked by the campaign and indexed by the clamped Workplace profile. Hovering a square draws its
// frame, faint for unowned awards, and the award's wrapped description in a box in the middle of
// the page.
constexpr int kSquare = 150;
struct AwardPlace {
    int x;
    int y;
};
// Awards 1..20: rows of six at y 20 and 520, rows of four (the middle left free) at y 180 and 350.
constexpr std::array<AwardPlace, 20> kPlaces {{{17, 20}, {184, 20}, {351, 20}, {518, 20}, {685, 20}, {852, 20},
    {17, 180}, {184, 180}, {685, 180}, {852, 180}, {17, 350}, {184, 350}, {685, 350}, {852, 350}, {17, 520}, {184, 520},
    {351, 520}, {518, 520}, {685, 520}, {852, 520}}};
}  // namespace

void MenuStart::DrawAwards(int campaign)
{
    GameData& data = GameData::Instance();
    DrawSprite(L"background_bonuses.png", 0, 0);
    // The back button clears ShowAwards and the in-game menu flag, shuts the build panel while
    // keeping the catalogue and resumes at the station; the rest of the page is still drawn this
    // frame.
    if (TextButton(true, g_font2, L"menue_button_kurz_off.png", L"menue_button_kurz_over.png", data.Vocabulary(210),
            430, 710, ButtonWidth, ButtonHeight, 7, 60, 105, 156, 53, 37)) {
        data.ShowAwards = false;
        data.InGameMenuOpen = false;
        data.ShutBuildPanel(GameData::CatalogueFlag::Keep);
        data.ResumeAtStation();
    }
    // Any campaign value other than kCarrierCampaign selects the mission awards.
    const auto& counters = (campaign == kCarrierCampaign
            ? data.CarrierAwards
            : data.MissionAwards)[static_cast<std::size_t>(GameData::ClampProfile(data.Workplace))];
    for (int award = 1; award <= 20; ++award) {
        const AwardPlace place = kPlaces[static_cast<std::size_t>(award - 1)];
        // Counters are indexed by the award number 1 to 20, not by the square, so slot 0 is never
        // read.
        const bool owned = counters[static_cast<std::size_t>(award)] > 0;
        const bool hovered = MenuInRect(place.x, place.y, place.x + kSquare, place.y + kSquare);
        if (hovered)
            ImageSets[kMainSet].Draw(L"award_rahmen.png", place.x, place.y, 0, 0, 255, 255, 255, owned ? 255 : 55);
        if (owned)
            ImageSets[kMainSet].Draw(
                (L"award" + std::to_wstring(award) + L".png").c_str(), place.x, place.y, 0, 0, 255, 255, 255, 255);
        if (!hovered)
            continue;
        // The description is vocabulary entry 290 + award (award 3 reads 293), wrapped to the 283
        // px box it is then centred in.
        data.TextWrap(true, data.Vocabulary(290 + award), 283, g_font3);
        if (g_render) {
            g_render->SetTextShadowColour(owned ? MakeARGB(155, 155, 155, 155) : MakeARGB(5, 155, 5, 5));
            g_render->SetColour(owned ? MakeARGB(255, 255, 255, 0) : MakeARGB(195, 255, 255, 255));
        }
        DrawTextCentered(true, data.WrappedText, 368, 310, 283, g_font3);
        // The shadow and colour were changed for this text alone, so the defaults are restored
        // before the next square.
        data.ApplyDefaultTextShadow();
    }
}

}  // namespace Scene
