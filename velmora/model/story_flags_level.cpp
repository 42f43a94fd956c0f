// Script API: script services, the level state and the level's time.
#include "app/script/script_print.h"
#include "app/script/script_settings.h"
#include "model/game_data.h"
#include "model/story.h"
#include "plat/text.h"

namespace {
constexpr const char* kDefaultLanguage = "eng";
constexpr int kDefaultComplexity = 1;
}  // namespace

// The exact text "nill" is replaced by a fixed notice before printing; any other text is written
// unchanged with an empty wide-string prefix.
void Story::Log(const std::string& text)
{
    // Within the limits of a script's print.
    ScriptPrint::WriteLine(L"", text == "nill" ? "empty parameter  from script  s. Map.Log(....)" : text);
}

// Without settings the language falls back to "eng" and the difficulty to 1; otherwise the wide
// language name is converted to UTF-8.
std::string Story::GetLanguage() const
{
    return m_settings ? plat::WideToUtf8(m_settings->Language()) : kDefaultLanguage;
}

int Story::GetDifficult() const { return m_settings ? m_settings->Complexity() : kDefaultComplexity; }

// Only the value 1 sets the level state; any other value, 0 or 2 alike, clears it.
void Story::SetState(int value) { m_data.LevelState = value == 1; }

int Story::GetLevel() const { return m_data.Level; }

int Story::GetModus() const { return m_data.Modus; }

void Story::SetTimeForLevel(int minutes) { m_data.TimeForLevel = minutes; }

int Story::GetTimeForLevel() const { return m_data.TimeForLevel; }

// Reads the same field as GetTimeForLevel, just as GetCurrentTimerForLevel reads the same field as
// GetCurrTime.
int Story::GetTotalTimerForLevel() const { return m_data.TimeForLevel; }

int Story::GetCurrTime() const { return m_data.CurrTime; }

int Story::GetCurrentTimerForLevel() const { return m_data.CurrTime; }

int Story::GetTimeLimit() const { return m_data.TimeLimit; }

bool Story::Pause() const { return m_data.Paused; }

bool Story::Brutal() const { return m_data.Brutal; }

// The argument is ignored, and any call sets the flag.
void Story::SetTaskCongratulation(int) { m_data.TaskCongratulation = true; }

int Story::TestToplivo() const { return m_data.Toplivo; }

void Story::SetBoden(int value) { m_data.BodenType = value; }

int Story::GetBoden() const { return m_data.BodenType; }

bool Story::ChangeBoden() const { return m_data.BodenChanged; }
