/*
 * Tests for the settings and profiles reader on the SettingsTest fixture. Each test writes a
 * settings file and a profiles file into the program folder with WriteProgramFiles, calls Start
 * with a GameConfig, then checks the returned game data, the per-user folder and the captured log.
 * The first Start on a fresh user data folder copies both files into the per-user folder, and
 * later Starts read those copies. So many tests run a throwaway first Start in its own scope and
 * then change the copy. Helpers build key/value lists (FullSettings, FullProfiles, With), pick out
 * warnings, record volume calls, and encode or truncate file bytes.
 */
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/audio/audio_players.h"
#include "app/audio/audio_volumes.h"
#include "app/audio/sound_effects.h"
#include "app/audio/sound_manager.h"
#include "app/settings/game_config.h"
#include "app/settings/language_codes.h"
#include "junk_bytes.h"
#include "log_capture.h"
#include "model/game_data.h"
#include "plat/folders.h"
#include "plat/text.h"
#include "settings_fixture.h"

namespace {

namespace fs = std::filesystem;

// Every settings key, each with a value other than its default.
Pairs FullSettings(const std::wstring& language = L"pol")
{
    // Every value differs from what the tests expect when a key is missing, so a key the reader
    // skips shows up as a failed check. The float values carry leading spaces, so the reader must
    // parse past them.
    return {{L"LANGUAGE", language}, {L"X RESOLUTION", L"1280"}, {L"Y RESOLUTION", L"800"}, {L"screen mode", L"1"},
        {L"intro", L"1"}, {L"StartLevel", L"7"}, {L"music volume", L"   0.60000"}, {L"sound volume", L"   0.25000"},
        {L"speech volume", L"   0.50000"}, {L"min", L"5"}, {L"hour", L"13"}, {L"day", L"21"}, {L"month", L"6"},
        {L"workplace", L"2"}, {L"complexity", L"2"}, {L"character_code", L"852"}, {L"time normal", L"   1.10000"},
        {L"time speed", L"   2.00000"}, {L"localisation", L"1"}, {L"debug", L"1"}, {L"font", L"plain sans"},
        {L"fontsize1", L"8"}, {L"fontsize2", L"10"}, {L"fontsize3", L"14"}, {L"fonttype", L"700"}, {L"mute", L"0"}};
}

// Five profiles; profile 2 has awards in both campaigns, the first one only six characters long.
Pairs FullProfiles()
{
    // Key/value lists for profiles 1 to 5, built so that every profile's values can be told apart.
    Pairs pairs;
    for (int n = 1; n <= 5; ++n) {
        // Keys end in a space and the profile number, e.g. "carrier 3".
        const std::wstring k = L" " + std::to_wstring(n);
        pairs.push_back({L"name" + k, L"Player" + k});
        // Carrier n+10 and mission n+20 give each profile its own values, so CarrierProgress 12
        // later shows that profile 2 was the one loaded.
        pairs.push_back({L"carrier" + k, std::to_wstring(n + 10)});
        pairs.push_back({L"mission" + k, std::to_wstring(n + 20)});
        // Difficulty n % 3 gives 1, 2, 0, 1, 2 and time n % 2 gives 1, 0, 1, 0, 1 for profiles 1
        // to 5.
        pairs.push_back({L"difficult" + k, std::to_wstring(n % 3)});
        pairs.push_back({L"time" + k, std::to_wstring(n % 2)});
        // Profile 2's carrier awards "1;0;2;" are six characters, so only awards 0 to 2 (digits at
        // characters 0, 2 and 4) come from the text. Every later award must read 0.
        pairs.push_back({L"c_awards" + k, n == 2 ? L"1;0;2;" : L"0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;"});
        // Profile 2's last mission award 9 is entry 20, at character 40. The other profiles' empty
        // value must read as all zeros.
        pairs.push_back({L"m_awards" + k, n == 2 ? L"0;1;1;1;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;9;" : L""});
    }
    return pairs;
}

// Replaces (or adds) one pair.
Pairs With(Pairs pairs, const std::wstring& key, const std::wstring& value)
{
    // Only the first pair with the key is replaced; a later duplicate keeps its value. The list is
    // taken by value, so every call returns a new list.
    for (auto& pair : pairs) {
        if (pair.first == key) {
            pair.second = value;
            return pairs;
        }
    }
    // A key not found is appended at the end, after all existing pairs.
    pairs.push_back({key, value});
    return pairs;
}

// log.lines and log.levels are parallel and indexed together; only Warning-level lines are kept,
// in log order.
std::vector<std::wstring> Warnings(const LogCapture& log)
{
    std::vector<std::wstring> warnings;
    for (std::size_t i = 0; i < log.lines.size(); ++i)
        if (log.levels[i] == cLog::Level::Warning)
            warnings.push_back(log.lines[i]);
    return warnings;
}

// Records every volume call in order, so a test can check both the value and that it was set
// exactly once.
struct RecordingVolumes : iAudioVolumes {
    std::vector<float> music;
    std::vector<float> master;
    void SetMusicVolume(float volume) override { music.push_back(volume); }
    void SetMasterVolume(float volume) override { master.push_back(volume); }
};

using GameConfigTest = SettingsTest;

TEST_F(GameConfigTest, FirstRunMakesTheFolderTreeCopiesBothFilesAndReadsEveryKey)
{
    // Only the program folder has the files and the per-user folder does not exist yet, so this
    // Start is a first run.
    WriteProgramFiles(FullSettings(), FullProfiles());
    LogCapture log;
    RecordingVolumes volumes;
    GameConfig config;
    // The volumes object is handed over before Start, because Start applies the volumes while
    // reading the settings.
    config.SetAudioVolumes(&volumes);
    auto data = Start(config);

    // Home("pol") is the per-user folder named after the settings' language; the first run must
    // create all six subfolders beneath it.
    const std::string home = Home("pol");
    for (const char* folder :
        {"save", "save/carrier", "save/mission", "highscore", "highscore/carrier", "highscore/mission"})
        EXPECT_TRUE(plat::IsFolder(home + "/" + folder)) << folder;
    // The copies must equal the program folder's files byte for byte.
    EXPECT_EQ(temp.Read("xdg/game_quorvel_v2_pol/config.cfg"), temp.Read("program/config.cfg"));
    EXPECT_EQ(temp.Read("xdg/game_quorvel_v2_pol/us.txt"), temp.Read("program/us.txt"));
    EXPECT_EQ(data->HomeFolder, plat::Utf8ToWide(home));
    EXPECT_EQ(data->ProgramFolder, plat::Utf8ToWide(plat::CurrentFolder()));
    // A first run logs no message. Compare the "exist" message that a later run writes.
    EXPECT_TRUE(log.messages.empty());
    EXPECT_TRUE(log.errors.empty());
    EXPECT_FALSE(data->FatalError);

    EXPECT_EQ(config.language, L"pol");
    EXPECT_EQ(config.folderLanguage, L"pol");
    EXPECT_EQ(config.GetWidth(), 1280);
    EXPECT_EQ(config.GetHeight(), 800);
    EXPECT_EQ(config.screenMode, 1);
    EXPECT_TRUE(config.intro);
    EXPECT_EQ(config.minute, 5);
    EXPECT_EQ(config.hour, 13);
    EXPECT_EQ(config.day, 21);
    EXPECT_EQ(config.month, 6);
    EXPECT_EQ(config.year, 2007);
    EXPECT_EQ(config.complexity, 2);
    EXPECT_EQ(config.characterCode, 852);
    EXPECT_TRUE(config.localisation);
    // The file says debug 1, yet the flag must read false.
    EXPECT_FALSE(config.debug);  // never on at start, whatever the file says
    EXPECT_EQ(config.font, L"plain sans");
    EXPECT_EQ(config.fontSize1, 8);
    EXPECT_EQ(config.fontSize2, 10);
    EXPECT_EQ(config.fontSize3, 14);
    EXPECT_EQ(config.fontType, 700);
    EXPECT_FALSE(config.Mute());

    EXPECT_EQ(data->Level, 7);
    EXPECT_FLOAT_EQ(data->MusicVolume, 0.6f);
    EXPECT_FLOAT_EQ(data->SoundVolume, 0.25f);
    EXPECT_FLOAT_EQ(data->SpeechVolume, 0.5f);
    // The mute test shows a muted game keeps 0.6, so the cut to a third (0.2) comes from the pause
    // that follows reading, not from the reader.
    EXPECT_FLOAT_EQ(data->SavedVolume, 0.6f / 3);  // read as 0.6, then paused
    // One entry each: the music volume is passed once, and the sound volume (0.25) is passed once
    // as the master volume.
    EXPECT_EQ(volumes.music, std::vector<float> {0.6f});
    EXPECT_EQ(volumes.master, std::vector<float> {0.25f});
    EXPECT_EQ(data->Workplace, 2);
    EXPECT_FLOAT_EQ(data->TimeNormal, 1.1f);
    EXPECT_FLOAT_EQ(data->TimeSpeed, 2.0f);
    // Compared with the float 1.1f, so ClockSpeed carries TimeNormal's float rounding rather than
    // the double 1.1.
    EXPECT_DOUBLE_EQ(data->ClockSpeed, 1.1f);

    // Profile slots are numbered 1 to 5, matching the key suffixes.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(data->ProfileName[n], L"Player " + std::to_wstring(n));
        EXPECT_EQ(data->ProfileCarrier[n], n + 10);
        EXPECT_EQ(data->ProfileMission[n], n + 20);
        EXPECT_EQ(data->ProfileDifficult[n], n % 3);
        EXPECT_EQ(data->ProfileTime[n], n % 2);
    }
    // The active profile's progress; award j is the digit at character 2j, and 0 beyond the value.
    EXPECT_EQ(data->CarrierProgress, 12);
    // Workplace 2 selects profile 2, so its mission value 22 is loaded as the progress.
    EXPECT_EQ(data->MissionProgress, 22);
    // From "1;0;2;": characters 0, 2 and 4 give 1, 0 and 2, and the remaining entries are
    // zero-initialised.
    std::array<int, GameData::kAwardCount> carrier {1, 0, 2};
    std::array<int, GameData::kAwardCount> mission {0, 1, 1, 1};
    // The 9 at character 40 of profile 2's mission awards lands in entry 20.
    mission[20] = 9;
    EXPECT_EQ(data->CarrierAwards[2], carrier);
    EXPECT_EQ(data->MissionAwards[2], mission);
    // Profile 3's empty mission awards value reads as all zeros.
    EXPECT_EQ(data->MissionAwards[3], (std::array<int, GameData::kAwardCount> {}));
}

