// The whole state of the game program in one object: folders and window facts, the five player
// profiles, the current level and its clock values, money, prices and resources, every list of the
// station simulation, the mouse and key latches of the frame and the visibility flags of the screens.
// Every subsystem reads and writes its fields by name; the operations that change its lists live in
// their own files by area.
#pragma once

#include <array>
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/stopwatch.h"
#include "model/auto_type.h"
#include "model/bonus_record.h"
#include "model/comic_record.h"
#include "model/dragged_auto_record.h"
#include "model/effect_records.h"
#include "model/fundament_records.h"
#include "model/place_record.h"
#include "model/place_type.h"
#include "model/road_records.h"
#include "model/speech_record.h"
#include "model/stack_record.h"
#include "model/star_record.h"
#include "model/station_auto_record.h"
#include "model/team_record.h"
#include "model/tile_records.h"
#include "model/upgrade_record.h"
#include "model/weather_records.h"
#include "sonvexu/sound.h"

template <typename Char> class CsvTable;
class GameConfig;
class iFont;
class iGraphics;
class iGameSettings;
class iScreenRequests;
class iVocabularySource;

class GameData {
public:
    // Profile arrays are indexed by the profile number 1..5; slots 0, 6 and 7 hold no profile.
    static constexpr int kFirstProfile = 1;
    static constexpr int kLastProfile = 5;
    static constexpr std::size_t kProfileSlots = 8;
    static constexpr std::size_t kAwardProfiles = 6;
    static constexpr std::size_t kAwardCount = 21;
    // Per-id arrays (prices, resources, reservoirs, counters, messages) hold the ids 0..99.
    static constexpr std::size_t kIdSlots = 100;
    static constexpr std::size_t kParameterCount = 61;
    static constexpr std::size_t kCssColourCount = 13;
    // Entries of CssColour read by name.
    static constexpr std::size_t kCssMenuTaskText = 8;
    static constexpr std::size_t kCssMenuTaskTextShadow = 9;
    static constexpr std::size_t kCssTextShadowDefault = 10;
    static constexpr std::size_t kLogoSlots = 5;
    static constexpr std::size_t kBuildNumberSlots = 10;
    static constexpr std::size_t kExitSlots = 5;
    static constexpr std::size_t kExitPathPoints = 4;
    static constexpr std::size_t kTextInputCapacity = 255;
    static constexpr std::size_t kMusicChannelSlots = 5;
    // The most rain drops, snow flakes and road vehicles the screen can show at once; the operations that
    // add them stop there, and the script API raises an error for a count beyond the room left.
    static constexpr std::size_t kMaxRainDrops = 5000;
    static constexpr std::size_t kMaxSnowFlakes = 5000;
    static constexpr std::size_t kMaxRoadVehicles = 256;
    // The most entries of the other lists a level's script, a station save or the editor adds to: the
    // catalogues (place, foundation, floor, overlay, upgrade, car, bonus and effect types, queue slots,
    // road lanes) and what stands in the station (places, foundations, floor tiles, overlays, owned
    // bonuses, running effects). The shipped levels use at most some tens of each; what stands in the
    // station is drawn every frame. The operations that add stop there, and the script API raises an
    // error.
    static constexpr std::size_t kMaxCatalogueEntries = 1024;
    static constexpr std::size_t kMaxStationItems = 2048;
    // How many more fit under a limit.
    static std::size_t RoomLeft(std::size_t used, std::size_t limit) { return used < limit ? limit - used : 0; }

    template <class T> using ProfileArray = std::array<T, kProfileSlots>;
    template <class T> using IdArray = std::array<T, kIdSlots>;
    using AwardTable = std::array<std::array<int, kAwardCount>, kAwardProfiles>;

    // The one GameData of the program, built on the first call with the settings given to
    // SetInstanceSettings (none: construction reads no settings).
    static GameData& Instance();
    // Chooses the settings the first Instance call builds with; later calls of it change nothing.
    static void SetInstanceSettings(iGameSettings* settings);

    // Builds the state in order: defaults, the settings reader (handed this object), the clock speed,
    // the pause, the remaining defaults and the logo list. The program uses Instance(); tests build their own.
    explicit GameData(iGameSettings* settings = nullptr);
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // Clears the click latch, so that one click fires one control.
    void ConsumeClick() { MouseClicked = false; }
    // Clears the release and click latches (end of a front-end frame).
    void ResetClickState()
    {
        ClickReleased = false;
        MouseClicked = false;
    }
    // Pauses or resumes; unless muted, the music in effect (and the current track's volume) drops to a
    // third of the music volume while paused.
    void SetPause(bool paused);
    bool IsPaused() const { return Paused; }
    // Shows or hides the level's task window (the briefing).
    void SetShowTask(bool show) { ShowTask = show; }
    // What shutting the build panel does with the catalogue's flag: the awards page keeps it.
    enum class CatalogueFlag { Clear, Keep };
    // Leaves the HUD's build mode and shuts the build panel with its place view and catalogue.
    void ShutBuildPanel(CatalogueFlag catalogue = CatalogueFlag::Clear);
    // The game runs on with the HUD's Station button pressed.
    void ResumeAtStation();
    // Closes the build panel and goes back to the running station: ShutBuildPanel and ResumeAtStation,
    // with the highscores hidden.
    void CloseBuildPanel();

