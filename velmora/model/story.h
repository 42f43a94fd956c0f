// The object through which a level's Lua script and the game talk: it owns the level script (its
// repository slot and private context, running it and calling its event functions), keeps the story
// flags with the queue of flag events that reach the script's on_story_flag, and receives the calls
// of the Lua class "Story" whose one object is the Lua global "Story".
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>

struct lua_State;
class GameData;
class iScriptSettings;

class Story {
public:
    // The game's story, built on first use over GameData::Instance() and destroyed at exit.
    static Story& Instance();

    // A story over the given game state (tests build their own).
    explicit Story(GameData& data);
    Story(const Story&) = delete;
    Story& operator=(const Story&) = delete;

    // Registers the Lua class "Story" with its methods, and DebugPrint, in a Lua state.
    static void RegisterLuaClass(lua_State* state);

    // The most flags, and queued flag events: a level uses some tens of flags, and the game delivers one
    // event a frame. The game's SetFlag stops there; a script's is a Lua error past them.
    static constexpr std::size_t kMaxFlags = 1024;
    static constexpr std::size_t kMaxFlagEvents = 1024;

    // Story flags. Setting a flag also queues a flag event, even when the flag is already set.
    void SetFlag(const std::string& name);
    // Sets a flag without queueing an event.
    void SetFlagWithoutEvent(const std::string& name);
    // Removing or clearing flags leaves queued events alone.
    void RemoveFlag(const std::string& name);
    bool FlagPresent(const std::string& name) const;
    void ClearFlags();

    // The flag-event queue, oldest first.
    bool HasFlagEvents() const { return !FlagEvents.empty(); }
    // The oldest queued event, still queued; "" when none.
    std::string LastFlag() const;
    void PopFlagEvent();
    void PushFlagEvent(const std::string& name);

    // The settings the script API reads (language, difficulty); with none set, "eng" and 1. The caller
    // keeps the object alive while it is set.
    void SetSettings(const iScriptSettings* settings) { m_settings = settings; }

    // The methods of the Lua class "Story", grouped as the binding lists them. Their files are named
    // after the groups (story_flags_level.cpp, story_money_messages.cpp, ...). A method that takes an index
    // into an array or list, or a count beyond what the screen shows, throws ScriptArgumentError for one
    // outside it, and a method that adds to a list the game keeps throws it once the list is at its limit
    // (GameData's); the binding turns it into a Lua error. The game's own callers use the GameData
    // operations, which never throw. The binding hands every int parameter over through a checked
    // conversion: NaN, infinities and numbers beyond the int range are Lua errors too, and every string
    // through a length check.

    // Flags and script services.
    // SetFlag, throwing ScriptArgumentError when the flag or its event has no room.
    void SetFlagForScript(const std::string& name);
    // Logs the text as a message, as a script's print (cut, and a limited number of lines a call); the
    // text "nill" logs a notice instead.
    void Log(const std::string& text);
    // The language code of the settings, such as "eng".
    std::string GetLanguage() const;
    // The "complexity" setting.
    int GetDifficult() const;

    // Level state and time.
    // 1 declares the level goal reached; anything else takes it back.
    void SetState(int value);
    int GetLevel() const;
    int GetModus() const;
    void SetTimeForLevel(int minutes);
    int GetTimeForLevel() const;
    int GetTotalTimerForLevel() const;
    int GetCurrTime() const;
    int GetCurrentTimerForLevel() const;
    int GetTimeLimit() const;
    bool Pause() const;
    bool Brutal() const;
    // The value is ignored: the congratulation is always asked for.
    void SetTaskCongratulation(int value);
    int TestToplivo() const;
    void SetBoden(int value);
    int GetBoden() const;
    bool ChangeBoden() const;

    // Money, prices, resources, parameters, counters and awards.
    int GetMoney() const;
    void SetMoney(int money);
    // Sets the price of the place type and of the first place of that type.
    void SetPrice(int type, int price);
    void SetConcurentPrice(int type, int price);
    int GetResource(int id) const;
    // Stores the amount kept within 0 and the resource's capacity.
    void SetResource(int id, int amount);
    int GetReservoar(int id) const;
    // Sets the capacity; the amount stays as it is.
    void SetReservoar(int id, int capacity);
    int GetParameters(int index) const;
    void AddToParameters(int index, int delta);
    void SaveCounter(int index, int value);
    // Grants an award of the current campaign to the active profile, once.
    void AddAward(int award);