TEST_F(GameConfigTest, JunkProfileValuesAreKeptWithinWhatTheGameCanPlay)
{
    // Profiles 1 and 2 get values outside what the game can play, while profile 3 is left
    // untouched to show the others are read normally.
    Pairs profiles = FullProfiles();
    profiles = With(profiles, L"name 1", L"A;very;long;name;indeed");
    profiles = With(profiles, L"name 2", L"  ");
    profiles = With(profiles, L"carrier 1", L"-4");
    profiles = With(profiles, L"mission 1", L"9999");
    profiles = With(profiles, L"difficult 1", L"7");
    profiles = With(profiles, L"difficult 2", L"-1");
    profiles = With(profiles, L"time 1", L"5");
    WriteProgramFiles(FullSettings(), profiles);
    GameConfig config;
    auto data = Start(config);
    // Semicolons are dropped and the name is cut to 14 characters: "A;very;long;name;indeed"
    // becomes "Averylongnameindeed" (19 characters), then "Averylongnamei".
    EXPECT_EQ(data->ProfileName[1], L"Averylongnamei");
    EXPECT_EQ(data->ProfileName[2], L"  ");
    // Carrier -4 reads as 1, mission 9999 as 25, difficulty 7 and -1 as 1, and time 5 as 1. A name
    // of two spaces is kept as written.
    EXPECT_EQ(data->ProfileCarrier[1], 1);
    EXPECT_EQ(data->ProfileMission[1], 25);
    EXPECT_EQ(data->ProfileDifficult[1], 1);
    EXPECT_EQ(data->ProfileDifficult[2], 1);
    EXPECT_EQ(data->ProfileTime[1], 1);
    EXPECT_EQ(data->ProfileName[3], L"Player 3");
}