    // Writes the settings of the program's GameConfig and this object to "config.cfg", and the five
    // profiles to "us.txt", both in the per-user folder; then the level editor's export, when asked for.
    void SaveSettings();
    // The same with the given settings object; true when both files were written.
    bool SaveSettings(const GameConfig& config);

    // Saves the screenshot asked for by the menu or level screenshot key (the level form wins) as a JPEG
    // of the configured size under "data/screenshots"; a failure is logged and the request dropped.
    void CaptureScreenshot();
    // The same with the given device and settings; true when a file was written.
    bool CaptureScreenshot(iGraphics* graphics, const GameConfig& config);
    // The level screenshot's file name: the campaign, the level and the number.
    std::wstring LevelScreenshotName(const GameConfig& config, int number) const;
    // Saves the back buffer at the configured size as the JPEG named for the running number, first moved
    // past the files already there; on success the delay is cleared and the number advances, a failure is
    // logged.
    bool SaveScreenshotAs(
        iGraphics* graphics, const GameConfig& config, const std::function<std::wstring(int)>& nameFor);

    // A profile number from a file or a script, kept within 1..5.
    static int ClampProfile(int profile);
    // A new profile's awards: none in either campaign but the welcome award (1) in the current one
    // (GameData::Modus: the second after the title's start button, else the one last entered), in the first
    // when none is chosen.
    void StartNewProfileAwards(int profile);
    // A won level of the campaign opens the next one for the active profile; replaying an earlier level
    // never lowers the progress. Returns the progress: 25 after the last level (the caller closes the campaign).
    int RaiseCampaignProgress(int campaign, int level);
    // Whether an id from a file or a script addresses one of the per-id arrays (0..99).
    static bool IsIdInRange(int id) { return id >= 0 && id < static_cast<int>(kIdSlots); }

    // What the operations ask of the screens and where they read vocabulary texts; with none set nothing
    // is asked and every entry reads as empty. The caller keeps both alive while they are set.
    void SetScreenRequests(iScreenRequests* screens) { m_screens = screens; }
    void SetVocabularySource(iVocabularySource* vocabulary) { m_vocabulary = vocabulary; }
    // The text of a vocabulary entry; empty without a source or for an entry it does not hold.
    std::wstring Vocabulary(int entry) const;

    // Index checks for callers that take indices from scripts (the script API raises an error for a bad
    // one). The operations that take these indices check them too: for a bad one they change nothing,
    // return false or the stated default.
    bool IsPlaceIndex(int index) const { return index >= 0 && index < static_cast<int>(Places.size()); }
    bool IsStackIndex(int index) const { return index >= 0 && index < static_cast<int>(Stacks.size()); }
    bool IsStationAutoIndex(int index) const { return index >= 0 && index < static_cast<int>(AutosInStation.size()); }

    // Station construction: catalogue, places, foundations, floor tiles, overlays and upgrades
    // (game_data_station.cpp). Lookups take the first matching entry; appends never check for duplicates.
    void AddPlaceType(int type, const std::string& texture, int direction, int price, int extra);
    void AddFundamentType(int id, const std::string& texture, int direction);
    // A place from the catalogue entry of its type and direction (type 100 and above: an overlay image).
    void CreatePlace(int type, int x, int y, int direction, int value);
    void CreateFundament(int id, int x, int y, int direction, int value);
    void SetPlaceTypeAutoOffset(int type, int dx, int dy, int direction);
    void SetPlaceTypeObjectOffset(int type, int direction, int x, int y);
    std::string GetPlaceTypeTexture(int type, int direction) const;
    void SetPlaceTexture(int type, const std::string& texture);
    bool StartPlaceWork(int place, int value);
    bool PlaceHasUpgrade(int place, int upgradeId) const;
    bool HasUpgrade(int type, int upgradeId) const;
    bool AddPlaceUpgrade(int place, int upgradeId);
    void AddUpgradeToType(int type, int upgradeId);
    void AddUpgrade(int placeType, int level, int upgradeId, int price, int bonusPrice1, int bonusPrice2);
    void AddBodyTexture(int id, const std::string& texture);
    void AddBodyTile(int id, int x, int y);
    void AddOverTexture(int id, const std::string& texture);
    // Keeps SuperOvers sorted by y.
    void AddSuperOverTile(int id, int x, int y);
    // Has the screens measure every foundation and every place (when the station view is first shown).
    void RegisterStationImages();