    // Messages of the HUD task list (slots 0..99).
    // Sets the value (and the target unless it is -1) and the text of the slot; the count of slots in use
    // grows to include it.
    void SetMessage(int slot, int value, int target);
    void ActivateMessageStatus(int slot);
    bool GetMessageStatus(int slot) const;
    int GetMessageTarget(int slot) const;
    int GetMessageReal(int slot) const;
    // Number of active slots.
    int GetActive() const;
    // The highest active slot; 0 when none.
    int GetActiveParam() const;

    // Race levels.
    void SetRound(int round);
    void SetMesto(int position);
    int GetMesto() const;
    // Swaps the player's team with the one at the player's race position.
    void ChangeMesto();
    int GetCurrentPoints() const;
    void MaxPoints(int points);
    void SetSpeedForPoints(double rate);
    int GetXBonus() const;
    int GetXSuperBonus() const;

    // Music and sound.
    // Level music is not played: it does nothing.
    void StartMusic(const std::string& name);
    bool MusicPlay() const;
    void StopMusic();
    void StartSound(int id);

    // Place catalogue and places (story_station.cpp).
    void AddPlace(int type, const std::string& texture, int direction, int price, int extra);
    void AddBonusPlace(int type, int bonusPrice1, int bonusPrice2);
    void SetOffsetForAuto(int type, int dx, int dy, int direction);
    void SetObjectOffsets(int type, int direction, int x, int y);
    void CreatePlace(int type, int x, int y, int direction, int value);
    void AddMyOver(int type, int x, int y);
    void ClearPlaces();
    void PlaceTexture(int type, const std::string& texture);
    void SetPersonal(int type, int staff);
    void SetPlaceProperty(int place, int value);
    // The property of the first place of the type, which becomes the hovered place; -1 when none.
    int GetPlaceProperty(int type);
    void SetStatePlace(int place, int value);
    int GetStatePlace(int place) const;
    int GetPlace() const;
    int GetPlaceCounter(int type) const;
    // Places below type 100 that are not broken.
    int CounterNotBadStation() const;
    // Places of the type that are not broken.
    int ExistWorkPlace(int type) const;
    // The first place below type 100 whose state asks for repair; -1 none.
    int GetPlaceForRepaire() const;
    // Allows a place type to be built (at most GameData::kBuildNumberSlots of them).
    void SetNumberForBuild(int type);

    // Foundations, floor and overlays.
    void AddFundament(int id, const std::string& texture, int direction);
    void CreateFundament(int id, int x, int y, int direction, int value);
    void ClearFundament();
    void AddBody(int id, const std::string& texture);
    void AddMyBody(int id, int x, int y);
    void AddOver(int id, const std::string& texture);
    void AddSuperOver(int id, int x, int y);

    // Upgrades.
    void AddUpgrade(int type, int level, int upgradeId, int price, int bonusPrice1, int bonusPrice2);
    void ChangePriceForUpgrade(int type, int upgradeId, int price, int bonusPrice1, int bonusPrice2);
    // 1 when the first place of the type has the upgrade installed.
    int ExistUpgrade(int type, int upgradeId) const;
    int GetCurrentUpgrade() const;

    // Car models (story_cars.cpp).
    void AddAuto(int carType, int direction, const std::string& sprite);
    void SetAutoParameters(int carType, int kind, int person, int tank, int specialPlaceType);
    void SetAutoClass(int carType, int carClass);
    int GetAutoClass(int carType) const;
    int GetBakAuto(int carType) const;
    int GetPersonAuto(int carType) const;
    int GetRandomAuto(int kind);
    int GetRandomAutoByTyp(int carClass);
    int GetRandomAutoAutobahn();

    // Queue slots and tasks; a slot is addressed by its id, the first slot with it answers.
    void SetStackCoordinateAndDirection(int slot, int x, int y, int direction);
    void SetPathCoordinate(int slot, int x1, int y1, int x2, int y2);
    // Hangar point A (kind 6), B (kind 11) or C (kind 5).
    void SetCoordinateAngar(int slot, int kind, int x, int y);
    // A car standing in the slot.
    void AddToStack(int slot, int value, int carType);
    // A car for the slot that is still on its way there.
    void AddToInput(int slot, int value, int carType);
    void ClearStack(int slot);
    // 1 when the slot holds no car; 0 when it does or no slot has the id.
    int StackFree(int slot) const;
    // The slot's car; -1 when no slot has the id.
    int GetAutoFromStack(int slot) const;
    void ClearTaskList(int slot);
    void AddToTaskList(int slot, int task);
    int GetCurrentStack() const;