TEST_F(GameConfigTest, LaterRunsReadThePlayersCopyAndLeaveItAlone)
{
    // The program settings say "ger", so the first run creates and fills Home("ger").
    WriteProgramFiles(FullSettings(L"ger"), FullProfiles());
    {
        GameConfig first;
        Start(first);
    }
    // The player's copy changes; so does the program folder's file, which must no longer matter.
    temp.WriteUtf16("xdg/game_quorvel_v2_ger/config.cfg", PropertyText(With(FullSettings(L"rus"), L"hour", L"3")));
    // The program folder's file is given hour 9. The expected hour 3 proves that only the player's
    // copy is read.
    temp.WriteUtf16("program/config.cfg", PropertyText(With(FullSettings(L"ger"), L"hour", L"9")));

    LogCapture log;
    GameConfig config;
    auto data = Start(config);
    // The only message on a later run reports that the per-user folder already exists.
    EXPECT_EQ(
        log.messages, std::vector<std::wstring> {L"start. commondata " + plat::Utf8ToWide(Home("ger")) + L" exist."});
    EXPECT_EQ(config.hour, 3);
    // The folder keeps the program folder's language; the text language is the player's choice.
    EXPECT_EQ(config.folderLanguage, L"ger");
    EXPECT_EQ(config.language, L"rus");
    EXPECT_EQ(data->HomeFolder, plat::Utf8ToWide(Home("ger")));
    // The "rus" language in the player's copy never moves the folder: no rus folder is made.
    EXPECT_FALSE(fs::exists(Home("rus")));
}