    // The place list (game_data_places.cpp). Every change of its order or length goes through these, so
    // that the place indices held by station cars, the selection, the hover and the last service result
    // follow their places; a car whose place is gone is removed.
    // Adds a place keeping the list sorted by y (equal y: in the order added); returns its index, or -1
    // when the list holds kMaxStationItems.
    int InsertPlace(PlaceRecord place);
    bool RemovePlace(int index);
    void ClearPlaces();
    // Places of the type; station places (below type 100) that are not broken; places of the type that
    // are not broken.
    int PlaceCount(int type) const;
    int WorkingStationPlaceCount() const;
    int WorkingPlaceCount(int type) const;

    // The level editor's station operations (game_data_editor.cpp); false or -1 for an index that names
    // nothing. Deleting a station place frees the foundations within 50 pixels of it in x and y first.
    bool EditorDeletePlace(int index);
    // Moves a place and keeps the list sorted by y, every held place index following; returns its new index.
    int MovePlace(int index, int x, int y);
    // Removes a foundation; BuildLot follows (-1 when it was the one removed).
    bool RemoveFundament(int index);
    // Moves an overlay and keeps SuperOvers sorted by y; returns its new index.
    int MoveSuperOver(int index, int x, int y);
    bool RemoveSuperOver(int index);
    bool RemoveBodenTile(int index);

    // Car models, queue slots, and handing cars between slots, mouse and places (game_data_cars.cpp).
    void AddStack(int id, int x, int y, int direction);
    void SetStackPath(int id, int x1, int y1, int x2, int y2);
    void ClearTaskList(int id);
    void AddToTaskList(int id, int task);
    // The first slot with the id holds no car; false when no slot has the id.
    bool IsStackFree(int id) const;
    void SetAutoSprite(int carType, int direction, const std::string& sprite);
    std::string GetAutoSprite(int carType, int direction) const;
    int GetAutoPlaceType(int carType) const;
    // Random car types (kind -1: any kind); -1 when no car type qualifies.
    int GetRandomAuto(int kind);
    int GetRandomAutoAutobahn();
    int GetRandomAutoByTyp(int carClass);
    bool PickUpAutoFromStack(int queueIndex);
    bool PickUpAutoFromStation(int stationIndex);
    bool AddAutoToPlace(int place);
    bool PutAutoToFreeSlot(int place);
    // Judges the station car added last against its place; a misfit gets its task negated.
    void ValidateServicePlace();
    // Average race points of the queue slots; 0 without slots.
    int AverageQueuePoints() const;
    bool MoveQueueCar(int from, int to);
    bool AnyQueueLowPoints() const;
    // Direction of the line from a to b in degrees, 0..360.
    static float AngleBetween(float ax, float ay, float bx, float by);

    // Road lanes, road vehicles and the start menu's traffic (game_data_road.cpp). The operations that
    // add a vehicle put it at the first point of its path and return its index in Transport (-1: none).
    void AddAutoBahn(int lane, double speed, int direction);
    void SetAutoBahnPoints(int lane, int x1, int y1, int x2, int y2);
    void SetAutoBahnSpeed(int lane, double speed);
    void SetAutoBahnMoveStep(int lane, int step);
    int GetAutoBahnMoveStep(int lane) const;
    void AddTransportToAutobahn(int lane, int count);
    int AddTransportFromStack(int id, int direction, int carType);
    int AddTransportToStack(int id, int direction, int carType);
    bool IsTransportSpotFree(int direction, int x, int y) const;
    // A car leaves queue slot queueIndex by road: its vehicle starts from that slot, the slot is freed.
    // Every leaving car goes through here; the caller raises the script event afterwards.
    int LeaveQueue(int queueIndex, int direction, int carType);
    // Puts a road vehicle at the first point of its path; false for a bad index or an empty path.
    bool MoveVehicleToPathStart(int vehicle);
    void InitMenuTraffic();

    // Bonuses (game_data_bonuses.cpp).
    void AddBonus(int kind, const std::string& texture, int valueA, int valueB);
    // An owned item of the kind, with the image and value of the last catalogue entry of the kind.
    void AddMyBonus(int kind, int value);
    void DeleteFirstBonuses(int count);
    // Owned bonus items of the kind.
    int MyBonusCount(int kind) const;

    // Animated effects and the level-end stars (game_data_effects.cpp).
    void AddEffectType(int kind, const std::string& texture, int frames, int valueA, int valueB);
    void SetEffectTextureExt(int kind, const std::string& extension);
    // 0 when an instance started; non-zero when the same one runs (or kMaxStationItems run); the number of
    // effect types when no type has the kind.
    int StartEffect(int id, int kind, int count, float secondsPerFrame, int x, int y);
    // The smoke effect over a place; false, and nothing started, for an index that names no place.
    bool StartSmoke(int place);
    // Where a place's smoke stands, 30 right of and 30 above the place, kept within the int range: the one
    // spot at which it is started and removed.
    static std::pair<int, int> SmokeSpot(const PlaceRecord& place);
    int ActiveEffectCount(int kind) const;
    void CreateStars();

