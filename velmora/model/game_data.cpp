/*
 * Builds the program's single game state, which Instance creates once with the settings stored by
 * an earlier SetInstanceSettings. The constructor lets the settings overwrite the defaults, then
 * sets the clock speed, pauses, loads the logo list and chooses between the logo sequence and the
 * title fade. It also holds the pause and build-panel switches.
 */
#include "model/game_data.h"

#include <algorithm>

#include "model/game_settings.h"

namespace {
iGameSettings* g_instanceSettings = nullptr;
}  // namespace

GameData& GameData::Instance()
{
    static GameData data(g_instanceSettings);
    return data;
}

void GameData::SetInstanceSettings(iGameSettings* settings) { g_instanceSettings = settings; }

GameData::GameData(iGameSettings* settings)
    : m_settings(settings)
{
    // Every default is already in place, so the settings reader writes over them and nothing below
    // touches a field it writes. It runs before the clock speed reads "time normal".
    if (m_settings)
        m_settings->ReadInto(*this);
    ClockSpeed = TimeNormal;
    // The game starts paused, so the music starts at a third of its volume unless muted.
    SetPause(true);
    LoadLogoList();
    // Runs after LoadLogoList because it reads LogoCount; with no logos the title fade starts at
    // once.
    StartLogoSequence();
}

void GameData::SetPause(bool paused)
{
    Paused = paused;
    // While muted, neither SavedVolume nor the track's volume changes.
    if (Muted())
        return;
    // Music volume 0.9 gives 0.3 while paused.
    SavedVolume = paused ? MusicVolume / 3 : MusicVolume;
    if (Music)
        Music->SetVolume(SavedVolume);
}

void GameData::ShutBuildPanel(CatalogueFlag catalogue)
{
    BuildMode = false;
    ShowBuild = false;
    PlacePanelOpen = false;
    if (catalogue == CatalogueFlag::Clear)
        BuildListOpen = false;
}

void GameData::ResumeAtStation()
{
    SetPause(false);
    ActiveHudButton = HudButton::Station;
}

void GameData::CloseBuildPanel()
{
    ShutBuildPanel();
    ShowHigh = false;
    ResumeAtStation();
}

int GameData::ClampProfile(int profile) { return std::clamp(profile, kFirstProfile, kLastProfile); }

bool GameData::Muted() const { return m_settings && m_settings->Mute(); }

void GameData::StartLogoSequence()
{
    if (LogoCount >= 1) {
        LogoSequence = true;
        MenuFadeActive = false;
        LogoIndex = 0;
        LogoAlpha = 0;
        LogoPhase = 0;
    } else {
        LogoSequence = false;
        MenuFadeActive = true;
    }
}