TEST_F(GameConfigTest, TheGamesAudioPlayersTakeTheEffectVolumeAndTheSoundRequests)
{
    WriteProgramFiles(FullSettings(), FullProfiles());
    GameConfig config;
    // InstallAudioPlayers has to run before Start so that the sound volume read from the settings
    // reaches SoundManager.
    InstallAudioPlayers(config);
    auto data = Start(config);
    EXPECT_FLOAT_EQ(SoundManager::Instance().GetMasterVolume(), 0.25f);
    EXPECT_EQ(&SoundEffects(), static_cast<iSoundEffects*>(&SoundManager::Instance()));
    // The sound effects and the SoundManager instance outlive this test, so both are reset to no
    // effects and full volume for the tests after it.
    SetSoundEffects(nullptr);
    SoundManager::Instance().SetMasterVolume(1.0f);
}

TEST_F(GameConfigTest, ALostPerUserFileIsCopiedAgainFromTheProgramFolder)
{
    WriteProgramFiles(FullSettings(L"eng"), FullProfiles());
    {
        GameConfig first;
        Start(first);
    }
    // Each file is removed in turn from the same folder. The second pass therefore starts with the
    // settings copy that the first pass restored.
    for (const char* name : {"config.cfg", "us.txt"}) {
        SCOPED_TRACE(name);
        fs::remove(Home() + "/" + name);
        GameConfig config;
        auto data = Start(config);
        EXPECT_FALSE(data->FatalError);
        EXPECT_EQ(temp.Read(std::string("xdg/game_quorvel_v2_eng/") + name), temp.Read(std::string("program/") + name));
        EXPECT_EQ(config.hour, 13);
        EXPECT_EQ(data->ProfileName[5], L"Player 5");
    }
}

// A text as a file in one of the forms an editor may save it in.
struct Encoding {
    // Name shown by SCOPED_TRACE when a case fails.
    const char* name;
    // A plain function pointer, which each captureless lambda below converts to.
    std::vector<std::uint8_t> (*encode)(const std::wstring& text);
};

// The mark is taken by value so a braced byte list can be passed and extended in place.
std::vector<std::uint8_t> Prefixed(std::vector<std::uint8_t> mark, const std::vector<std::uint8_t>& bytes)
{
    mark.insert(mark.end(), bytes.begin(), bytes.end());
    return mark;
}

// The first bytes of a file, as a full disk or a broken copy leaves it.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t kept)
{
    // std::min keeps resize from growing a file shorter than kept, which would pad it with zeros.
    bytes.resize(std::min(kept, bytes.size()));
    return bytes;
}