    // Rain and snow (game_data_weather.cpp). Counts are kept within the limits above.
    void StartRain(int count);
    void UpdateRain();
    void StartSnow(int count);
    void AddSnow(int count);
    void RemoveSnow(int count);

    // Spoken hints and game sounds (game_data_speech.cpp).
    // Empties the queue but for the message of a failed save, which a change of screen must not hide: it
    // stays, first and fading in, until the box has shown it for its time.
    void ClearSpeechQueue();
    void ResetSpeechPanel(const std::wstring& text);
    // Adds a hint unless one with its key is queued; the first hint fades in and starts its timer.
    void QueueSpeech(SpeechRecord entry);
    // Removes the first hint when it has the key. While the message of a failed save is first, the hint
    // behind it is the one meant (a tutorial step closing its hint), and goes unseen.
    void RemoveSpeech(const std::wstring& key);
    // Whether the first hint is the message of a failed save. It leaves the box by its time only; a fade-out
    // asked for meanwhile is meant for the hint behind it.
    bool FirstSpeechIsSaveFailure() const;
    // The box shows the first hint in this frame. The message of a failed save counts its time only while
    // it is shown: from its first showing, and without the frames the box did not show it (another
    // screen, the briefing or the help in front).
    void NoteSpeechShown();
    // Plays a sound effect, not positional, on system builds below 6000 (always here).
    void StartSound(int id);

    // Language tables (game_data_texts.cpp), in the settings' language. A table that cannot be opened
    // logs "File %s not found" and changes nothing; a row whose first cell starts with '*' ends a table.
    void LoadCampaignText(int level);
    void LoadLevelText();
    void LoadCarrierDescription();
    void LoadMissionDescription();
    void LoadComics(int level);
    void LoadPlaceDescription(int placeKind);
    void LoadLogoList();
    void LoadCssColours();
    // Switches the language and reloads the vocabulary and the level and campaign texts; the next frame
    // rebuilds the fonts. A code that is not one of the eleven switches to "eng".
    void SetLanguage(const std::wstring& code);
    // The renderer's text shadow in the colour "TextShadowDefault", opaque.
    void ApplyDefaultTextShadow();
    // Kinds 29 to 35, which the screens leave out of place lists and car assignments.
    static bool IsPassivePlaceKind(int placeKind);
    // Lays a text out into WrappedLines, WrappedLineCount and WrappedText for a box of the width, measured
    // with the font (game_data_text_wrap.cpp). '#' and '~' force breaks in texts of ten or more
    // characters; Chinese wraps per character, Hebrew lines are right-aligned with blanks.
    void TextWrap(bool centre, const std::wstring& text, int width, iFont* font);

    // Race teams and standings (game_data_race.cpp).
    void InitTeams();
    void SortTeams();
    void SwapPlayerTeam();
    void UpdateRaceTable();
    int GetPlayerTeamIndex();
    void UpdateTeamNames();
    void SortTeamRanking();

    // Files carried from one level to the next, per profile, in the campaign's save folder
    // (game_data_station_save.cpp, game_data_level_files.cpp). Every file is written whole to a temporary
    // file renamed over the old one; the writers return false when that failed and the old file stays.
    // Readers take the counts, indices and sizes of a file as claims: a block ends where the table does,
    // and a file that cannot be opened leaves the lists as they were.
    // The station of the first campaign, saved under the level that continues it.
    bool SaveStation(int level);
    // Appends the saved station to the lists (the level start cleared them); false, logged, when the file
    // cannot be opened or is larger than any station's save. Entries beyond what a station holds are left
    // out, with one warning.
    bool LoadStation(int level);
    // Reads at most kMaxStationItems of each kind, passing over the rest; returns how many it passed over.
    std::size_t ReadStation(CsvTable<wchar_t>& table);
    std::wstring StationSaveText() const;
    std::wstring StationSaveName(int level) const;
    // The 61 level parameters; a file that cannot be read sets them all to 0.
    bool SaveParameters(int level);
    void LoadParameters(int level);
    void ReadParameters(const CsvTable<wchar_t>& table);
    std::wstring ParametersText() const;
    // Adds the race points of the level to the teams, then writes the standings.
    bool SaveTeams(int level);
    void AddRacePoints();
    std::wstring TeamsText() const;
    // Replaces the teams by the saved standings (at most twelve); a missing file is logged and changes nothing.
    void LoadTeams(int level);
    void ReadTeams(CsvTable<wchar_t>& table);
    // The first six teams by name and points, sorted by points.
    void BuildTeamRanking();
    // The path of a file in the save folder of the campaign; "" without a per-user folder.
    std::wstring CampaignSavePath(const std::wstring& name) const;
    // Writes text as UTF-16LE without byte-order mark, replacing the file whole; false for "". A failed
    // write is logged and its errno given through error.
    static bool WriteUtf16File(const std::wstring& path, const std::wstring& text, int* error = nullptr);
    // Writes text to the named file of the campaign's save folder; a failure is reported to the player.
    bool SaveCampaignFile(const std::wstring& name, const std::wstring& text);
    // Tells the player through the message box that a save failed (error: its errno): the disk is full,
    // or the folder cannot be written. Once per run: after the box has shown it for its time, later
    // failures are only logged (where they happen).
    void ReportFailedSave(int error);