    // Cars at the station and service results.
    void ClearAutoInStation();
    bool MouseAsAuto() const;
    int GetWorkingAuto() const;
    int GetWorkingPlace() const;
    int GetNeededPlace() const;
    int GetCurrentTask() const;
    int GetX() const;
    int GetY() const;
    int GetPatience() const;
    void SetProcessTimeInStation(double seconds);
    double GetProcessTimeInStation() const;
    void SetProcessTimeInStack(double seconds);
    double GetProcessTimeInStack() const;
    void SetSpeedToFromStation(double speed);
    void SpeedAnimationProcess(double speed);
    void SetSpeedIcon(float speed);

    // Road and exits (story_road.cpp); exits are 0..4.
    void SetAutoBahn(int lane, double speed, int direction);
    void SetAutoBahnPoints(int lane, int x1, int y1, int x2, int y2);
    void SetAutoBahnSpeed(int lane, double speed);
    void SetAutoBahnMoveStep(int lane, int step);
    // Stores the delay truncated toward zero.
    void SetAutobahnDelay(double delay);
    void AddTransportToAutobahn(int lane, int count);
    // A car driving in to the slot.
    void PathInStack(int slot, int direction, int carType);
    void ClearTransport();
    void SetOutXY(int exit, int x, int y);
    void SetOutPathX(int exit, int x1, int x2, int x3, int x4);
    void SetOutPathY(int exit, int y1, int y2, int y3, int y4);
    // Sets the direction and marks the exit path as set.
    void SetOutPathDirection(int exit, int direction);

    // Bonuses (story_effects.cpp).
    void AddBonus(int kind, const std::string& texture, int valueA, int valueB);
    // An owned bonus item; in the carrier tutorial it also moves on from "help6" to "help7".
    void AddMyBonus(int kind, int value);
    int GetMyBonus(int kind) const;
    // Removes up to count owned items of the kind.
    void DeleteMyBonus(int kind, int count);

    // Effects.
    void CreateEffects(int kind, const std::string& texture, int frames, int offsetX, int offsetY);
    void EffectTextureExt(int kind, const std::string& extension);
    // 0 when an effect started, 1 when the same one runs, the number of effect types for an unknown kind.
    int CreateMyEffects(int id, int kind, int count, float secondsPerFrame, int x, int y);
    int ActiveEffects(int kind) const;
    void DeleteMyEffects(int id);
    // The smoke effect (kind 20) over a place.
    void StartSmoke(int place);

    // Weather.
    void StartRain(int count);
    void StopRain();
    void SetSpeedRain(double seconds);
    void StartSnow(int count);
    void AddSnow(int count);
    // Does nothing.
    void MinusSnow(int count);
    void StopSnow();
    void SetSpeedSnow(double seconds);

    // Not bound for scripts: the index of the first place with that type, position and direction; -1 none.
    int FindPlace(int type, int x, int y, int direction) const;

    // "data/script/scene/<carrier|mission>/level_setup_NN.lua", three digits above level 100.
    static std::wstring LevelScriptPath(int modus, int level);
    // Releases any level script still loaded, then loads the script of GameData's level and campaign,
    // gives it a private context and runs it there (the context stays selected). False when the
    // script is missing or does not run; a missing script leaves ScriptSlot at -1.
    bool LoadLevelScript();
    // LoadLevelScript, then on_init when a script was loaded.
    void StartLevelScript();
    // on_load when a script is loaded.
    void CallOnLoad();
    // Calls a global function of the level script in its context, then restores the main state.
    // False when no level script is loaded or the call failed. A failure is logged under "Map: " once per
    // event function and level script, so an event called every frame or minute cannot flood the log.
    bool CallScriptFunction(const std::string& name);
    // Told the name of every event function the game calls, before the call and whether or not a level
    // script is loaded (tests and headless runs); an empty function removes it.
    using CallObserver = std::function<void(const std::string& name)>;
    void SetCallObserver(CallObserver observer) { m_callObserver = std::move(observer); }
    // Frees the level script's slot and context; both become -1.
    void UnloadLevelScript();
    // One frame's flag event: the oldest queued event goes to on_story_flag unless it is "new_minute"
    // or the name delivered last (GameData::LastStoryFlag); either way it leaves the queue.
    void DeliverFlagEvent();

    int ScriptSlot = -1;                 // repository slot of the level script; -1 none
    int ContextId = -1;                  // private Lua context of the level script; -1 none
    std::map<std::string, bool> Flags;   // the story flags (the value is always true)
    std::deque<std::string> FlagEvents;  // flags set since last delivered, oldest first

private:
    GameData& m_data;
    const iScriptSettings* m_settings = nullptr;
    CallObserver m_callObserver;
    std::set<std::string> m_failedEvents;  // event functions of the loaded script whose failure was logged
};