// Five byte forms of the same text; the reader must accept each of them as an undamaged file.
const Encoding kEncodings[] = {
    {"UTF-16LE with its mark", [](const std::wstring& text) { return plat::WideToUtf16Le(text, true); }},
    {"UTF-16LE without a mark", [](const std::wstring& text) { return plat::WideToUtf16Le(text, false); }},
    {"UTF-16BE with its mark",
        [](const std::wstring& text) {
            std::vector<std::uint8_t> bytes = plat::WideToUtf16Le(text, true);
            // Big-endian is made by swapping every byte pair of the little-endian output, the mark
            // included, so FF FE becomes FE FF.
            for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
                std::swap(bytes[i], bytes[i + 1]);
            return bytes;
        }},
    {"UTF-8 with its mark",
        [](const std::wstring& text) {
            const std::string utf8 = plat::WideToUtf8(text);
            // EF BB BF is the UTF-8 byte order mark.
            return Prefixed({0xEF, 0xBB, 0xBF}, {utf8.begin(), utf8.end()});
        }},
    {"UTF-8 without a mark",
        [](const std::wstring& text) {
            const std::string utf8 = plat::WideToUtf8(text);
            return std::vector<std::uint8_t>(utf8.begin(), utf8.end());
        }},
};

TEST_F(GameConfigTest, APerUserFileSavedInAnotherEncodingReadsTheSame)
{
    WriteProgramFiles(FullSettings(L"eng"), FullProfiles());
    {
        GameConfig first;
        Start(first);
    }
    // Each encoding rewrites both copies with hour 17 and a name with non-ASCII letters. The same
    // values must come back, and no .bad file may appear.
    for (const Encoding& encoding : kEncodings) {
        SCOPED_TRACE(encoding.name);
        temp.Write("xdg/game_quorvel_v2_eng/config.cfg",
            encoding.encode(PropertyText(With(FullSettings(L"eng"), L"hour", L"17"))));
        temp.Write("xdg/game_quorvel_v2_eng/us.txt",
            encoding.encode(PropertyText(With(FullProfiles(), L"name 1", L"J\u00fcrgen \u0416"))));
        LogCapture log;
        GameConfig config;
        auto data = Start(config);
        EXPECT_FALSE(data->FatalError);
        EXPECT_EQ(config.hour, 17);
        EXPECT_EQ(config.GetWidth(), 1280);
        EXPECT_EQ(data->ProfileName[1], L"J\u00fcrgen \u0416");
        EXPECT_EQ(data->ProfileCarrier[3], 13);
        EXPECT_TRUE(log.errors.empty());
        EXPECT_FALSE(fs::exists(Home() + "/config.cfg.bad"));
        EXPECT_FALSE(fs::exists(Home() + "/us.txt.bad"));
    }
}