    // Program, window and language.
    std::wstring HomeFolder;     // per-user folder; saves, highscores and settings copies live below it
    std::wstring ProgramFolder;  // folder of the program
    int DesktopWidth = 0;        // desktop size at start
    int DesktopHeight = 0;
    bool DesktopTooSmall = false;    // desktop narrower than 1024 pixels: no audio device, the front end warns
    int WindowsBuild = 0;            // low 16 bits of the system build number
    bool OldWindows = false;         // system build below 6000
    bool FatalError = false;         // a required file is missing: the main loop stops, no level starts
    bool ScreenModeChanged = false;  // the options toggled the screen mode; the main loop applies and clears it
    bool WindowMoved = false;        // the HUD drags the window: each frame repositions it from the offsets
    bool MinimiseRequest = false;    // the window procedure minimises the window at its next message
    int WindowOffsetX = 0;           // window offset in windowed mode
    int WindowOffsetY = 0;
    bool LanguageChanged = true;      // fonts, vocabulary and texts are reloaded at the next frame
    bool LanguageSwitched = false;    // the options switched the language (for the description dialog)
    bool ReturnToMenu = false;        // switch to the front-end state after this frame
    bool StartGameRequested = false;  // switch to (or restart) the game state after this frame
    bool LeaveLevel = false;          // the player left the level from the in-game menu

    // Profiles, campaign and awards.
    int Workplace = 1;        // active profile 1..5; also the save slot in savegame names
    int Modus = 0;            // campaign: 1 "carrier", 2 "mission"
    int Level = 0;            // current level (19 and above: race levels)
    int CarrierProgress = 0;  // active profile's next playable level per campaign (24: done)
    int MissionProgress = 0;
    ProfileArray<std::wstring> ProfileName {};
    ProfileArray<int> ProfileCarrier {};
    ProfileArray<int> ProfileMission {};
    ProfileArray<int> ProfileDifficult {};
    ProfileArray<int> ProfileTime {};
    AwardTable CarrierAwards {};  // per profile, the 21 award counters of each campaign
    AwardTable MissionAwards {};
    int NewAward = 0;                                // index of the award granted last
    bool AwardPending = false;                       // the HUD plays the award animation
    bool ShowAwards = false;                         // the awards page is shown instead of the level
    std::array<int, kParameterCount> Parameters {};  // level parameters carried from level to level
    bool HighscoreDone = false;                      // the level result is in the highscore table

    // Texts of the current language.
    // Red, green, blue of MenuTop, MenuTopCount, MenuTopShadow, MenuStatus, MenuStatusCount,
    // MenuStatusShadow, NameOverPlace, NameOverPlaceShadow, MenuTaskText, MenuTaskTextShadow,
    // TextShadowDefault, PriceText, PriceTextShadow.
    std::array<std::array<int, 3>, kCssColourCount> CssColour {};
    int TextLevel = -1;  // level whose texts are loaded, -1 none
    std::wstring LevelText;
    std::wstring PlaceDescription;
    std::wstring CampaignText;
    std::wstring DescriptionText;
    std::wstring CarrierDescription;
    std::wstring MissionDescription;
    int DescriptionMode = 1;                 // description dialog mode 1 or 2
    std::wstring WrappedText;                // joined result of the text wrapper
    std::vector<std::wstring> WrappedLines;  // single lines of the text wrapper, WrappedLineCount of them
    int WrappedLineCount = 0;
    int LogoCount = 0;  // entries of the logo list
    std::array<std::wstring, kLogoSlots> LogoFiles {};
    std::array<double, kLogoSlots> LogoFadeIn {};   // seconds per fade-in step
    std::array<double, kLogoSlots> LogoHold {};     // seconds fully visible
    std::array<double, kLogoSlots> LogoFadeOut {};  // seconds per fade-out step
    bool LogoSequence = false;                      // the start-up logo sequence runs
    int LogoIndex = 0;
    int LogoAlpha = 0;
    int LogoPhase = 0;

    // Audio and pause.
    Sonvex::Ptr<Sonvex::Sound> Music;                                          // the current music track
    std::array<Sonvex::Ptr<Sonvex::Sound>, kMusicChannelSlots> MusicChannels;  // extra music (the first two used)
    Sonvex::Ptr<Sonvex::Sound> MenuMusic;                                      // music of the front end
    float MusicVolume = 1.0f;  // settings "music volume", "speech volume", "sound volume" (0..1)
    float SpeechVolume = 1.0f;
    float SoundVolume = 1.0f;
    float SavedVolume = 1.0f;    // music volume in effect: MusicVolume, a third of it while paused
    bool Paused = false;         // the constructor pauses
    bool MusicFlag = false;      // music latch of the front end; nothing reads it
    float ChannelVolume = 1.0f;  // volume of the first two extra music channels

