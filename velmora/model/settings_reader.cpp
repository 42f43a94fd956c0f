#include "model/settings_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/audio/audio_volumes.h"
#include "app/files/file_manager.h"
#include "app/files/property_file.h"
#include "app/files/user_folder.h"
#include "app/log.h"
#include "app/settings/game_config.h"
#include "app/settings/language_codes.h"
#include "app/settings/settings_keys.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "plat/folders.h"
#include "plat/paths.h"
#include "plat/text.h"
#include "plat/window.h"

namespace {

constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;

// Stops the start: the quit request for the run loop and the fatal flag that keeps the states from starting.
void StopStart(GameData& data, bool postQuit)
{
    if (postQuit)
        plat::PostQuitAppMessage(0);
    data.FatalError = true;
}

void MissingSettings(GameData& data)
{
    Log().Error(L"Not found file CONFIG.CFG, exit from game.");
    StopStart(data, true);
}

// A per-user file, found without regard to case.
iFile* OpenUserFile(const std::string& home, const char* name)
{
    return cFileManager::OpenDiskFile(plat::Utf8ToWide(plat::JoinPath(home, name)));
}

// The settings and profile files the game writes hold about 2 KB; one far larger is damaged and is not
// read at all (reading it whole would cost memory and time at every start).
constexpr std::uintmax_t kLargestUserFile = 1u << 20;

bool TooLarge(const std::string& home, const char* name)
{
    const std::optional<std::string> path = plat::ResolveCaseInsensitive(plat::JoinPath(home, name));
    if (!path)
        return false;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(*path, error);
    return !error && size > kLargestUserFile;
}

// The game writes these files as UTF-16 ending with a line break. A UTF-16 file of an odd number of
// bytes, or whose last character is not a line break, was cut short (a full disk, a copy broken off):
// read, it would give the entries before the cut and lose the rest without a word.
bool CutShort(iFile& file)
{
    if (!file.IsInMemory() || !file.GetData())
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(file.GetData());
    const std::size_t size = file.GetSize();
    bool bigEndian = false;
    if (!plat::ReadsAsUtf16(bytes, size, &bigEndian))
        return false;
    if (size % 2 != 0 || size < 2)
        return true;
    const unsigned last
        = bigEndian ? (bytes[size - 2] << 8 | bytes[size - 1]) : (bytes[size - 1] << 8 | bytes[size - 2]);
    return last != u'\n' && last != u'\r';
}

// Reads a per-user file. One that is there but yields no entries (emptied, or saved in a form the
// reader cannot take), was cut short or is far too large would stop or slow every later start, or
// lose what it held: it is set aside and the program folder's copy read in its place.
bool LoadUserFile(PropertyFile& file, const std::string& home, const std::string& programFolder, const char* name)
{
    if (!TooLarge(home, name)) {
        iFile* opened = OpenUserFile(home, name);
        if (opened && CutShort(*opened))
            cFileManager::Instance().Close(opened);
        else if (file.Load(opened))
            return true;
    }
    const std::optional<std::string> kept = SetAsideUserFile(home, programFolder, name);
    if (!kept)
        return false;
    const std::wstring path = plat::Utf8ToWide(plat::JoinPath(home, name));
    Log().Warning(L"%ls could not be read: kept as %ls, the program folder's copy is used.", path.c_str(),
        plat::Utf8ToWide(*kept).c_str());
    return file.Load(OpenUserFile(home, name));
}

// Font sizes in points that keep a line of text within the screen.
constexpr int kSmallestFont = 6;
constexpr int kLargestFont = 48;
int FontSize(PropertyFile& settings, const std::wstring& key)
{
    return std::clamp(settings.GetInt(key, 0), kSmallestFont, kLargestFont);
}

// Award j is the digit at character 2j of the value (one digit and one separator per award).
void ReadAwards(const std::wstring& value, std::array<int, GameData::kAwardCount>& awards)
{
    for (std::size_t j = 0; j < awards.size(); ++j) {
        const std::size_t at = 2 * j;
        const wchar_t c = at < value.size() ? value[at] : L'0';
        awards[j] = c >= L'0' && c <= L'9' ? c - L'0' : 0;
    }
}

// A profile's next playable level: 1 to the last level, one more once the campaign is done.
constexpr int kProgressLimit = kLastLevel + 1;
constexpr std::size_t kNameLength = 14;

// A name from the profile file: no ';' and at most 14 characters. An empty one stays empty (such a profile
// cannot start a campaign until it is named anew).
std::wstring ProfileName(std::wstring name)
{
    std::erase(name, L';');
    name.resize(std::min(name.size(), kNameLength));
    return name;
}

}  // namespace