TEST_F(GameConfigTest, APerUserFileWithoutEntriesIsSetAsideAndCopiedAgain)
{
    struct Case {
        const char* name;
        const char* file;
        std::vector<std::uint8_t> bytes;
    };
    // In every case the file must count as damaged: kept byte for byte as .bad, replaced by a
    // fresh copy from the program folder, and reported in exactly one warning.
    const std::vector<Case> cases = {
        {"empty settings", "config.cfg", {}},
        {"settings of only the mark", "config.cfg", {0xFF, 0xFE}},
        {"settings without a key", "config.cfg", plat::WideToUtf16Le(L"\r\n\r\n", true)},
        {"settings of junk", "config.cfg", {0x00, 0x01, 0x00, 0x02, 0x03}},
        {"empty profiles", "us.txt", {}},
        // Cut short: the entries after the cut would be lost without a word.
        {"profiles cut at an odd byte", "us.txt", Cut(plat::WideToUtf16Le(PropertyText(FullProfiles()), true), 301)},
        {"settings cut within a line", "config.cfg",
            Cut(plat::WideToUtf16Le(PropertyText(FullSettings(L"eng")), true), 300)},
        {"profiles of only a UTF-8 mark", "us.txt", {0xEF, 0xBB, 0xBF}},
        // Readable, but larger than any the game writes: not read at all.
        {"settings of more than a megabyte", "config.cfg",
            plat::WideToUtf16Le(
                PropertyText(With(With(FullSettings(L"eng"), L"hour", L"17"), L"font", std::wstring(600'000, L'x'))),
                true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The user data is cleared for each case; a leftover .bad would make the next damaged file
        // be kept under a numbered name.
        fs::remove_all(userData);
        WriteProgramFiles(FullSettings(L"eng"), FullProfiles());
        {
            GameConfig first;
            Start(first);
        }
        const std::string user = std::string("xdg/game_quorvel_v2_eng/") + c.file;
        temp.Write(user, c.bytes);
        LogCapture log;
        GameConfig config;
        auto data = Start(config);
        EXPECT_FALSE(data->FatalError);
        // A damaged copy is recovered from, so no quit is posted.
        EXPECT_FALSE(QuitPosted());
        EXPECT_EQ(config.hour, 13);
        EXPECT_EQ(data->ProfileName[5], L"Player 5");
        EXPECT_EQ(temp.Read(user + ".bad"), c.bytes);
        EXPECT_EQ(temp.Read(user), temp.Read(std::string("program/") + c.file));
        const std::vector<std::wstring> warnings = Warnings(log);
        ASSERT_EQ(warnings.size(), 1u);
        // The warning must name the damaged file's full path.
        EXPECT_NE(warnings[0].find(plat::Utf8ToWide(Home() + "/" + c.file)), std::wstring::npos);
    }
}

TEST_F(GameConfigTest, ASecondDamagedFileIsKeptBesideTheFirstNeverOverIt)
{
    WriteProgramFiles(FullSettings(L"eng"), FullProfiles());
    {
        GameConfig first;
        Start(first);
    }
    // Three damaged versions in a row, the last one empty; each must be kept under the next free
    // name.
    const std::vector<std::vector<std::uint8_t>> damaged = {{0x00}, {0x00, 0x01}, {}};
    const char* const kept[] = {"us.txt.bad", "us.txt.bad.1", "us.txt.bad.2"};
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        temp.Write("xdg/game_quorvel_v2_eng/us.txt", damaged[i]);
        LogCapture log;
        GameConfig config;
        auto data = Start(config);
        EXPECT_EQ(data->ProfileName[5], L"Player 5");
        const std::vector<std::wstring> warnings = Warnings(log);
        ASSERT_EQ(warnings.size(), 1u);
        // The trailing comma keeps "us.txt.bad" from matching as the start of "us.txt.bad.1".
        EXPECT_NE(warnings[0].find(plat::Utf8ToWide(Home() + "/" + kept[i] + ",")), std::wstring::npos) << kept[i];
    }
    // Checked only after all three runs, so a later run that wrote over an earlier kept file would
    // show here.
    for (std::size_t i = 0; i < damaged.size(); ++i)
        EXPECT_EQ(temp.Read(std::string("xdg/game_quorvel_v2_eng/") + kept[i]), damaged[i]) << kept[i];
}

TEST_F(GameConfigTest, TemporaryFilesOfWritesKilledOnAnEarlierRunAreRemovedAtStart)
{
    WriteProgramFiles(FullSettings(L"eng"), FullProfiles());
    {
        GameConfig first;
        Start(first);
    }
    // Dot-prefixed names with a suffix are the leftovers expected to go, in the root and in save
    // subfolders. A plain save name must stay.
    temp.Write("xdg/game_quorvel_v2_eng/.us.txt.Qx81Lp", "half a profile");
    temp.Write("xdg/game_quorvel_v2_eng/save/carrier/.1_05.sav.k2J9aa", "half a save");
    temp.Write("xdg/game_quorvel_v2_eng/save/carrier/1_04.sav", "a save");
    GameConfig config;
    auto data = Start(config);
    EXPECT_FALSE(fs::exists(Home() + "/.us.txt.Qx81Lp"));
    EXPECT_FALSE(fs::exists(Home() + "/save/carrier/.1_05.sav.k2J9aa"));
    EXPECT_TRUE(fs::exists(Home() + "/save/carrier/1_04.sav"));
    EXPECT_EQ(data->ProfileName[5], L"Player 5");
}

TEST_F(GameConfigTest, TheLanguageCodeIsOneOfTheElevenElseEnglish)
{
    // Matching ignores case (TUR gives tur) and accepts full names ("english", "chinese"). Unknown
    // text, empty text and path-like text all give eng.
    const std::vector<std::pair<std::wstring, std::wstring>> cases = {
        {L"ger", L"ger"},
        {L"heb", L"heb"},
        {L"TUR", L"tur"},
        {L"english", L"eng"},
        {L"cz", L"eng"},
        {L"xyz", L"eng"},
        {L"../../x", L"eng"},
        {L"", L"eng"},
        {L"chinese", L"chi"},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(CheckedLanguageCode(text), code) << plat::WideToUtf8(text);

    // A code from the file that would lead out of the user data folder names the English folder instead.
    WriteProgramFiles(FullSettings(L"../../evil"), FullProfiles());
    // "../../evil" in the settings must not lead to a folder outside the user data; both languages
    // fall back to eng.
    GameConfig config;
    auto data = Start(config);
    EXPECT_EQ(config.folderLanguage, L"eng");
    EXPECT_EQ(config.language, L"eng");
    // Scripts read the language through the iScriptSettings interface and get the checked code.
    EXPECT_EQ(static_cast<const iScriptSettings&>(config).Language(), L"eng");  // what scripts are told
    EXPECT_EQ(data->HomeFolder, plat::Utf8ToWide(Home("eng")));
    EXPECT_TRUE(plat::IsFolder(Home("eng")));
}

TEST_F(GameConfigTest, OutOfRangeAndMissingValuesAreMadeUsable)
{
    struct Case {
        const char* name;
        Pairs settings;
        int width, height, workplace;
    };
    // Workplace is kept within 1 to 5 (0 gives 1, 9 gives 5, -3 gives 1). A zero or negative
    // dimension, or no resolution keys, gives 1024 by 768 for both.
    const std::vector<Case> cases = {
        {"workplace 0", With(FullSettings(), L"workplace", L"0"), 1280, 800, 1},
        {"workplace 9", With(FullSettings(), L"workplace", L"9"), 1280, 800, 5},
        {"workplace -3", With(FullSettings(), L"workplace", L"-3"), 1280, 800, 1},
        {"zero width", With(FullSettings(), L"X RESOLUTION", L"0"), 1024, 768, 2},
        {"negative height", With(FullSettings(), L"Y RESOLUTION", L"-600"), 1024, 768, 2},
        {"no resolution", {{L"LANGUAGE", L"pol"}, {L"workplace", L"4"}}, 1024, 768, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the user data makes each case a first run, so the program folder's new settings
        // are read rather than the previous case's copy.
        fs::remove_all(userData);
        WriteProgramFiles(c.settings, FullProfiles());
        GameConfig config;
        auto data = Start(config);
        EXPECT_EQ(config.GetWidth(), c.width);
        EXPECT_EQ(config.GetHeight(), c.height);
        EXPECT_EQ(data->Workplace, c.workplace);
        // CarrierProgress is workplace + 10, so the clamped workplace picks the profile: workplace
        // 9 becomes 5 and loads 15.
        EXPECT_EQ(data->CarrierProgress, c.workplace + 10);
    }

    // Other missing keys read as 0, replacing the values the object started with.
    GameConfig config;
    // No clearing here, so this run reads the per-user copy left by the "no resolution" case,
    // which holds only LANGUAGE and workplace.
    auto data = Start(config);
    EXPECT_EQ(config.complexity, 0);
    EXPECT_FALSE(config.intro);
    EXPECT_EQ(config.font, L"");
    EXPECT_FLOAT_EQ(data->MusicVolume, 0.0f);
    EXPECT_FLOAT_EQ(data->TimeNormal, 0.0f);
    EXPECT_EQ(data->Level, 0);

    // Font sizes are kept within what fits the screen.
    struct FontCase {
        const wchar_t* size;
        int kept;
    };
    // Sizes are kept within 6 to 48, and the largest int also gives 48.
    for (const FontCase& f : {FontCase {L"5000", 48}, FontCase {L"2147483647", 48}, FontCase {L"0", 6},
             FontCase {L"-5", 6}, FontCase {L"48", 48}, FontCase {L"6", 6}}) {
        SCOPED_TRACE(testing::Message() << "font size " << plat::WideToUtf8(f.size));
        // Cleared so each size is read from the freshly written program file rather than an older
        // copy.
        fs::remove_all(userData);
        Pairs settings = FullSettings();
        for (const wchar_t* key : {L"fontsize1", L"fontsize2", L"fontsize3"})
            settings = With(settings, key, f.size);
        WriteProgramFiles(settings, FullProfiles());
        GameConfig sized;
        Start(sized);
        EXPECT_EQ(std::vector<int>({sized.fontSize1, sized.fontSize2, sized.fontSize3}),
            std::vector<int>({f.kept, f.kept, f.kept}));
    }
}

TEST_F(GameConfigTest, AnUnnamedProfileKeepsTheNextKey)
{
    // Names 1 and 3 are empty, and each is followed by a profile with a name, to show that reading
    // goes on past an empty value.
    Pairs profiles = With(With(FullProfiles(), L"name 1", L""), L"name 3", L"");
    profiles = With(With(profiles, L"name 2", L"Second"), L"name 4", L"Fourth");
    WriteProgramFiles(FullSettings(), profiles);
    GameConfig config;
    auto data = Start(config);
    // An empty name reads back empty; the keys after it keep their values.
    EXPECT_EQ(data->ProfileName[1], L"");
    EXPECT_EQ(data->ProfileCarrier[1], 11);
    EXPECT_EQ(data->ProfileName[2], L"Second");
    EXPECT_EQ(data->ProfileName[3], L"");
    EXPECT_EQ(data->ProfileCarrier[3], 13);
    EXPECT_EQ(data->ProfileName[4], L"Fourth");
}

TEST_F(GameConfigTest, MuteKeepsTheConfiguredMusicVolumeInEffect)
{
    // Only mute changes; the music volume stays 0.6.
    WriteProgramFiles(With(FullSettings(), L"mute", L"1"), FullProfiles());
    GameConfig config;
    auto data = Start(config);
    EXPECT_TRUE(config.Mute());
    // The reader sets the volume in effect to the music volume, and a muted game's pause leaves it there.
    EXPECT_FLOAT_EQ(data->SavedVolume, 0.6f);
}

TEST_F(GameConfigTest, MissingFilesAndAnUnusableFolderStopTheStart)
{
    {
        // No files written at all: a fatal error with a logged message, a posted quit, no home
        // folder, and the user data folder never created.
        SCOPED_TRACE("no settings in the program folder");
        LogCapture log;
        GameConfig config;
        auto data = Start(config);
        EXPECT_TRUE(data->FatalError);
        EXPECT_EQ(log.errors, std::vector<std::wstring> {L"Not found file CONFIG.CFG, exit from game."});
        EXPECT_TRUE(QuitPosted());
        EXPECT_EQ(data->HomeFolder, L"");
        EXPECT_FALSE(fs::exists(userData));
    }
    {
        SCOPED_TRACE("no profiles anywhere");
        WriteProgramFiles(FullSettings(L"eng"), FullProfiles());
        fs::remove_all(userData);
        // The settings exist but the profiles exist nowhere: fatal, with a logged message but no
        // posted quit.
        fs::remove(programFolder + "/us.txt");
        LogCapture log;
        GameConfig config;
        auto data = Start(config);
        EXPECT_TRUE(data->FatalError);
        EXPECT_EQ(log.messages, std::vector<std::wstring> {L"NOT FOUND -------->us.pkg"});
        EXPECT_FALSE(QuitPosted());
        EXPECT_EQ(config.GetWidth(), 1280);  // the settings were read before
    }
    {
        SCOPED_TRACE("the user data folder is a file");
        fs::remove_all(userData);
        // A file sits where the user data folder should be, so no folder can be made. The start
        // fails without an error line.
        temp.Write("xdg", "not a folder");
        LogCapture log;
        GameConfig config;
        auto data = Start(config);
        EXPECT_TRUE(data->FatalError);
        EXPECT_TRUE(QuitPosted());
        EXPECT_TRUE(log.errors.empty());
    }
}

TEST_F(GameConfigTest, DamagedSettingsNeverCrashTheStart)
{
    // Lines of pseudo-random characters: keys of a sort, but none the reader knows.
    const auto junk = JunkUtf16(99);
    // The same junk serves as both files; every key is unknown, so the defaults apply.
    temp.Write("program/config.cfg", junk);
    temp.Write("program/us.txt", junk);
    GameConfig config;
    auto data = Start(config);
    // Junk is not fatal. The language falls back to eng, the resolution to 1024 by 768 and the
    // workplace to 1.
    EXPECT_FALSE(data->FatalError);
    EXPECT_EQ(config.folderLanguage, L"eng");
    EXPECT_EQ(config.GetWidth(), 1024);
    EXPECT_EQ(config.GetHeight(), 768);
    EXPECT_EQ(data->Workplace, 1);
}

}  // namespace