    // Level state and time.
    bool NewGame = true;      // a level is running; the HUD draws its top bar only then
    bool LoadedGame = false;  // the level continues a loaded game
    bool LevelState = false;  // the script declared the level goal reached
    bool LevelOver = false;   // the level has ended; play input is ignored
    int LevelEndPhase = 0;    // step of the level-end sequence
    int TimeLimit = 1;        // 1: the level has a time limit
    int TimeForLevel = 0;     // level duration in game minutes
    int CurrTime = 0;         // elapsed level time in game minutes
    int FinishTime = 0;       // CurrTime at the level end
    double ClockSpeed = 0.0;  // real seconds per calendar minute
    float TimeNormal = 0.0f;  // settings "time normal" and "time speed"
    float TimeSpeed = 0.0f;
    bool DaylightSwitchA = false;  // light level switches between 0 and 16 without a ramp
    bool DaylightSwitchB = false;
    int Daylight = 0;            // light level 0..16
    bool LightChanging = false;  // a day/night colour change is defined
    int Money = 0;
    IdArray<int> SaveCounter {};      // free counters of the script
    bool Tutorial = true;             // tutorial hints are active
    bool Brutal = false;              // the level was ended by the finish key
    int BriefingModal = 0;            // 1 while the briefing window is modal
    bool TaskCongratulation = false;  // the script asked for the task congratulation
    int Toplivo = 0;                  // frames on which the resource panel found a stock short
    int Round = 0;                    // race round
    int Mesto = 1;                    // the race position shown, the player's after each race-table update
    int XBonus = 0;                   // x of the last item in the HUD's rows of kind-1 / kind-2 bonuses
    int XSuperBonus = 0;
    int MaxPoints = 0;  // maximum and current race points
    int CurrentPoints = 0;
    double SpeedForPoints = 0.0;  // rate of race points
    std::string LastStoryFlag;    // the last story-flag event handed to the script

    // Station model.
    std::vector<PlaceType> PlaceTypes;  // catalogue: one entry per type and direction
    std::vector<PlaceRecord> Places;    // kept sorted by y
    std::vector<FundamentType> FundamentTypes;
    std::vector<FundamentRecord> Fundaments;
    std::vector<TextureEntry> BodyTextures;  // floor-tile images by id
    std::vector<TileRecord> Boden;           // placed floor tiles
    std::vector<TextureEntry> OverTextures;  // overlay images by id (also of places of type 100 and above)
    std::vector<TileRecord> SuperOvers;      // placed overlays, kept sorted by y
    std::vector<UpgradeRecord> Upgrades;
    int BodenType = 1;                                      // floor cover variant of the level
    bool BodenChanged = false;                              // the build panel changed the floor
    int CurrentUpgrade = 0;                                 // upgrade chosen in the build panel
    int NumberForBuildCount = 0;                            // entries in NumbersForBuild
    std::array<int, kBuildNumberSlots> NumbersForBuild {};  // place types the script allows to build
    IdArray<int> Price {};                                  // own and competitor price per place type
    IdArray<int> ConcurentPrice {};
    IdArray<int> Resource {};  // amount and capacity per resource id
    IdArray<int> Reservoar {};
    int HoverPlace = 0;           // place under the mouse, -1 none
    int MouseHoverPlace = -1;     // the place the station view found under the mouse this frame; no script
                                  // writes it, so cars drop where the mouse is
    int SelectedPlace = -1;       // place chosen for the build panel, -1 none
    int BuildSelection = 0;       // chosen entry of the build list, -1 none
    bool BuildListOpen = false;   // the build panel shows the catalogue
    bool PlacePanelOpen = false;  // the build panel shows an existing place
    int EditorMode = 0;           // level-editor mode 0..4 (debug only)
    int EditorPaletteY = 580;     // level-editor palette strip position