void SettingsReader::ReadInto(GameData& data)
{
    // The program folder's settings name the per-user folder.
    PropertyFile settings;
    if (!settings.Serialize(L"config.cfg", false)) {
        MissingSettings(data);
        return;
    }
    m_config.folderLanguage = CheckedLanguageCode(settings.GetString(ConfigKeys::kLanguage));
    const std::string home = UserFolderPath(m_config.folderLanguage);
    const std::string programFolder = plat::CurrentFolder();
    data.HomeFolder = plat::Utf8ToWide(home);
    data.ProgramFolder = plat::Utf8ToWide(programFolder);

    switch (SetUpUserFolder(home, programFolder)) {
    case UserFolderSetup::Failed: StopStart(data, true); return;
    case UserFolderSetup::Existing: Log().Message(L"start. commondata %ls exist.", data.HomeFolder.c_str()); break;
    case UserFolderSetup::Created: break;
    }

    // From here on the player's own copies are read.
    if (!LoadUserFile(settings, home, programFolder, "config.cfg")) {
        MissingSettings(data);
        return;
    }
    ReadSettings(settings, data);

    PropertyFile profiles;
    if (!LoadUserFile(profiles, home, programFolder, "us.txt")) {
        Log().Message(L"NOT FOUND -------->us.pkg");
        StopStart(data, false);
        return;
    }
    ReadProfiles(profiles, data);
}

void SettingsReader::ReadSettings(PropertyFile& settings, GameData& data)
{
    using namespace ConfigKeys;
    m_config.language = CheckedLanguageCode(settings.GetString(kLanguage));
    m_config.width = settings.GetInt(kWidth, 0);
    m_config.height = settings.GetInt(kHeight, 0);
    if (m_config.width <= 0 || m_config.height <= 0) {
        m_config.width = kDefaultWidth;
        m_config.height = kDefaultHeight;
    }
    data.Level = settings.GetInt(kStartLevel, 0);
    data.MusicVolume = settings.GetFloat(kMusicVolume, 0.0f);
    data.SoundVolume = settings.GetFloat(kSoundVolume, 0.0f);
    data.SpeechVolume = settings.GetFloat(kSpeechVolume, 0.0f);
    // The music volume in effect starts at the configured one; the pause that follows construction
    // lowers it unless the game is muted.
    data.SavedVolume = data.MusicVolume;
    if (iAudioVolumes* volumes = m_config.AudioVolumes()) {
        volumes->SetMusicVolume(data.MusicVolume);
        volumes->SetMasterVolume(data.SoundVolume);
    }
    m_config.minute = settings.GetInt(kMinute, 0);
    m_config.hour = settings.GetInt(kHour, 0);
    m_config.day = settings.GetInt(kDay, 0);
    data.Workplace = GameData::ClampProfile(settings.GetInt(kWorkplace, 0));
    m_config.month = settings.GetInt(kMonth, 0);
    m_config.year = 2007;
    m_config.intro = settings.GetInt(kIntro, 0) != 0;
    m_config.complexity = settings.GetInt(kComplexity, 0);
    m_config.characterCode = settings.GetInt(kCharacterCode, 0);
    data.TimeNormal = settings.GetFloat(kTimeNormal, 0.0f);
    data.TimeSpeed = settings.GetFloat(kTimeSpeed, 0.0f);
    m_config.localisation = settings.GetInt(kLocalisation, 0) != 0;
    // "debug" is not taken over: the debug mode is only ever switched on while the game runs.
    m_config.debug = false;
    m_config.screenMode = settings.GetInt(kScreenMode, 0);
    m_config.font = settings.GetString(kFont);
    m_config.fontSize1 = FontSize(settings, kFontSize1);
    m_config.fontSize2 = FontSize(settings, kFontSize2);
    m_config.fontSize3 = FontSize(settings, kFontSize3);
    m_config.fontType = settings.GetInt(kFontType, 0);
    m_config.mute = settings.GetInt(kMute, 0) != 0;
}

void SettingsReader::ReadProfiles(PropertyFile& profiles, GameData& data)
{
    using namespace ProfileKeys;
    for (int n = GameData::kFirstProfile; n <= GameData::kLastProfile; ++n) {
        const auto slot = static_cast<std::size_t>(n);
        // Values from the file are kept within what the game can show and play.
        data.ProfileName[slot] = ProfileName(profiles.GetString(For(kName, n)));
        data.ProfileCarrier[slot] = std::clamp(profiles.GetInt(For(kCarrier, n), 0), 1, kProgressLimit);
        data.ProfileMission[slot] = std::clamp(profiles.GetInt(For(kMission, n), 0), 1, kProgressLimit);
        const int difficulty = profiles.GetInt(For(kDifficult, n), 0);
        data.ProfileDifficult[slot] = difficulty >= 0 && difficulty <= 2 ? difficulty : 1;
        data.ProfileTime[slot] = profiles.GetInt(For(kTime, n), 0) == 0 ? 0 : 1;
        ReadAwards(profiles.GetString(For(kCarrierAwards, n)), data.CarrierAwards[slot]);
        ReadAwards(profiles.GetString(For(kMissionAwards, n)), data.MissionAwards[slot]);
        if (data.Workplace == n) {
            data.CarrierProgress = data.ProfileCarrier[slot];
            data.MissionProgress = data.ProfileMission[slot];
        }
    }
}

bool SettingsReader::Mute() const { return m_config.mute; }
