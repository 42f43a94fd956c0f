/*
 * Checks GameData on its own. Construction sets defaults, then lets an iGameSettings reader
 * overwrite them, and starts paused with a volume derived from the music volume that was read.
 * SetPause and mute decide SavedVolume and the current track's volume. Click latches, build panel
 * closing, profile array sizes and index checks, campaign progress and start values follow.
 * FakeSettings writes fixed values and records how often and into which object it was read, and
 * whether the defaults were already in place. The last test covers the Instance singleton, built
 * once with the settings chosen before the first call.
 */
#include <memory>

#include <gtest/gtest.h>

#include "model/game_data.h"
#include "model/game_settings.h"
#include "recording_sound.h"

namespace {

// Settings as a test gives them; records what GameData looked like when the reader ran.
class FakeSettings : public iGameSettings {
public:
    float musicVolume = 0.9f;
    float timeNormal = 1.5f;
    int workplace = 3;
    bool mute = false;

    int reads = 0;
    GameData* readTarget = nullptr;
    // True only if the constructor had set these five defaults before calling the reader.
    bool defaultsInPlace = false;

    void ReadInto(GameData& data) override
    {
        ++reads;
        readTarget = &data;
        defaultsInPlace = data.Workplace == 1 && data.MusicVolume == 1.0f && data.EditorPaletteY == 580
            && data.FaceName == "chief" && data.MouseAuto == -1;
        data.MusicVolume = musicVolume;
        data.TimeNormal = timeNormal;
        data.Workplace = workplace;
        data.ProfileName[3] = L"Ana";
        data.Level = 7;
    }
    bool Mute() const override { return mute; }
};

TEST(GameData, ConstructionPausesAndKeepsWhatTheSettingsReaderWrote)
{
    FakeSettings settings;
    auto data = std::make_unique<GameData>(&settings);
    EXPECT_EQ(settings.reads, 1);
    EXPECT_EQ(settings.readTarget, data.get());
    EXPECT_TRUE(settings.defaultsInPlace);

    EXPECT_TRUE(data->Paused);
    EXPECT_TRUE(data->IsPaused());
    // Paused, the saved volume is a third of the music volume that was read: 0.9 / 3 = 0.3.
    EXPECT_FLOAT_EQ(data->SavedVolume, 0.9f / 3);
    EXPECT_DOUBLE_EQ(data->ClockSpeed, 1.5);  // "time normal" as read
    EXPECT_EQ(data->Workplace, 3);
    EXPECT_EQ(data->ProfileName[3], L"Ana");
    EXPECT_EQ(data->Level, 7);
    EXPECT_FLOAT_EQ(data->MusicVolume, 0.9f);
}

TEST(GameData, WithoutSettingsTheDefaultsStand)
{
    auto data = std::make_unique<GameData>();
    EXPECT_TRUE(data->Paused);
    EXPECT_FLOAT_EQ(data->SavedVolume, 1.0f / 3);
    // With no reader, ClockSpeed stays 0 while the other defaults stand.
    EXPECT_DOUBLE_EQ(data->ClockSpeed, 0.0);
    EXPECT_EQ(data->Workplace, 1);
}

TEST(GameData, MuteLeavesTheVolumeInEffectAlone)
{
    FakeSettings settings;
    settings.mute = true;
    auto data = std::make_unique<GameData>(&settings);
    EXPECT_TRUE(data->Paused);
    // Muted, construction leaves SavedVolume at 1.0 instead of 0.9 / 3, and SetPause below does
    // not touch it.
    EXPECT_FLOAT_EQ(data->SavedVolume, 1.0f);

    data->SetPause(false);
    EXPECT_FALSE(data->IsPaused());
    EXPECT_FLOAT_EQ(data->SavedVolume, 1.0f);

    settings.mute = false;
    data->SetPause(false);
    // Unmuted again, unpausing gives the full 0.9 and pausing gives its third, 0.3.
    EXPECT_FLOAT_EQ(data->SavedVolume, 0.9f);
    data->SetPause(true);
    EXPECT_FLOAT_EQ(data->SavedVolume, 0.3f);
}

TEST(GameData, PauseSetsTheVolumeOfTheCurrentTrackUnlessMuted)
{
    FakeSettings settings;
    auto data = std::make_unique<GameData>(&settings);
    auto* track = new RecordingSound;
    data->Music = track;

    data->SetPause(false);
    EXPECT_FLOAT_EQ(track->volume, 0.9f);
    data->SetPause(true);
    EXPECT_FLOAT_EQ(track->volume, 0.3f);

    settings.mute = true;
    data->SetPause(false);
    // Only the two unmuted calls changed the track's volume; the muted call still changed the
    // pause state.
    EXPECT_EQ(track->volumeChanges, 2);
    EXPECT_FALSE(data->IsPaused());
}

TEST(GameData, OneClickFiresOneControl)
{
    auto data = std::make_unique<GameData>();
    data->MouseClicked = true;
    data->LeftButtonDown = true;
    data->ClickReleased = true;

    // ConsumeClick clears only MouseClicked; ResetClickState below also clears ClickReleased, and
    // neither touches LeftButtonDown.
    data->ConsumeClick();
    EXPECT_FALSE(data->MouseClicked);
    EXPECT_TRUE(data->LeftButtonDown);
    EXPECT_TRUE(data->ClickReleased);

    data->MouseClicked = true;
    data->ResetClickState();
    EXPECT_FALSE(data->MouseClicked);
    EXPECT_FALSE(data->ClickReleased);
    EXPECT_TRUE(data->LeftButtonDown);
}

// The build panel open on a plot's catalogue in build mode, the game paused, the highscores up and no
// HUD button pressed.
void OpenBuildPanel(GameData& data)
{
    data.BuildMode = data.ShowBuild = data.BuildListOpen = data.PlacePanelOpen = data.ShowHigh = true;
    data.ActiveHudButton = -1;
    // Paused so the test can tell that CloseBuildPanel resumes the game.
    data.SetPause(true);
}

TEST(GameData, ClosingTheBuildPanelGoesBackToTheRunningStation)
{
    auto data = std::make_unique<GameData>();
    OpenBuildPanel(*data);
    data->CloseBuildPanel();
    EXPECT_FALSE(data->BuildMode || data->ShowBuild || data->BuildListOpen || data->PlacePanelOpen);
    EXPECT_FALSE(data->ShowHigh);
    EXPECT_FALSE(data->IsPaused());
    EXPECT_EQ(data->ActiveHudButton, 3);

    // Shutting the panel alone leaves the pause, the highscores and the HUD as they were; the awards page
    // keeps the catalogue's flag.
    OpenBuildPanel(*data);
    data->ShutBuildPanel();
    EXPECT_FALSE(data->BuildMode || data->ShowBuild || data->BuildListOpen || data->PlacePanelOpen);
    EXPECT_TRUE(data->ShowHigh && data->IsPaused());
    EXPECT_EQ(data->ActiveHudButton, -1);
    OpenBuildPanel(*data);
    // With Keep, BuildListOpen survives while the other panel flags are cleared.
    data->ShutBuildPanel(GameData::CatalogueFlag::Keep);
    EXPECT_FALSE(data->BuildMode || data->ShowBuild || data->PlacePanelOpen);
    EXPECT_TRUE(data->BuildListOpen);
}

TEST(GameData, ProfileArraysAndIndexChecks)
{
    auto data = std::make_unique<GameData>();
    // Profile arrays have 8 slots, indexed from kFirstProfile to kLastProfile in the loop below;
    // each awards row has 21 entries.
    EXPECT_EQ(data->ProfileName.size(), 8u);
    EXPECT_EQ(data->ProfileCarrier.size(), 8u);
    EXPECT_EQ(data->CarrierAwards.size(), 6u);
    EXPECT_EQ(data->MissionAwards[5].size(), 21u);
    for (int n = GameData::kFirstProfile; n <= GameData::kLastProfile; ++n) {
        EXPECT_TRUE(data->ProfileName[n].empty());
        EXPECT_EQ(data->ProfileMission[n], 0);
        EXPECT_EQ(data->MissionAwards[n][20], 0);
    }

    struct Case {
        int in, clamped;
    } profiles[] = {{-3, 1}, {0, 1}, {1, 1}, {3, 3}, {5, 5}, {6, 5}, {7, 5}, {1000, 5}};
    for (const Case& c : profiles)
        EXPECT_EQ(GameData::ClampProfile(c.in), c.clamped) << c.in;

    // Valid ids run from 0 to 99.
    EXPECT_FALSE(GameData::IsIdInRange(-1));
    EXPECT_TRUE(GameData::IsIdInRange(0));
    EXPECT_TRUE(GameData::IsIdInRange(99));
    EXPECT_FALSE(GameData::IsIdInRange(100));
    EXPECT_EQ(data->MessageTimer.size(), GameData::kIdSlots);
}

TEST(GameData, CampaignProgressNeverGoesBack)
{
    auto data = std::make_unique<GameData>();
    data->Workplace = 2;
    // Progress and the current profile's copy start equal, and each call must keep both in step.
    data->CarrierProgress = data->ProfileCarrier[2] = 9;
    data->MissionProgress = data->ProfileMission[2] = 3;
    struct Case {
        int campaign;
        int level;
        int carrier;
        int mission;
    };
    // A replayed earlier level keeps the progress; the level at the front opens the next one.
    for (const Case c : {Case {1, 4, 9, 3}, Case {1, 9, 10, 3}, Case {2, 3, 10, 4}, Case {2, 1, 10, 4}}) {
        SCOPED_TRACE(c.level);
        // The return value is the progress of the given campaign after the call.
        EXPECT_EQ(data->RaiseCampaignProgress(c.campaign, c.level), c.campaign == 1 ? c.carrier : c.mission);
        EXPECT_EQ(data->CarrierProgress, c.carrier);
        EXPECT_EQ(data->ProfileCarrier[2], c.carrier);
        EXPECT_EQ(data->MissionProgress, c.mission);
        EXPECT_EQ(data->ProfileMission[2], c.mission);
    }
    // A level past the front, 24 against 10, also moves progress straight to 25.
    EXPECT_EQ(data->RaiseCampaignProgress(1, 24), 25);
}

TEST(GameData, StartValuesThatTheScreensRelyOn)
{
    auto data = std::make_unique<GameData>();
    // "none" markers
    EXPECT_EQ(data->MouseAuto, -1);
    EXPECT_EQ(data->SelectedPlace, -1);
    EXPECT_EQ(data->SelectedTask, -1);
    EXPECT_EQ(data->WorkingAuto, -1);
    EXPECT_EQ(data->WorkingPlace, -1);
    EXPECT_EQ(data->NeededPlace, -1);
    EXPECT_EQ(data->TextLevel, -1);
    EXPECT_EQ(data->MenuStartMode, -1);
    EXPECT_EQ(data->EditorPlaceChoice, -1);
    EXPECT_EQ(data->EditorFundamentChoice, -1);
    // first frame: texts are loaded, traffic built, the message box runs, the front end fades in
    EXPECT_TRUE(data->LanguageChanged);
    EXPECT_TRUE(data->TrafficReset);
    EXPECT_TRUE(data->ShowStraf);
    EXPECT_TRUE(data->SpeechFadeIn);
    EXPECT_TRUE(data->NewGame);
    EXPECT_TRUE(data->Tutorial);
    EXPECT_EQ(data->FaceName, "chief");
    EXPECT_EQ(data->Mesto, 1);
    EXPECT_EQ(data->BodenType, 1);
    EXPECT_EQ(data->TimeLimit, 1);
    EXPECT_EQ(data->ActiveHudButton, 1);
    EXPECT_EQ(data->DescriptionMode, 1);
    EXPECT_EQ(data->MenuFadePhase, 1);
    EXPECT_EQ(data->EditorPaletteY, 580);
    EXPECT_FLOAT_EQ(data->ChannelVolume, 1.0f);
    // an empty logo list: no logo sequence, the title fade runs
    EXPECT_EQ(data->LogoCount, 0);
    EXPECT_FALSE(data->LogoSequence);
    EXPECT_TRUE(data->MenuFadeActive);
    EXPECT_FALSE(data->MenuFadeDone);
}

TEST(GameData, InstanceIsBuiltOnceWithTheChosenSettings)
{
    FakeSettings settings;
    // Must come before the first Instance call in the process; the nullptr after it has no effect
    // on the object already built.
    GameData::SetInstanceSettings(&settings);
    GameData& first = GameData::Instance();
    GameData::SetInstanceSettings(nullptr);
    EXPECT_EQ(&GameData::Instance(), &first);
    EXPECT_EQ(settings.reads, 1);
    EXPECT_EQ(settings.readTarget, &first);  // the reader wrote into the object being built
    EXPECT_EQ(first.Workplace, 3);
    EXPECT_TRUE(first.Paused);
}

}  // namespace