    // Cars, queues and road.
    std::vector<AutoType> AutoTypes;  // car models
    std::vector<StackRecord> Stacks;  // arrival queue slots
    std::vector<StationAutoRecord> AutosInStation;
    std::vector<DraggedAutoRecord> DraggedAuto;  // the car held by the mouse (0 or 1 entry)
    std::vector<AutoBahnPoint> AutoBahn;         // road lanes
    std::vector<TransportRecord> Transport;      // vehicles on the road
    std::vector<TrafficRecord> MenuTraffic;      // road traffic of the start menu
    int MouseAuto = -1;                          // car type held by the mouse, -1 none
    int CurrentStack = 0;                        // queue slot id whose car was handled last
    int SelectedTask = -1;                       // task chosen by the player, -1 none
    int CurrentTask = 0;                         // task of the car handled last
    int WorkingAuto = -1;                        // car type of the last service result
    int WorkingPlace = -1;                       // kind of the place of the last service, build or demolition
    int NeededPlace = -1;                        // needed place type for the script; nothing sets it
    int EventX = 0;                              // position of the last game event for the script
    int EventY = 0;
    int Patience = 0;                     // patience of the current car
    double SpeedToFromStation = 0.0;      // car speed to and from the station
    double ProcessTimeInStack = 0.0;      // waiting time in a queue
    double ProcessTimeInStation = 0.0;    // service time at a place
    double SpeedAnimationProcess = 0.0;   // speed of the work animations
    float SpeedIcon = 0.0f;               // speed of the icon animation
    int AutobahnDelay = 0;                // upper bound of the random start delay of road vehicles
    std::array<int, kExitSlots> OutX {};  // exit points
    std::array<int, kExitSlots> OutY {};
    std::array<std::array<int, kExitPathPoints>, kExitSlots> OutPathX {};  // exit paths
    std::array<std::array<int, kExitPathPoints>, kExitSlots> OutPathY {};
    std::array<int, kExitSlots> OutPathDirection {};
    std::array<int, kExitSlots> OutPathSet {};  // the queue slot id whose path a car leaving by the exit takes
    bool TrafficReset = true;                   // the road traffic is rebuilt at the next frame
    bool QueueHighlight = false;                // highlight of the queue entry under the mouse
    cStopwatch TrafficTimerA;                   // road-traffic timers of the cars screen
    cStopwatch TrafficTimerB;

    // Bonuses, effects and weather.
    std::vector<BonusRecord> Bonuses;    // bonus catalogue of the level
    std::vector<BonusRecord> MyBonuses;  // bonus items the player owns in the level
    std::vector<EffectType> EffectTypes;
    std::vector<MyEffectRecord> MyEffects;  // running animated effects
    std::vector<StarRecord> Stars;          // stars of the award and level-end animation
    cStopwatch StarTimer;
    std::vector<RainDrop> RainDrops;
    std::vector<SnowFlake> SnowFlakes;
    cStopwatch RainTimer;
    cStopwatch SnowTimer;
    double SpeedRain = 0.0;  // seconds between two animation steps of rain / snow
    double SpeedSnow = 0.0;
    bool Raining = false;
    bool Snowing = false;

    // Messages, hints and briefing.
    IdArray<std::wstring> MessageText {};  // text of each task message
    IdArray<int> MessageReal {};           // current and target value of each message
    IdArray<int> MessageTarget {};
    IdArray<bool> MessageStatus {};  // message active
    IdArray<int> MessageParam {};    // -300 on activation
    IdArray<cStopwatch> MessageTimer;
    int MessageCount = 0;                   // message slots in use
    std::vector<SpeechRecord> SpeechQueue;  // queued spoken hints; the message box shows the first
    bool SpeechActive = false;              // spoken-message latch; nothing reads it
    bool SpeechFadeIn = true;               // the speaking-face panel fades in / out
    bool SpeechFadeOut = false;
    int SpeechAlpha = 0;
    std::string SpeechFile;          // speech sound name of the message box
    std::string FaceName = "chief";  // face animation of the message box
    cStopwatch HintTimer;            // timer of the bottom hint panel
    std::vector<ComicRecord> Comic;  // briefing text boxes of the level

    // Race standings.
    std::vector<TeamRecord> Teams;        // the twelve race teams
    std::vector<TeamRecord> TeamRanking;  // top list built from them, sorted by points

    // Input of the current frame.
    bool MouseClicked = false;   // left click this frame, not yet consumed by a control
    bool ClickReleased = false;  // left button released this frame; nothing reads it
    bool MenuClicked = false;    // left-click latch of the front-end state; nothing reads it
    bool LeftButtonDown = false;
    bool RightButtonDown = false;
    bool RightClicked = false;  // nothing reads it
    bool WheelUp = false;       // nothing reads them
    bool WheelDown = false;
    bool ClickCursor = false;  // show the "Click" cursor this frame
    bool DragStarted = false;  // press position recorded (latch until a screen clears it)
    int DragStartX = 0;        // mouse position when the left button went down
    int DragStartY = 0;
    bool KeyEnter = false;  // pressed this frame
    bool KeyEscape = false;
    bool KeyDelete = false;
    bool KeyTab = false;
    bool KeyLeft = false;  // held
    bool KeyRight = false;
    bool KeyUp = false;
    bool KeyDown = false;
    bool KeyShift = false;  // left Shift / left Control held
    bool KeyControl = false;
    bool TextInputActive = false;
    std::wstring TextInput;   // text entry, at most kTextInputCapacity characters
    int TextInputLength = 0;  // maximum length of the entry (20 for names)
    bool GameScreenshotRequested = false;
    int ScreenshotDelay = 0;   // frames since that request
    int ScreenshotNumber = 0;  // running number of level screenshots

