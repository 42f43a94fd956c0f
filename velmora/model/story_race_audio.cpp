// Script API: the values of race levels, music and sound effects.
#include <string>

#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/script_error.h"
#include "model/story.h"

void Story::SetRound(int round) { m_data.Round = round; }

void Story::SetMesto(int position)
{
    // A race position: 1 to the number of teams in a race.
    if (position < 1 || position > kRaceTeams)
        throw ScriptArgumentError(
            "SetMesto: position " + std::to_string(position) + " is outside 1.." + std::to_string(kRaceTeams));
    m_data.Mesto = position;
}

int Story::GetMesto() const { return m_data.Mesto; }

// Swapping the player's team is done entirely by GameData::SwapPlayerTeam.
void Story::ChangeMesto() { m_data.SwapPlayerTeam(); }

int Story::GetCurrentPoints() const { return m_data.CurrentPoints; }

// Points and their rate are stored without checks.
void Story::MaxPoints(int points) { m_data.MaxPoints = points; }

void Story::SetSpeedForPoints(double rate) { m_data.SpeedForPoints = rate; }

int Story::GetXBonus() const { return m_data.XBonus; }

int Story::GetXSuperBonus() const { return m_data.XSuperBonus; }

void Story::StartMusic(const std::string&) { }

// A missing music object counts as not playing.
bool Story::MusicPlay() const { return m_data.Music && m_data.Music->IsPlaying(); }

// Stops playback before releasing the object; with no music loaded, the call does nothing.
void Story::StopMusic()
{
    if (!m_data.Music)
        return;
    m_data.Music->Stop();
    m_data.Music.Reset();
}

void Story::StartSound(int id) { m_data.StartSound(id); }
