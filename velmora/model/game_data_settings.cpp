// Writing the settings and the player profiles back to the per-user folder, in the form the settings
// reader reads them.
#include <string>

#include "app/files/property_file.h"
#include "app/settings/game_config.h"
#include "app/settings/settings_keys.h"
#include "model/game_data.h"
#include "model/level_editor_export.h"

namespace {

// Each award as "%d;", joined without blanks: the reader takes award j from character 2j.
std::wstring AwardsText(const std::array<int, GameData::kAwardCount>& awards)
{
    std::wstring text;
    for (int award : awards)
        text += std::to_wstring(award) + L';';
    return text;
}

}  // namespace

void GameData::SaveSettings() { SaveSettings(GameConfig::Instance()); }

bool GameData::SaveSettings(const GameConfig& config)
{
    // Without a per-user folder there is nowhere to write; the program folder's files are never replaced.
    if (HomeFolder.empty()) {
        LevelEditorExport(*this);
        return false;
    }

    PropertyFile settings;
    {
        using namespace ConfigKeys;
        settings.SetString(kLanguage, config.language);
        settings.SetString(kFont, config.font);
        settings.SetFloat(kTimeNormal, TimeNormal);
        settings.SetFloat(kTimeSpeed, TimeSpeed);
        settings.SetInt(kWidth, config.width);
        settings.SetInt(kHeight, config.height);
        settings.SetFloat(kMusicVolume, MusicVolume);
        settings.SetFloat(kSoundVolume, SoundVolume);
        settings.SetFloat(kSpeechVolume, SpeechVolume);
        settings.SetInt(kStartLevel, Level);
        settings.SetInt(kMinute, config.minute);
        settings.SetInt(kHour, config.hour);
        settings.SetInt(kDay, config.day);
        settings.SetInt(kWorkplace, Workplace);
        settings.SetInt(kMonth, config.month);
        settings.SetInt(kIntro, config.intro ? 1 : 0);
        settings.SetInt(kComplexity, config.complexity);
        settings.SetInt(kCharacterCode, config.characterCode);
        settings.SetInt(kLocalisation, config.localisation ? 1 : 0);
        settings.SetInt(kDebug, config.debug ? 1 : 0);
        settings.SetInt(kScreenMode, config.screenMode);
        settings.SetInt(kFontSize1, config.fontSize1);
        settings.SetInt(kFontSize2, config.fontSize2);
        settings.SetInt(kFontSize3, config.fontSize3);
        settings.SetInt(kFontType, config.fontType);
        settings.SetInt(kMute, config.mute ? 1 : 0);
    }

    PropertyFile profiles;
    for (int n = kFirstProfile; n <= kLastProfile; ++n) {
        using namespace ProfileKeys;
        const auto slot = static_cast<std::size_t>(n);
        profiles.SetString(For(kName, n), ProfileName[slot]);
        profiles.SetInt(For(kCarrier, n), ProfileCarrier[slot]);
        profiles.SetInt(For(kMission, n), ProfileMission[slot]);
        profiles.SetInt(For(kDifficult, n), ProfileDifficult[slot]);
        profiles.SetInt(For(kTime, n), ProfileTime[slot]);
        profiles.SetString(For(kCarrierAwards, n), AwardsText(CarrierAwards[slot]));
        profiles.SetString(For(kMissionAwards, n), AwardsText(MissionAwards[slot]));
    }

    // Each file is replaced whole: a failed write leaves the previous one as it was.
    int settingsError = 0;
    int profilesError = 0;
    const bool settingsSaved = settings.Serialize(HomeFolder + L"/config.cfg", true, &settingsError);
    const bool profilesSaved = profiles.Serialize(HomeFolder + L"/us.txt", true, &profilesError);
    LevelEditorExport(*this);
    if (!profilesSaved)
        ReportFailedSave(profilesError);
    else if (!settingsSaved)
        ReportFailedSave(settingsError);
    return settingsSaved && profilesSaved;
}