    // Screens and front end.
    bool ShowFileDialog = false;
    bool ShowHigh = false;
    bool ShowOptions = false;
    bool ShowHelp = false;
    bool ShowBuild = false;
    bool ShowTask = false;
    bool ShowStraf = true;        // the screen manager updates the message box every frame
    bool ShowStartMenu = false;   // the front end shows the start page
    int MenuStartMode = -1;       // front-end command: 0 start, 1 description, 2 reset flags, 3 leave, -1 none
    int MenuStarted = 0;          // first-frame latch of the front end
    bool MenuFadeActive = false;  // title fade running / finished
    bool MenuFadeDone = false;
    int MenuFadeAlpha = 0;
    int MenuLayerAlphaA = 0;
    int MenuLayerAlphaB = 0;
    int MenuFadePhase = 1;
    bool ConfirmDialogOpen = false;
    // The HUD buttons as ActiveHudButton holds them: none pressed, Level (the task), Build and Station.
    struct HudButton {
        enum : int { None = -1, Level = 1, Build = 2, Station = 3 };
    };
    int ActiveHudButton = HudButton::Level;  // HUD button drawn pressed

    // Screen state shared between screens.
    bool BuildMode = false;  // the HUD's build mode
    int BuildLot = 0;        // index in Fundaments and direction of the chosen free plot
    int BuildLotDirection = 0;
    int BuildListStep = 0;          // animation step of the build list
    bool UpgradePanelOpen = false;  // the race HUD's upgrade panel / ratings table
    bool RatingsOpen = false;
    bool InGameMenuOpen = false;
    bool ModalOpen = false;              // a modal window is open; set every frame by the screen manager
    int OptionsFromGame = 0;             // the options were opened from the in-game menu
    bool RestartRequested = false;       // the in-game menu's restart button was used
    bool ShowTrophy = false;             // the level choice shows the trophy page
    bool CampaignPageOpen = false;       // the start menu shows its campaign page
    int StartMenuVisits = 0;             // first-frame counter of the start menu's profile page
    bool ScreenshotRequested = false;    // the front end asked for a screenshot at the end of the frame
    bool EditorExportRequested = false;  // the level-editor files are written at the next settings save
    int EditorPlaceChoice = -1;          // palette choices of the level editor, -1 none
    int EditorTileChoice = -1;
    int EditorOverChoice = -1;
    int EditorFundamentChoice = -1;
    bool MouseOverEditorStrip = false;
    int MouseAutoDirection = 0;       // sprite direction of the car held by the mouse
    bool MouseAutoFromQueue = false;  // the held car came from a queue slot
    int PickedStack = 0;              // index in Stacks of the slot the held car came from
    int HoverGrabX = 0;               // mouse offset from the queue car under it
    int HoverGrabY = 0;
    int DragGrabX = 0;  // mouse offset from the held car
    int DragGrabY = 0;
    bool CarPlacedOnce = false;  // a car from the queue has been put at a place
    int HelpPointerX = 0;        // tutorial help pointer, -1 hidden
    int HelpPointerY = 0;
    bool NeedHintActive = false;     // nothing reads it
    int ColourKind = 0;              // the place kind last picked in the HUD's colour chooser
    bool PlaceLabelVisible = false;  // the HUD's label of the place type under the mouse
    int PlaceLabelType = 0;
    int PlaceLabelX = 0;
    int PlaceLabelY = 0;
    bool SpeechStarted = false;       // the message box has started its current showing
    bool LevelCompleteShown = false;  // latches of the level-end star animation
    bool StarsStarted = false;
    bool StarsFinished = false;

private:
    bool Muted() const;
    void StartLogoSequence();

    // Moves places to new positions: newIndexOf[old index] is the new index, or -1 for a place that is
    // gone. Follows every place index held elsewhere.
    void ApplyPlaceOrder(std::vector<PlaceRecord> places, const std::vector<int>& newIndexOf);
    // Sorts the places by y, equal y keeping their order, and follows every place index held elsewhere;
    // returns the new index of every place. The last `appended` places were just added and nothing held
    // their indices: a held index equal to one of theirs stays as it is.
    std::vector<int> ReorderPlacesByY(std::size_t appended = 0);
    void MeasurePlace(const PlaceRecord& place);
    int RandomCandidate(const std::vector<int>& candidates);
    int AddTransportFromStackAt(int queueIndex, int direction, int carType);
    // Appends a vehicle of the station road at the start of its path; returns its index.
    int AddStationRoadVehicle(TransportRecord vehicle);
    // The car in the mouse stands at a place: car type, place, position and direction.
    void PutMouseCarAt(StationAutoRecord& car, int place) const;
    SnowFlake MakeSnowFlake();

    iGameSettings* m_settings;
    iScreenRequests* m_screens = nullptr;
    iVocabularySource* m_vocabulary = nullptr;
    bool m_saveFailureSeen = false;         // the player has seen the message of a failed save
    int m_saveFailureShownFrame = INT_MIN;  // the last frame the box showed it, and that frame's time
    double m_saveFailureShownAt = 0.0;
};
