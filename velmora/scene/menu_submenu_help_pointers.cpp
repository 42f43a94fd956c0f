// The tutorial of the first carrier level on the HUD: the message of its current step and the pointer
// at what the player should click next. The screens where the player acts move the steps on.
#include <cstdio>
#include <string>

#include "app/ui/gui_vocabulary.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/story.h"
#include "plat/text.h"
#include "scene/menu_submenu.h"

namespace Scene {

namespace {
// Step n shows vocabulary entry 240 + n, so steps 1 to 9 use entries 241 to 249.
constexpr int kFirstTutorialText = 240;
constexpr int kLastStep = 9;
// At 0.03 s per frame, the 20 frames loop in about 0.6 s.
constexpr int kPointerFrames = 20;
constexpr double kPointerFrameSeconds = 0.03;
constexpr int kPetrolKind = 6;

// Gives the story flags "help1" to "help9".
std::string StepFlag(int step) { return "help" + std::to_string(step); }

void PointAt(GameData& data, int x, int y)
{
    data.HelpPointerX = x;
    data.HelpPointerY = y;
}

// An x of -1 hides the pointer; y is kept.
void HidePointer(GameData& data) { data.HelpPointerX = -1; }

// The pointer's place for the steps present; a step that says nothing leaves it where it was.
void PlacePointer(GameData& data, const Story& story)
{
    // Every present flag is tested in order, so when several are present the highest step's
    // placement wins.
    if (story.FlagPresent("help1"))
        PointAt(data, 710, 480);
    if (story.FlagPresent("help2")) {
        if (data.MouseAuto != -1)
            PointAt(data, 300, 200);
        else if (data.CarPlacedOnce)
            HidePointer(data);
        else
            PointAt(data, 880, 230);
    }
    if (story.FlagPresent("help3")) {
        if (!data.BuildMode) {
            PointAt(data, 220, 480);
        } else if (!data.ConfirmDialogOpen) {
            HidePointer(data);
            // When both tests hold, the place panel's spot wins.
            if (data.SelectedPlace == -1)
                PointAt(data, 320, 390);
            if (data.PlacePanelOpen)
                PointAt(data, 415, 560);
        }
    }
    if (story.FlagPresent("help4") && (data.SelectedPlace == -1 || !data.PlacePanelOpen))
        PointAt(data, 320, 390);
    if (story.FlagPresent("help5")) {
        if (data.BuildListOpen)
            PointAt(data, 470, 570);
        else
            PointAt(data, 320, 390);
    }
    if (story.FlagPresent("help6"))
        HidePointer(data);
    if (story.FlagPresent("help7"))
        PointAt(data, 280, 200);
    if (story.FlagPresent("help8")) {
        // IsPlaceIndex guards the index before Places is read.
        if (data.IsPlaceIndex(data.SelectedPlace) && data.Places[data.SelectedPlace].Type == kPetrolKind)
            PointAt(data, 410, 560);
        else
            HidePointer(data);
    }
    if (story.FlagPresent("help9"))
        HidePointer(data);
}
}  // namespace

void MenuSubmenu::DrawHelpPointers()
{
    GameData& data = GameData::Instance();
    // The tutorial runs only below level 2, outside the campaign mission mode, in a new game, and
    // with no menu, task or help overlay up.
    if (data.Level >= 2 || data.Modus == kMissionCampaign || !data.NewGame || data.InGameMenuOpen || data.ShowTask
        || data.ShowHelp)
        return;
    const Story& story = Story::Instance();
    int step = 1;
    // The lowest present step chooses the message.
    while (step <= kLastStep && !story.FlagPresent(StepFlag(step)))
        ++step;
    if (step > kLastStep)
        return;

    if (data.Tutorial) {
        SpeechRecord message;
        message.Key = plat::Utf8ToWide(StepFlag(step));
        message.Text = GuiVocabulary::Instance().Entry(kFirstTutorialText + step);
        message.Panel = L"help";
        data.QueueSpeech(std::move(message));
    }
    // At most one frame advances per call, so a low frame rate slows the animation.
    if (PointerTimer.Elapsed() > kPointerFrameSeconds) {
        PointerTimer.Restart();
        PointerFrame = (PointerFrame + 1) % kPointerFrames;
    }
    PlacePointer(data, story);
    if (data.HelpPointerX != -1) {
        wchar_t name[32];
        // For example, frame 7 gives "helpPointer_0007.png".
        std::swprintf(name, sizeof name / sizeof name[0], L"helpPointer_00%02d.png", PointerFrame);
        DrawHudSprite(name, data.HelpPointerX, data.HelpPointerY);
    }
}

}  // namespace Scene
