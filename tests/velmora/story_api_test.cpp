/*
 * Drives the Story object's Lua binding end to end through the fixture's Lua and Eval helpers.
 * Each test sets fields of the fixture's GameData or Story, runs calls on the global "Story" in
 * the main Lua state, then checks the text Lua returns or the fields that changed. The list of
 * script methods is compared, sorted, with the methods the bound class reports, so a method added
 * to or removed from the binding must also be changed in that list and its count. Other tests
 * cover getters, setter round trips, range and type checks that turn bad input into Lua errors
 * with state left as it was, caps on list sizes, clamping of coordinates to 2^24, and the line
 * budget of logging in level script calls. The fake vocabulary and settings sources are installed
 * for one test each and reset to nullptr before they go out of scope.
 */
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <luabind/class_info.hpp>

#include "app/script/script_print.h"
#include "app/script/script_settings.h"
#include "app/ui/vocabulary_source.h"
#include "plat/text.h"
#include "recording_sound.h"
#include "recording_sound_effects.h"
#include "story_api_fixture.h"

namespace {

// The methods level scripts are written against, in the order of their groups.
const char* const kScriptMethods[] = {
    // Flags and script services.
    "SetFlag",
    "RemoveFlag",
    "FlagPresent",
    "LastFlag",
    "Log",
    "GetLanguage",
    "GetDifficult",
    // Level state and time.
    "SetState",
    "GetLevel",
    "GetModus",
    "SetTimeForLevel",
    "GetTimeForLevel",
    "GetTotalTimerForLevel",
    "GetCurrTime",
    "GetCurrentTimerForLevel",
    "GetTimeLimit",
    "Pause",
    "Brutal",
    "SetTaskCongratulation",
    "TestToplivo",
    "SetBoden",
    "GetBoden",
    "ChangeBoden",
    // Money, prices, resources, parameters, counters and awards.
    "GetMoney",
    "SetMoney",
    "SetPrice",
    "SetConcurentPrice",
    "GetResource",
    "SetResource",
    "GetReservoar",
    "SetReservoar",
    "GetParameters",
    "AddToParameters",
    "SaveCounter",
    "AddAward",
    // Messages.
    "SetMessage",
    "ActivateMessageStatus",
    "GetMessageStatus",
    "GetMessageTarget",
    "GetMessageReal",
    "GetActive",
    "GetActiveParam",
    // Race levels.
    "SetRound",
    "SetMesto",
    "GetMesto",
    "ChangeMesto",
    "GetCurrentPoints",
    "MaxPoints",
    "SetSpeedForPoints",
    "GetXBonus",
    "GetXSuperBonus",
    // Music and sound.
    "StartMusic",
    "MusicPlay",
    "StopMusic",
    "StartSound",
    // Place catalogue and places.
    "AddPlace",
    "AddBonusPlace",
    "SetOffsetForAuto",
    "SetObjectOffsets",
    "CreatePlace",
    "AddMyOver",
    "ClearPlaces",
    "PlaceTexture",
    "SetPersonal",
    "SetPlaceProperty",
    "GetPlaceProperty",
    "SetStatePlace",
    "GetStatePlace",
    "GetPlace",
    "GetPlaceCounter",
    "CounterNotBadStation",
    "ExistWorkPlace",
    "GetPlaceForRepaire",
    "SetNumberForBuild",
    // Foundations, floor and overlays.
    "AddFundament",
    "CreateFundament",
    "ClearFundament",
    "AddBody",
    "AddMyBody",
    "AddOver",
    "AddSuperOver",
    // Upgrades.
    "AddUpgrade",
    "ChangePriceForUpgrade",
    "ExistUpgrade",
    "GetCurrentUpgrade",
    // Car models.
    "AddAuto",
    "SetAutoParameters",
    "SetAutoClass",
    "GetAutoClass",
    "GetBakAuto",
    "GetPersonAuto",
    "GetRandomAuto",
    "GetRandomAutoByTyp",
    "GetRandomAutoAutobahn",
    // Queue slots and tasks.
    "SetStackCoordinateAndDirection",
    "SetPathCoordinate",
    "SetCoordinateAngar",
    "AddToStack",
    "AddToInput",
    "ClearStack",
    "StackFree",
    "GetAutoFromStack",
    "ClearTaskList",
    "AddToTaskList",
    "GetCurrentStack",
    // Cars at the station and service results.
    "ClearAutoInStation",
    "MouseAsAuto",
    "GetWorkingAuto",
    "GetWorkingPlace",
    "GetNeededPlace",
    "GetCurrentTask",
    "GetX",
    "GetY",
    "GetPatience",
    "SetProcessTimeInStation",
    "GetProcessTimeInStation",
    "SetProcessTimeInStack",
    "GetProcessTimeInStack",
    "SetSpeedToFromStation",
    "SpeedAnimationProcess",
    "SetSpeedIcon",
    // Road and exits.
    "SetAutoBahn",
    "SetAutoBahnPoints",
    "SetAutoBahnSpeed",
    "SetAutoBahnMoveStep",
    "SetAutobahnDelay",
    "AddTransportToAutobahn",
    "PathInStack",
    "ClearTransport",
    "SetOutXY",
    "SetOutPathX",
    "SetOutPathY",
    "SetOutPathDirection",
    // Bonuses.
    "AddBonus",
    "AddMyBonus",
    "GetMyBonus",
    "DeleteMyBonus",
    // Effects.
    "CreateEffects",
    "EffectTextureExt",
    "CreateMyEffects",
    "ActiveEffects",
    "DeleteMyEffects",
    "StartSmoke",
    // Weather.
    "StartRain",
    "StopRain",
    "SetSpeedRain",
    "StartSnow",
    "AddSnow",
    "MinusSnow",
    "StopSnow",
    "SetSpeedSnow",
};

// A statement run by the script, an expression read back and what it must give.
struct RoundTrip {
    // Run first through the run function; an empty statement is loaded and run by Lua as an empty
    // chunk, so it always passes.
    const char* statement;
    // Handed to the eval function, which wraps it in tostring, so the expected text is the form
    // tostring writes, such as "true", "12" or "2.5".
    const char* expression;
    const char* expected;
};

// Runs the cases in order on shared fixture state and resets nothing between them, so a later case
// may rely on an earlier one, as the LastFlag case does after SetFlag and RemoveFlag. Plain
// function pointers work here because Lua and Eval are static members of the fixture.
void ExpectRoundTrips(const std::vector<RoundTrip>& cases, std::string (*eval)(const std::string&),
    std::string (*run)(const std::string&))
{
    for (const RoundTrip& c : cases) {
        // A failing statement is reported with its text, and the expression is still evaluated
        // afterwards, so one broken setter shows both the error and the value read back.
        EXPECT_EQ(run(c.statement), "") << c.statement;
        EXPECT_EQ(eval(c.expression), c.expected) << c.statement << " / " << c.expression;
    }
}

// Only entry 5 has text; every other index gives an empty string, which the message test uses to
// show the form SetMessage writes when the label is empty.
class FakeVocabulary : public iVocabularySource {
public:
    std::wstring Entry(int index) const override { return index == 5 ? L"Cars served" : L""; }
};

// Language "ger" and complexity 2 differ from the "eng" and 1 read without settings, so the test
// can tell that the script reads from this source.
class FakeScriptSettings : public iScriptSettings {
public:
    std::wstring Language() const override { return L"ger"; }
    int Complexity() const override { return 2; }
};

}  // namespace

TEST_F(StoryApiTest, TheClassHasEveryMethodOfTheListOnceAndNothingElse)
{
    // Registers class_info in the main state; without it the Lua chunk below fails on an undefined
    // global and the assertion reports its error text.
    luabind::bind_class_info(Script::MainState());
    // Collects the function-valued method names of the bound class, skips names that start with
    // two underscores, sorts them and joins them with single spaces into the global joined.
    ASSERT_EQ(Lua("names = {} "
                  "for name, value in pairs(class_info(Story).methods) do "
                  "  if type(value) == 'function' and name:sub(1, 2) ~= '__' then names[#names + 1] = name end "
                  "end "
                  "table.sort(names) "
                  "joined = table.concat(names, ' ')"),
        "");
    std::vector<std::string> expected(std::begin(kScriptMethods), std::end(kScriptMethods));
    // The count and the size of the set together require 151 distinct names, so a doubled entry
    // cannot hide a missing one.
    ASSERT_EQ(expected.size(), 151u);
    ASSERT_EQ(std::set<std::string>(expected.begin(), expected.end()).size(), 151u);
    // std::string sorts byte by byte, as Lua's default comparison does for these ASCII names, so
    // both joins come out in the same order.
    std::sort(expected.begin(), expected.end());
    std::string joined;
    for (const std::string& name : expected)
        joined += (joined.empty() ? "" : " ") + name;
    EXPECT_EQ(Global("joined"), joined);

    // DebugPrint is a module function that does nothing; scripts cannot build a Story of their own.
    EXPECT_EQ(Lua("DebugPrint('anything')"), "");
    // Calling the class as a constructor gives a Lua error, so the message is not empty.
    EXPECT_NE(Lua("local s = Story()"), "");
}

TEST_F(StoryApiTest, GettersReadTheGameState)
{
    // Each field is given a value distinct from the others so that a getter reading the wrong
    // field shows up in the table below.
    m_data.Level = 7;
    m_data.Modus = 2;
    m_data.TimeForLevel = 300;
    m_data.CurrTime = 42;
    m_data.TimeLimit = 0;
    m_data.Paused = true;
    m_data.Brutal = true;
    m_data.Toplivo = 12;
    m_data.BodenChanged = true;
    m_data.CurrentPoints = 17;
    m_data.XBonus = 640;
    m_data.XSuperBonus = 700;
    m_data.CurrentUpgrade = 13;
    m_data.CurrentStack = 4;
    m_data.MouseAuto = 3;
    m_data.WorkingAuto = 21;
    m_data.WorkingPlace = 2;
    m_data.CurrentTask = 6;
    m_data.EventX = 320;
    m_data.EventY = 270;
    m_data.Patience = 3;
    m_data.HoverPlace = 5;
    // Several getters read one field: GetTimeForLevel and GetTotalTimerForLevel both give 300,
    // GetCurrTime and GetCurrentTimerForLevel both give 42, and GetPlace reads HoverPlace 5.
    // MouseAsAuto turns MouseAuto 3 into true, and GetNeededPlace gives -1 though the test sets no
    // field for it.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Story:GetLevel()", "7"},
        {"Story:GetModus()", "2"},
        {"Story:GetTimeForLevel()", "300"},
        {"Story:GetTotalTimerForLevel()", "300"},
        {"Story:GetCurrTime()", "42"},
        {"Story:GetCurrentTimerForLevel()", "42"},
        {"Story:GetTimeLimit()", "0"},
        {"Story:Pause()", "true"},
        {"Story:Brutal()", "true"},
        {"Story:TestToplivo()", "12"},
        {"Story:ChangeBoden()", "true"},
        {"Story:GetCurrentPoints()", "17"},
        {"Story:GetXBonus()", "640"},
        {"Story:GetXSuperBonus()", "700"},
        {"Story:GetCurrentUpgrade()", "13"},
        {"Story:GetCurrentStack()", "4"},
        {"Story:MouseAsAuto()", "true"},
        {"Story:GetWorkingAuto()", "21"},
        {"Story:GetWorkingPlace()", "2"},
        {"Story:GetNeededPlace()", "-1"},
        {"Story:GetCurrentTask()", "6"},
        {"Story:GetX()", "320"},
        {"Story:GetY()", "270"},
        {"Story:GetPatience()", "3"},
        {"Story:GetPlace()", "5"},
    };
    // Eval returns the tostring text, so a failure prints the expression together with what it
    // gave.
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Eval(expression), expected) << expression;

    // With MouseAuto -1 and Paused false the two Boolean getters turn false, pinning both values
    // of each.
    m_data.MouseAuto = -1;
    m_data.Paused = false;
    EXPECT_EQ(Eval("Story:MouseAsAuto()"), "false");
    EXPECT_EQ(Eval("Story:Pause()"), "false");
}

TEST_F(StoryApiTest, SettersAndGettersRoundTrip)
{
    // SetTimeForLevel to SetProcessTimeInStack check that a setter's value is read back unchanged,
    // fractions included; AddToParameters adds, so 5 then -2 give 3. The flag cases run in order,
    // and the money cases show truncation toward zero: 12.9 becomes 12 and -12.9 becomes -12, not
    // -13.
    ExpectRoundTrips(
        {
            {"Story:SetTimeForLevel(250)", "Story:GetTimeForLevel()", "250"},
            {"Story:SetBoden(2)", "Story:GetBoden()", "2"},
            {"Story:SetMoney(1234)", "Story:GetMoney()", "1234"},
            {"Story:SetReservoar(6, 40)", "Story:GetReservoar(6)", "40"},
            {"Story:SetResource(6, 25)", "Story:GetResource(6)", "25"},
            {"Story:AddToParameters(60, 5) Story:AddToParameters(60, -2)", "Story:GetParameters(60)", "3"},
            {"Story:SetMesto(4)", "Story:GetMesto()", "4"},
            {"Story:SetProcessTimeInStation(2.5)", "Story:GetProcessTimeInStation()", "2.5"},
            {"Story:SetProcessTimeInStack(6.25)", "Story:GetProcessTimeInStack()", "6.25"},
            {"Story:SetFlag('a flag')", "Story:FlagPresent('a flag')", "true"},
            {"Story:RemoveFlag('a flag')", "Story:FlagPresent('a flag')", "false"},
            {"", "Story:LastFlag()", "a flag"},  // removing a flag leaves its event queued
            // An int argument is truncated toward zero.
            {"Story:SetMoney(12.9)", "Story:GetMoney()", "12"},
            {"Story:SetMoney(-12.9)", "Story:GetMoney()", "-12"},
        },
        &Eval, &Lua);

    // Setters whose values only the game reads.
    ASSERT_EQ(Lua("Story:SetState(1) Story:SetTaskCongratulation(0) Story:SaveCounter(99, 8) "
                  "Story:SetConcurentPrice(6, 45) Story:SetRound(3) Story:MaxPoints(30) Story:SetSpeedForPoints(0.75) "
                  "Story:SetSpeedToFromStation(0.02) Story:SpeedAnimationProcess(0.05) Story:SetSpeedIcon(0.125) "
                  "Story:SetSpeedRain(0.01) Story:SetSpeedSnow(0.03)"),
        "");
    // SetState(1) makes LevelState true; SetTaskCongratulation(0) still leaves TaskCongratulation
    // true.
    EXPECT_TRUE(m_data.LevelState);
    EXPECT_TRUE(m_data.TaskCongratulation);
    EXPECT_EQ(m_data.SaveCounter[99], 8);
    EXPECT_EQ(m_data.ConcurentPrice[6], 45);
    EXPECT_EQ(m_data.Round, 3);
    EXPECT_EQ(m_data.MaxPoints, 30);
    EXPECT_DOUBLE_EQ(m_data.SpeedForPoints, 0.75);
    EXPECT_DOUBLE_EQ(m_data.SpeedToFromStation, 0.02);
    EXPECT_DOUBLE_EQ(m_data.SpeedAnimationProcess, 0.05);
    // SpeedIcon is checked with the float comparison, the other speeds with the double one; 0.125
    // is exact in both.
    EXPECT_FLOAT_EQ(m_data.SpeedIcon, 0.125f);
    EXPECT_DOUBLE_EQ(m_data.SpeedRain, 0.01);
    EXPECT_DOUBLE_EQ(m_data.SpeedSnow, 0.03);
    // Only 1 declares the goal reached.
    ASSERT_EQ(Lua("Story:SetState(2)"), "");
    EXPECT_FALSE(m_data.LevelState);
}

TEST_F(StoryApiTest, SetResourceKeepsTheAmountWithinTheCapacity)
{
    struct Case {
        int capacity;
        int amount;
        int stored;
    };
    // Each case sets the capacity of resource 3 and then writes an amount: it is clamped to
    // 0..capacity, so 41 becomes 40 and -5 becomes 0, and a capacity of zero or below leaves room
    // only for 0, even for a negative amount.
    const Case cases[] = {
        {40, 25, 25},
        {40, 41, 40},
        {40, 40, 40},
        {40, -5, 0},
        {0, 7, 0},
        {-10, 7, 0},
        {-10, -20, 0},
    };
    for (const Case& c : cases) {
        // The capacity is written directly, not through SetReservoar, so only SetResource's clamp
        // is under test.
        m_data.Reservoar[3] = c.capacity;
        ASSERT_EQ(Lua("Story:SetResource(3, " + std::to_string(c.amount) + ")"), "");
        EXPECT_EQ(m_data.Resource[3], c.stored) << c.capacity << " " << c.amount;
    }
    // Setting the capacity does not adjust the amount.
    m_data.Resource[4] = 30;
    // Lowering the capacity to 10 below a stored 30 leaves the 30 in place.
    ASSERT_EQ(Lua("Story:SetReservoar(4, 10)"), "");
    EXPECT_EQ(m_data.Resource[4], 30);
}

TEST_F(StoryApiTest, AnAwardIsGrantedOncePerProfileAndCampaign)
{
    // Workplace picks the profile row of the award tables and Modus 1 the carrier table; Modus 2
    // below picks the mission table.
    m_data.Workplace = 3;
    m_data.Modus = 1;
    ASSERT_EQ(Lua("Story:AddAward(20)"), "");
    // A granted award is marked 1 at [profile][award], and the pending flag and NewAward announce
    // it.
    EXPECT_EQ(m_data.CarrierAwards[3][20], 1);
    EXPECT_TRUE(m_data.AwardPending);
    EXPECT_EQ(m_data.NewAward, 20);

    // Granted already: nothing changes, not even the pending animation.
    m_data.AwardPending = false;
    m_data.NewAward = 0;
    ASSERT_EQ(Lua("Story:AddAward(20)"), "");
    EXPECT_FALSE(m_data.AwardPending);
    EXPECT_EQ(m_data.NewAward, 0);

    // The mission campaign and other profiles have tables of their own.
    m_data.Modus = 2;
    ASSERT_EQ(Lua("Story:AddAward(20)"), "");
    EXPECT_EQ(m_data.MissionAwards[3][20], 1);
    EXPECT_TRUE(m_data.AwardPending);
    m_data.Workplace = 4;
    // Award 0 is the low end of the 0..20 range; profile 4's carrier entry for award 20 is still
    // 0, so the grants for profile 3 left it alone.
    ASSERT_EQ(Lua("Story:AddAward(0)"), "");
    EXPECT_EQ(m_data.MissionAwards[4][0], 1);
    EXPECT_EQ(m_data.CarrierAwards[4][20], 0);
}

TEST_F(StoryApiTest, MessagesOfTheTaskList)
{
    FakeVocabulary vocabulary;
    m_data.SetVocabularySource(&vocabulary);
    // The count starts at 2 so that writing slot 5 shows it raised to slot plus one, 6.
    m_data.MessageCount = 2;
    ASSERT_EQ(Lua("Story:SetMessage(5, 3, 10)"), "");
    EXPECT_EQ(m_data.MessageCount, 6);
    EXPECT_EQ(m_data.MessageReal[5], 3);
    EXPECT_EQ(m_data.MessageTarget[5], 10);
    // The text is the vocabulary entry of the slot index, then ": ", then the real value;
    // FakeVocabulary labels only index 5.
    EXPECT_EQ(m_data.MessageText[5], L"Cars served: 3");
    // A lower slot keeps the count; target -1 keeps the target.
    ASSERT_EQ(Lua("Story:SetMessage(1, 4, 8) Story:SetMessage(5, 4, -1)"), "");
    EXPECT_EQ(m_data.MessageCount, 6);
    EXPECT_EQ(m_data.MessageTarget[5], 10);
    EXPECT_EQ(m_data.MessageText[5], L"Cars served: 4");
    EXPECT_EQ(m_data.MessageText[1], L": 4");  // an empty vocabulary entry
    // Getters concatenated in Lua read real and target of slot 5 after the second write.
    EXPECT_EQ(Eval("Story:GetMessageReal(5) .. '/' .. Story:GetMessageTarget(5)"), "4/10");

    // With nothing activated, the count and the last parameter both read 0.
    EXPECT_EQ(Eval("Story:GetActive() .. ' ' .. Story:GetActiveParam()"), "0 0");
    ASSERT_EQ(Lua("Story:ActivateMessageStatus(3) Story:ActivateMessageStatus(7)"), "");
    // Two activations give a count of 2 and the last activated slot, 7, as the parameter.
    EXPECT_EQ(Eval("Story:GetActive() .. ' ' .. Story:GetActiveParam()"), "2 7");
    EXPECT_EQ(Eval("Story:GetMessageStatus(7)"), "true");
    EXPECT_EQ(Eval("Story:GetMessageStatus(6)"), "false");
    // Activating slot 7 leaves -300 in that slot's MessageParam.
    EXPECT_EQ(m_data.MessageParam[7], -300);
    // m_data would otherwise keep a pointer to the local vocabulary after the test body ends.
    m_data.SetVocabularySource(nullptr);
}

TEST_F(StoryApiTest, ScriptServicesLogAndReadTheSettings)
{
    // The text "nill" is logged as the empty-parameter notice, not as itself.
    ASSERT_EQ(Lua("Story:Log('Straße 5') Story:Log('nill')"), "");
    EXPECT_EQ(Messages(), (std::vector<std::wstring> {L"Straße 5", L"empty parameter  from script  s. Map.Log(....)"}));
    // A text is logged as text, not as the format, and cut as print's lines are. The longest text Log
    // takes is 4096 bytes; the longest name the game keeps, 256.
    m_log.clear();
    // 2048 copies of "%s" are 4096 bytes, the longest text Log takes; a literal run of "%s" in the
    // output shows the text was not used as a format.
    ASSERT_EQ(Lua("Story:Log(string.rep('%s', 2048))"), "");
    ASSERT_EQ(Messages().size(), 1u);
    std::wstring cut;
    // Builds the expected line two characters at a time until it reaches at least kLineBytes.
    while (cut.size() < ScriptPrint::kLineBytes)
        cut += L"%s";
    EXPECT_EQ(Messages()[0], cut);
    m_log.clear();
    // 2048 times "ab" plus "a" is 4097 bytes, one above the limit, so the call is refused with the
    // length in the message.
    EXPECT_EQ(Lua("Story:Log(string.rep('ab', 2048) .. 'a')"), "a string of 4097 bytes is longer than 4096");
    // 257 bytes is one above the 256 allowed for a flag name.
    EXPECT_EQ(Lua("Story:SetFlag(string.rep('f', 257))"), "a string of 257 bytes is longer than 256");
    // 2^20 copies of "ff" are 2097152 bytes; a floor texture name falls under the same 256-byte
    // limit, and the message gives the full length.
    EXPECT_EQ(Lua("Story:AddBody(1, string.rep('ff', 2^20))"), "a string of 2097152 bytes is longer than 256");
    // None of the refused calls logged a line, set a flag or stored a texture.
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(m_story.Flags.empty());
    EXPECT_TRUE(m_data.BodyTextures.empty());

    // print and Log share one limit of lines for each call from the game.
    m_dir.Write(plat::WideToUtf8(Story::LevelScriptPath(1, 4)),
        "function on_timer() for i = 1, 100 do Story:Log(string.rep('x', 4096)) print(i) end end\n");
    m_data.Modus = 1;
    m_data.Level = 4;
    m_story.StartLevelScript();
    // Two calls show the line budget is given anew for each call from the game, not used up by the
    // first.
    for (int call = 0; call < 2; ++call) {
        m_log.clear();
        EXPECT_TRUE(m_story.CallScriptFunction("on_timer"));
        const std::vector<std::wstring> lines = Messages();
        // Output stops at kLinesPerCall lines plus one closing notice; the first line is Log's
        // text cut to kLineBytes and the second is print's line with its prefix.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(ScriptPrint::kLinesPerCall) + 1);
        EXPECT_EQ(lines[0], std::wstring(ScriptPrint::kLineBytes, L'x'));
        EXPECT_EQ(lines[1], L"[Script] print: 1");
        EXPECT_EQ(lines.back(), L"[Script] the rest of this call's lines of print and Story:Log are left out");
    }
    m_story.UnloadLevelScript();

    // Without settings the language reads "eng" and the difficulty 1.
    EXPECT_EQ(Eval("Story:GetLanguage() .. Story:GetDifficult()"), "eng1");
    FakeScriptSettings settings;
    m_story.SetSettings(&settings);
    EXPECT_EQ(Eval("Story:GetLanguage() .. Story:GetDifficult()"), "ger2");
    // Reset before the local settings object goes out of scope.
    m_story.SetSettings(nullptr);
}

TEST_F(StoryApiTest, MusicAndSound)
{
    // Records the ids and the positional flag of sound effects played while it lives.
    ScopedRecordingSoundEffects effects;
    m_data.WindowsBuild = 2600;
    ASSERT_EQ(Lua("Story:StartSound(101)"), "");
    EXPECT_EQ(effects.played, std::vector<int> {101});
    // StartSound plays effect 101 once and without a position.
    EXPECT_FALSE(effects.positional);

    // With no music track MusicPlay is false and StopMusic gives no error.
    EXPECT_EQ(Eval("Story:MusicPlay()"), "false");
    ASSERT_EQ(Lua("Story:StopMusic()"), "");  // nothing to stop

    // A recording track counts its Play and Stop calls; it is played once before the script runs.
    auto* track = new RecordingSound;
    m_data.Music = track;
    track->Play();
    // The play count stays 1 and Music still holds the same track.
    ASSERT_EQ(Lua("Story:StartMusic('racer2')"), "");  // does nothing
    EXPECT_EQ(track->plays, 1);
    EXPECT_EQ(m_data.Music.Get(), track);
    EXPECT_EQ(Eval("Story:MusicPlay()"), "true");
    Sonvex::Ptr<Sonvex::Sound> kept(track);
    ASSERT_EQ(Lua("Story:StopMusic()"), "");
    // StopMusic stops the track once and leaves Music empty.
    EXPECT_EQ(track->stops, 1);
    EXPECT_FALSE(m_data.Music);
}

TEST_F(StoryApiTest, PlacesAndTheCatalogue)
{
    // Two catalogue entries of type 6 in directions 1 and 9. AddBonusPlace sets the bonus prices
    // on every entry of the type, while SetOffsetForAuto and SetObjectOffsets change only the
    // entry of the given direction. AddMyOver turns overlay 100 into a place at y 100.
    ASSERT_EQ(Lua("Story:AddPlace(6, 'benzin_01', 1, 500, 0) Story:AddPlace(6, 'benzin_09', 9, 500, 0) "
                  "Story:AddBonusPlace(6, 2, 1) "
                  "Story:SetOffsetForAuto(6, 60, 40, 1) Story:SetObjectOffsets(6, 1, 12, 14) "
                  "Story:SetObjectOffsets(6, 3, 99, 99) "  // no entry in direction 3: nothing changes
                  "Story:AddOver(100, 'palm') "
                  "Story:CreatePlace(6, 300, 300, 1, 1) Story:CreatePlace(6, 500, 200, 1, 1) "
                  "Story:CreatePlace(8, 400, 250, 1, 1) Story:AddMyOver(100, 50, 100)"),
        "");
    ASSERT_EQ(m_data.PlaceTypes.size(), 2u);
    for (const PlaceType& entry : m_data.PlaceTypes) {
        EXPECT_EQ(entry.BonusPrice1, 2);
        EXPECT_EQ(entry.BonusPrice2, 1);
    }
    // Only the direction-1 entry took object offset 12; the direction-9 entry keeps 0.
    EXPECT_EQ(m_data.PlaceTypes[0].ObjectOffsetX, 12);
    EXPECT_EQ(m_data.PlaceTypes[1].ObjectOffsetX, 0);
    // Places are kept sorted by y: the overlay (y 100), petrol (200), diesel (250), petrol (300).
    ASSERT_EQ(m_data.Places.size(), 4u);
    // The overlay place keeps its texture name and direction 0.
    EXPECT_EQ(m_data.Places[0].Texture, "palm");
    EXPECT_EQ(m_data.Places[0].Direction, 0);
    // The petrol place at y 200 carries the service offset 60 of its type's direction-1 entry.
    EXPECT_EQ(m_data.Places[1].ServiceDX, 60);
    // FindPlace matches type, position and direction: the petrol place at y 300 sits at index 3,
    // and direction 9 finds nothing.
    EXPECT_EQ(m_story.FindPlace(6, 300, 300, 1), 3);
    EXPECT_EQ(m_story.FindPlace(6, 300, 300, 9), -1);

    // The first place of a type answers.
    ASSERT_EQ(Lua("Story:SetPrice(6, 40) Story:SetPersonal(6, 3) Story:PlaceTexture(8, 'diesel_02')"), "");
    EXPECT_EQ(m_data.Price[6], 40);
    // SetPrice writes the price table and only the first petrol place, index 1; the petrol place
    // at index 3 keeps 0.
    EXPECT_EQ(m_data.Places[1].Price, 40);
    EXPECT_EQ(m_data.Places[3].Price, 0);
    EXPECT_EQ(m_data.Places[1].Personal, 3);
    EXPECT_EQ(m_data.Places[2].Texture, "diesel_02");
    ASSERT_EQ(Lua("Story:SetPrice(7, 55)"), "");  // no place of the type: only the price table
    EXPECT_EQ(m_data.Price[7], 55);

    m_data.HoverPlace = 0;
    // GetPlaceProperty(8) finds the diesel place at index 2, returns its property 1 and moves
    // HoverPlace to that index.
    EXPECT_EQ(Eval("Story:GetPlaceProperty(8)"), "1");
    EXPECT_EQ(m_data.HoverPlace, 2);
    EXPECT_EQ(Eval("Story:GetPlaceProperty(13)"), "-1");  // absent type: the hover stays
    EXPECT_EQ(m_data.HoverPlace, 2);

    // Counting and repair: the petrol place at index 3 breaks, the diesel place asks for repair.
    ASSERT_EQ(Lua("Story:SetPlaceProperty(3, 2) Story:SetStatePlace(2, 2) Story:SetStatePlace(0, 5)"), "");
    // The diesel place now reads state 2.
    EXPECT_EQ(Eval("Story:GetStatePlace(2)"), "2");
    // Both petrol places count, and one of them still works.
    EXPECT_EQ(Eval("Story:GetPlaceCounter(6)"), "2");
    EXPECT_EQ(Eval("Story:ExistWorkPlace(6)"), "1");
    EXPECT_EQ(Eval("Story:CounterNotBadStation()"), "2");  // the overlay does not count
    EXPECT_EQ(Eval("Story:GetPlaceForRepaire()"), "2");    // nor does its state
    // Setting the diesel place back to state 1 leaves no place asking for repair, so the answer is
    // -1.
    ASSERT_EQ(Lua("Story:SetStatePlace(2, 1)"), "");
    EXPECT_EQ(Eval("Story:GetPlaceForRepaire()"), "-1");

    // Each SetNumberForBuild appends one entry: two in all, with type 8 at entry 1.
    ASSERT_EQ(Lua("Story:SetNumberForBuild(6) Story:SetNumberForBuild(8)"), "");
    EXPECT_EQ(m_data.NumberForBuildCount, 2);
    EXPECT_EQ(m_data.NumbersForBuild[1], 8);

    ASSERT_EQ(Lua("Story:ClearPlaces()"), "");
    EXPECT_TRUE(m_data.Places.empty());
}

TEST_F(StoryApiTest, FoundationsFloorOverlaysAndUpgrades)
{
    // AddSuperOver entries are kept in y order, so the one given at y 50 comes first though it was
    // added second.
    ASSERT_EQ(Lua("Story:AddFundament(1, 'plot_01', 1) Story:CreateFundament(1, 268, 492, 1, 6) "
                  "Story:AddBody(2, 'sand_01') Story:AddMyBody(2, 0, 0) "
                  "Story:AddOver(120, 'sign') Story:AddSuperOver(120, 10, 500) Story:AddSuperOver(120, 10, 50)"),
        "");
    ASSERT_EQ(m_data.Fundaments.size(), 1u);
    EXPECT_EQ(m_data.Fundaments[0].Texture, "plot_01");
    // The last argument of CreateFundament, 6, is kept as the plot's Value.
    EXPECT_EQ(m_data.Fundaments[0].Value, 6);
    ASSERT_EQ(m_data.Boden.size(), 1u);
    EXPECT_EQ(m_data.Boden[0].Name, "sand_01");
    ASSERT_EQ(m_data.SuperOvers.size(), 2u);
    EXPECT_EQ(m_data.SuperOvers[0].Y, 50);
    ASSERT_EQ(Lua("Story:ClearFundament()"), "");
    EXPECT_TRUE(m_data.Fundaments.empty());

    // ChangePriceForUpgrade matches the type and the upgrade id, the first and third AddUpgrade arguments.
    ASSERT_EQ(Lua("Story:AddUpgrade(6, 1, 0, 300, 0, 0) Story:AddUpgrade(6, 0, 1, 200, 0, 0) "
                  "Story:AddUpgrade(8, 1, 1, 250, 0, 0) "
                  "Story:ChangePriceForUpgrade(6, 1, 150, 2, 3) Story:ChangePriceForUpgrade(9, 1, 1, 1, 1)"),
        "");
    // Upgrade 1 of type 6 becomes 150 with bonus prices 2 and 3; upgrade 0 of type 6 and type 8's
    // upgrade 1 keep their prices, and type 9 matches nothing.
    ASSERT_EQ(m_data.Upgrades.size(), 3u);
    EXPECT_EQ(m_data.Upgrades[0].Price, 300);
    EXPECT_EQ(m_data.Upgrades[1].Price, 150);
    EXPECT_EQ(m_data.Upgrades[1].BonusPrice1, 2);
    EXPECT_EQ(m_data.Upgrades[1].BonusPrice2, 3);
    EXPECT_EQ(m_data.Upgrades[2].Price, 250);

    ASSERT_EQ(Lua("Story:AddPlace(6, 'benzin_01', 1, 500, 0) Story:CreatePlace(6, 300, 300, 1, 1)"), "");
    // The place's upgrade list is set directly to hold upgrade 0.
    m_data.Places[0].Upgrades = {0};
    // The concatenation reads 1 for the held upgrade 0, 0 for upgrade 1, and 0 for type 8, which
    // has no place.
    EXPECT_EQ(Eval("Story:ExistUpgrade(6, 0) .. Story:ExistUpgrade(6, 1) .. Story:ExistUpgrade(8, 0)"), "100");
}

TEST_F(StoryApiTest, CarModels)
{
    // Two sprites of type 3 for directions 1 and 9, then class and parameters for type 3.
    ASSERT_EQ(Lua("Story:AddAuto(3, 1, 'sedan_0001') Story:AddAuto(3, 9, 'sedan_0009') "
                  "Story:SetAutoParameters(3, 0, 2, 6, 0) Story:SetAutoClass(3, 1) "
                  "Story:SetAutoParameters(77, 1, 1, 1, 1) Story:SetAutoClass(77, 4)"),  // no car type 77
        "");
    // Both sprites share one entry of type 3, looked up by direction as GetAutoSprite shows; type
    // 77 added nothing.
    ASSERT_EQ(m_data.AutoTypes.size(), 1u);
    EXPECT_EQ(m_data.GetAutoSprite(3, 9), "sedan_0009");
    // The concatenation is class 1, tank 6 and persons 2.
    EXPECT_EQ(Eval("Story:GetAutoClass(3) .. Story:GetBakAuto(3) .. Story:GetPersonAuto(3)"), "162");
    // For an unknown type, class and tank read -1 and persons read 0.
    EXPECT_EQ(Eval("Story:GetAutoClass(77) .. Story:GetBakAuto(77) .. Story:GetPersonAuto(77)"), "-1-10");
    // With only type 3 in the list, a random pick with -1 and a pick by class 1 both give 3.
    EXPECT_EQ(Eval("Story:GetRandomAuto(-1) .. Story:GetRandomAutoByTyp(1)"), "33");
    // A class or filter no entry matches gives -1.
    EXPECT_EQ(Eval("Story:GetRandomAuto(5) .. Story:GetRandomAutoByTyp(4)"), "-1-1");
}

TEST_F(StoryApiTest, QueueSlotsAndTasks)
{
    // SetCoordinateAngar stores hangar positions by place type: 6 into HangarA, 11 into B and 5
    // into C. Type 7 and slot 2, which has no record, do not change the three hangars checked.
    ASSERT_EQ(Lua("Story:SetStackCoordinateAndDirection(1, 880, 340, 1) "
                  "Story:SetPathCoordinate(1, 1000, 200, 700, 500) "
                  "Story:SetCoordinateAngar(1, 6, 1, 2) Story:SetCoordinateAngar(1, 11, 3, 4) "
                  "Story:SetCoordinateAngar(1, 5, 5, 6) Story:SetCoordinateAngar(1, 7, 9, 9) "
                  "Story:SetCoordinateAngar(2, 6, 9, 9)"),
        "");
    ASSERT_EQ(m_data.Stacks.size(), 1u);
    StackRecord& slot = m_data.Stacks[0];
    EXPECT_EQ(slot.PathDirection, 1);
    EXPECT_EQ(slot.HangarA, std::make_pair(1, 2));
    EXPECT_EQ(slot.HangarB, std::make_pair(3, 4));
    EXPECT_EQ(slot.HangarC, std::make_pair(5, 6));

    // Missing slot ids.
    EXPECT_EQ(Eval("Story:StackFree(2) .. ' ' .. Story:GetAutoFromStack(2)"), "0 -1");
    // Slot 1 with no car is free (1) and holds no car type (-1).
    EXPECT_EQ(Eval("Story:StackFree(1) .. ' ' .. Story:GetAutoFromStack(1)"), "1 -1");

    // AddToInput: the car is on its way; arrival flag, race flag and staff stay.
    slot.Arrived = false;
    slot.RaceAction = true;
    slot.Staff = 3;
    slot.Label = "old";
    slot.SpeechName = "old";
    slot.Patience = 1;
    // AddToTaskList fills the five task entries from the front after ClearTaskList, leaving zeros
    // behind the two added. AddToInput sets the car type and value, sets patience to 5 and clears
    // label and speech name; PathInStack adds one road vehicle with mode 5.
    ASSERT_EQ(Lua("Story:ClearTaskList(1) Story:AddToTaskList(1, 6) Story:AddToTaskList(1, 2) "
                  "Story:AddToInput(1, 7, 3) Story:PathInStack(1, 1, 3)"),
        "");
    EXPECT_EQ(slot.AutoType, 3);
    EXPECT_EQ(slot.Value, 7);
    EXPECT_EQ(slot.Patience, 5);
    EXPECT_EQ(slot.Tasks, (std::vector<int> {6, 2, 0, 0, 0}));
    EXPECT_TRUE(slot.Label.empty());
    EXPECT_TRUE(slot.SpeechName.empty());
    EXPECT_FALSE(slot.Arrived);
    EXPECT_TRUE(slot.RaceAction);
    EXPECT_EQ(slot.Staff, 3);
    ASSERT_EQ(m_data.Transport.size(), 1u);
    EXPECT_EQ(m_data.Transport[0].Mode, 5);
    // The slot is now taken by car type 3.
    EXPECT_EQ(Eval("Story:StackFree(1) .. ' ' .. Story:GetAutoFromStack(1)"), "0 3");

    // AddToStack: the car stands in the slot.
    ASSERT_EQ(Lua("Story:AddToStack(1, 0, 4)"), "");
    // AddToStack also marks the car arrived, clears the race flag and sets staff to 1.
    EXPECT_EQ(slot.AutoType, 4);
    EXPECT_TRUE(slot.Arrived);
    EXPECT_FALSE(slot.RaceAction);
    EXPECT_EQ(slot.Staff, 1);
    // ClearStack empties slot 1 back to -1; the calls on slot 2, which has no record, are accepted
    // without error.
    ASSERT_EQ(Lua("Story:ClearStack(1) Story:AddToStack(2, 0, 4) Story:ClearStack(2)"), "");
    EXPECT_EQ(slot.AutoType, -1);

    // Two entries are added directly so the clear has something to remove.
    m_data.AutosInStation.resize(2);
    ASSERT_EQ(Lua("Story:ClearAutoInStation()"), "");
    EXPECT_TRUE(m_data.AutosInStation.empty());
}

TEST_F(StoryApiTest, RoadAndExits)
{
    // The delay truncates toward zero: 7.9 gives 7, -7.9 gives -7 and 0.5 gives 0.
    const std::vector<std::pair<const char*, int>> delays = {{"7.9", 7}, {"-7.9", -7}, {"5", 5}, {"0.5", 0}};
    for (const auto& [delay, stored] : delays) {
        ASSERT_EQ(Lua(std::string("Story:SetAutobahnDelay(") + delay + ")"), "");
        EXPECT_EQ(m_data.AutobahnDelay, stored) << delay;
    }
    // A delay above the int range is clamped to the int maximum rather than refused, and NaN
    // stores 0.
    ASSERT_EQ(Lua("Story:SetAutobahnDelay(1e300)"), "");
    EXPECT_EQ(m_data.AutobahnDelay, std::numeric_limits<int>::max());
    ASSERT_EQ(Lua("Story:SetAutobahnDelay(0/0)"), "");
    EXPECT_EQ(m_data.AutobahnDelay, 0);

    // A car model of type 3 exists before AddTransportToAutobahn(1, 2) puts two vehicles on lane
    // 1.
    ASSERT_EQ(Lua("Story:AddAuto(3, 3, 'sedan_0003') "
                  "Story:SetAutoBahn(1, 0.02, 3) Story:SetAutoBahnPoints(1, -100, 150, 1100, 700) "
                  "Story:SetAutoBahnSpeed(1, 0.04) Story:SetAutoBahnMoveStep(1, 4) "
                  "Story:SetAutobahnDelay(5) Story:AddTransportToAutobahn(1, 2)"),
        "");
    ASSERT_EQ(m_data.AutoBahn.size(), 1u);
    EXPECT_DOUBLE_EQ(m_data.AutoBahn[0].Speed, 0.04);
    EXPECT_EQ(m_data.AutoBahn[0].MoveStep, 4);
    EXPECT_EQ(m_data.AutoBahn[0].X2, 1100);
    // The two new vehicles make up the whole transport list.
    EXPECT_EQ(m_data.Transport.size(), 2u);
    ASSERT_EQ(Lua("Story:ClearTransport()"), "");
    EXPECT_TRUE(m_data.Transport.empty());

    // SetOutPathX and SetOutPathY fill the four path points of exit 4 but leave OutPathSet at 0;
    // only SetOutPathDirection sets it to 1.
    ASSERT_EQ(Lua("Story:SetOutXY(4, 150, 600) Story:SetOutPathX(4, 100, 250, 250, 100) "
                  "Story:SetOutPathY(4, 560, 560, 700, 700)"),
        "");
    EXPECT_EQ(m_data.OutX[4], 150);
    EXPECT_EQ(m_data.OutY[4], 600);
    EXPECT_EQ(m_data.OutPathX[4], (std::array<int, 4> {100, 250, 250, 100}));
    EXPECT_EQ(m_data.OutPathY[4], (std::array<int, 4> {560, 560, 700, 700}));
    EXPECT_EQ(m_data.OutPathSet[4], 0);
    ASSERT_EQ(Lua("Story:SetOutPathDirection(4, 9)"), "");
    EXPECT_EQ(m_data.OutPathDirection[4], 9);
    EXPECT_EQ(m_data.OutPathSet[4], 1);
}

TEST_F(StoryApiTest, BonusesEffectsAndWeather)
{
    // Bonus kinds 1 and 2 with their textures.
    ASSERT_EQ(Lua("Story:AddBonus(1, 'star', 10, 0) Story:AddBonus(2, 'cup', 20, 0)"), "");
    // In the carrier tutorial the first bonus moves the hints on from "help6" to "help7".
    m_data.Modus = 1;
    m_story.SetFlag("help6");
    // With the "help6" flag set, this first bonus swaps it for "help7", starts the speech fade and
    // stores the bonus with ValueB 5.
    ASSERT_EQ(Lua("Story:AddMyBonus(1, 5)"), "");
    EXPECT_FALSE(m_story.FlagPresent("help6"));
    EXPECT_TRUE(m_story.FlagPresent("help7"));
    EXPECT_TRUE(m_data.SpeechFadeOut);
    ASSERT_EQ(m_data.MyBonuses.size(), 1u);
    EXPECT_EQ(m_data.MyBonuses[0].Texture, "star");
    EXPECT_EQ(m_data.MyBonuses[0].ValueB, 5);
    // Not in the mission campaign.
    m_data.Modus = 2;
    m_data.SpeechFadeOut = false;
    m_story.SetFlag("help6");
    // Three more bonuses, two of kind 1; the flag and the fade stay as they were.
    ASSERT_EQ(Lua("Story:AddMyBonus(2, 1) Story:AddMyBonus(1, 1) Story:AddMyBonus(1, 1)"), "");
    EXPECT_TRUE(m_story.FlagPresent("help6"));
    EXPECT_FALSE(m_data.SpeechFadeOut);

    // Three bonuses of kind 1, one of kind 2 and none of kind 3.
    EXPECT_EQ(Eval("Story:GetMyBonus(1) .. Story:GetMyBonus(2) .. Story:GetMyBonus(3)"), "310");
    // DeleteMyBonus removes up to the given count of a kind: two of kind 1, the only one of kind 2
    // though 5 were asked, and -1 removes nothing.
    ASSERT_EQ(Lua("Story:DeleteMyBonus(1, 2) Story:DeleteMyBonus(2, 5) Story:DeleteMyBonus(1, -1)"), "");
    EXPECT_EQ(Eval("Story:GetMyBonus(1) .. Story:GetMyBonus(2)"), "10");
    ASSERT_EQ(m_data.MyBonuses.size(), 1u);
    EXPECT_EQ(m_data.MyBonuses[0].ValueB, 1);  // the first two of kind 1 went

    // Effect kind 20 takes the extension "dds"; kind 1 keeps none set here.
    ASSERT_EQ(Lua("Story:CreateEffects(20, 'smoke_', 15, 30, 40) Story:EffectTextureExt(20, 'dds') "
                  "Story:CreateEffects(1, 'money_', 14, 0, 0)"),
        "");
    // CreateMyEffects returns 0 when it starts a new effect.
    EXPECT_EQ(Eval("Story:CreateMyEffects(1, 1, 0, 0.05, 320, 270)"), "0");
    EXPECT_EQ(Eval("Story:CreateMyEffects(1, 1, 0, 0.05, 320, 270)"), "1");  // already runs
    EXPECT_EQ(Eval("Story:CreateMyEffects(1, 9, 0, 0.05, 320, 270)"), "2");  // unknown kind
    // StartSmoke(0) starts kind 20 at place index 0, the petrol place at (300, 310).
    ASSERT_EQ(Lua("Story:AddPlace(6, 'benzin_01', 1, 500, 0) Story:CreatePlace(6, 300, 310, 1, 1) "
                  "Story:StartSmoke(0)"),
        "");
    ASSERT_EQ(m_data.MyEffects.size(), 2u);
    const MyEffectRecord& smoke = m_data.MyEffects[1];
    EXPECT_EQ(smoke.Kind, 20);
    // The stored id is 6, the place's type, and the position lies 30 right of and 30 above the
    // place's 300, 310.
    EXPECT_EQ(smoke.Id, 6);
    EXPECT_EQ(smoke.Count, 1);
    EXPECT_FLOAT_EQ(smoke.Scale, 0.05f);
    EXPECT_EQ(smoke.X, 330);
    EXPECT_EQ(smoke.Y, 280);
    EXPECT_EQ(smoke.Extension, "dds");
    // One smoke effect, one money effect and none of kind 9.
    EXPECT_EQ(Eval("Story:ActiveEffects(20) .. Story:ActiveEffects(1) .. Story:ActiveEffects(9)"), "110");
    // DeleteMyEffects matches the effect id: 6 ends the smoke, 42 matches none, and the money
    // effect stays.
    ASSERT_EQ(Lua("Story:DeleteMyEffects(6) Story:DeleteMyEffects(42)"), "");
    EXPECT_EQ(Eval("Story:ActiveEffects(20) .. Story:ActiveEffects(1)"), "01");

    // StartRain and StartSnow fill their lists to the count; after AddSnow 5 the flake list holds
    // 25, and MinusSnow leaves that size as it was.
    ASSERT_EQ(Lua("Story:StartRain(30) Story:StartSnow(20) Story:AddSnow(5) Story:MinusSnow(10)"), "");
    EXPECT_EQ(m_data.RainDrops.size(), 30u);
    EXPECT_TRUE(m_data.Raining);
    EXPECT_EQ(m_data.SnowFlakes.size(), 25u);
    EXPECT_TRUE(m_data.Snowing);
    ASSERT_EQ(Lua("Story:StopRain() Story:StopSnow()"), "");
    EXPECT_TRUE(m_data.RainDrops.empty());
    EXPECT_FALSE(m_data.Raining);
    EXPECT_TRUE(m_data.SnowFlakes.empty());
    EXPECT_FALSE(m_data.Snowing);
}

TEST_F(StoryApiTest, BadIndicesAreLuaErrorsThatChangeNothing)
{
    // One place, so place index 0 is valid and 1 is not.
    ASSERT_EQ(Lua("Story:AddPlace(6, 'benzin_01', 1, 500, 0) Story:CreatePlace(6, 300, 310, 1, 1)"), "");
    struct Case {
        const char* call;
        const char* message;
    };
    // Each message names the method, the kind of index, the value and the accepted range, which
    // depends on the table: 0..99 for types, resources, counters and message slots, 0..60 for
    // parameters, 0..20 for awards, 0..4 for exits, 1..12 for positions, and 0 to the last place
    // index for places.
    const Case cases[] = {
        {"Story:SetPrice(100, 1)", "SetPrice: place type 100 is outside 0..99"},
        {"Story:SetConcurentPrice(-1, 1)", "SetConcurentPrice: place type -1 is outside 0..99"},
        {"Story:GetResource(100)", "GetResource: resource id 100 is outside 0..99"},
        {"Story:SetResource(-1, 5)", "SetResource: resource id -1 is outside 0..99"},
        {"Story:GetReservoar(1000)", "GetReservoar: resource id 1000 is outside 0..99"},
        {"Story:SetReservoar(100, 5)", "SetReservoar: resource id 100 is outside 0..99"},
        {"Story:GetParameters(61)", "GetParameters: parameter 61 is outside 0..60"},
        {"Story:AddToParameters(-3, 1)", "AddToParameters: parameter -3 is outside 0..60"},
        {"Story:SaveCounter(100, 1)", "SaveCounter: counter 100 is outside 0..99"},
        {"Story:AddAward(21)", "AddAward: award 21 is outside 0..20"},
        {"Story:SetMessage(100, 1, 1)", "SetMessage: message slot 100 is outside 0..99"},
        {"Story:ActivateMessageStatus(-1)", "ActivateMessageStatus: message slot -1 is outside 0..99"},
        {"Story:GetMessageStatus(100)", "GetMessageStatus: message slot 100 is outside 0..99"},
        {"Story:GetMessageTarget(100)", "GetMessageTarget: message slot 100 is outside 0..99"},
        {"Story:GetMessageReal(100)", "GetMessageReal: message slot 100 is outside 0..99"},
        {"Story:SetPlaceProperty(1, 2)", "SetPlaceProperty: place index 1 is outside 0..0"},
        {"Story:SetStatePlace(-1, 2)", "SetStatePlace: place index -1 is outside 0..0"},
        {"Story:GetStatePlace(5)", "GetStatePlace: place index 5 is outside 0..0"},
        {"Story:StartSmoke(1)", "StartSmoke: place index 1 is outside 0..0"},
        {"Story:SetOutXY(5, 1, 1)", "SetOutXY: exit 5 is outside 0..4"},
        {"Story:SetOutPathX(-1, 1, 1, 1, 1)", "SetOutPathX: exit -1 is outside 0..4"},
        {"Story:SetOutPathY(5, 1, 1, 1, 1)", "SetOutPathY: exit 5 is outside 0..4"},
        {"Story:SetOutPathDirection(5, 1)", "SetOutPathDirection: exit 5 is outside 0..4"},
        {"Story:SetMesto(0)", "SetMesto: position 0 is outside 1..12"},
        {"Story:SetMesto(13)", "SetMesto: position 13 is outside 1..12"},
        {"Story:SetMesto(-2147483648)", "SetMesto: position -2147483648 is outside 1..12"},
    };
    // Mesto is set first so the refused SetMesto calls can be seen leaving it at 5.
    m_data.Mesto = 5;
    for (const Case& c : cases)
        EXPECT_EQ(Lua(c.call), c.message) << c.call;
    EXPECT_EQ(m_data.Mesto, 5);
    // None of the refused calls changed the place, started smoke or granted an award.
    EXPECT_EQ(m_data.Places[0].Property, 1);
    EXPECT_EQ(m_data.Places[0].State, 0);
    EXPECT_TRUE(m_data.MyEffects.empty());
    EXPECT_FALSE(m_data.AwardPending);

    ASSERT_EQ(Lua("Story:ClearPlaces()"), "");
    // With no places the message says none exists instead of giving an empty range.
    EXPECT_EQ(Lua("Story:GetStatePlace(0)"), "GetStatePlace: place index 0 given, but there is none");

    // The list of buildable types holds ten.
    ASSERT_EQ(Lua("for type = 2, 11 do Story:SetNumberForBuild(type) end"), "");
    // The eleventh call would fill entry 10, so the message reports the entry index, not the type
    // 12.
    EXPECT_EQ(Lua("Story:SetNumberForBuild(12)"), "SetNumberForBuild: entry 10 is outside 0..9");
    EXPECT_EQ(m_data.NumberForBuildCount, 10);
    EXPECT_EQ(m_data.NumbersForBuild[9], 11);
}

TEST_F(StoryApiTest, NumbersOutsideTheIntRangeAreLuaErrorsForEveryIntParameter)
{
    // Each call passes a number that does not fit an int, NaN and infinity included, in one int
    // parameter, and must be refused before any field changes.
    const char* const calls[] = {
        "Story:SetResource(4294967301, 7)",  // once wrote resource 5
        "Story:SetResource(0/0, 7)",         // once wrote resource 0
        "Story:SetResource(1, math.huge)",
        "Story:AddAward(4294967300)",  // once granted award 4
        "Story:SetMoney(3e9)",         // once stored a negative amount
        "Story:SetMoney(-math.huge)",
        "Story:SetMoney(-2147483649)",
        "Story:SetMessage(1, 5, 1e10)",  // the third parameter
        "Story:GetParameters(2^53)",
    };
    for (const char* call : calls) {
        const std::string error = Lua(call);
        EXPECT_NE(error.find("is outside the int range"), std::string::npos) << call << ": " << error;
    }
    // Comparing with a value-initialised IdArray checks that no resource slot was written.
    EXPECT_EQ(m_data.Resource, GameData::IdArray<int> {});
    EXPECT_FALSE(m_data.AwardPending);
    EXPECT_EQ(m_data.Money, 0);
    EXPECT_EQ(m_data.MessageReal[1], 0);

    // Numbers inside the range are truncated toward zero as before; other number types are untouched.
    const std::pair<const char*, int> kept[]
        = {{"2147483647.9", 2147483647}, {"-2147483648.9", -2147483647 - 1}, {"-7.9", -7}, {"7.9", 7}};
    for (const auto& [number, money] : kept) {
        EXPECT_EQ(Lua(std::string("Story:SetMoney(") + number + ")"), "") << number;
        EXPECT_EQ(m_data.Money, money) << number;
    }
    EXPECT_EQ(Lua("Story:SetSpeedRain(1e300)"), "");
    EXPECT_EQ(m_data.SpeedRain, 1e300);
}

TEST_F(StoryApiTest, ParametersStopAtTheEndsOfTheIntRange)
{
    // Adding the int maximum twice stops at the maximum rather than wrapping, and the int minimum
    // minus 1 stops at the minimum.
    ASSERT_EQ(Lua("Story:AddToParameters(3, 2147483647) Story:AddToParameters(3, 2147483647) "
                  "Story:AddToParameters(4, -2147483648) Story:AddToParameters(4, -1)"),
        "");
    EXPECT_EQ(m_data.Parameters[3], 2147483647);
    EXPECT_EQ(m_data.Parameters[4], -2147483647 - 1);
    // From the maximum, adding the minimum gives exactly -1, so the stop applies only when the
    // true sum leaves the range.
    ASSERT_EQ(Lua("Story:AddToParameters(3, -2147483648)"), "");
    EXPECT_EQ(m_data.Parameters[3], -1);
}

// A position or offset a script gives is kept in the range a station save reads back (2^24 either way), so
// that the screens' sums on it stay inside an int.
TEST_F(StoryApiTest, CoordinatesAScriptGivesStayInTheRangeOfAStationSave)
{
    constexpr int kEdge = 1 << 24;
    // Catalogue entries the cases below use: place type 21, plot 1, floor 1, overlay 1 and lane 0.
    ASSERT_EQ(Lua("Story:AddPlace(21, 'benzin_1', 1, 100, 0) Story:AddFundament(1, 'plot', 1) "
                  "Story:AddBody(1, 'snow') Story:AddOver(1, 'fir') Story:SetAutoBahn(0, 0.04, 1)"),
        "");
    struct Case {
        const char* call;
        std::function<std::vector<int>()> kept;
        std::vector<int> expected;
    };
    const GameData& d = m_data;
    // Returns the first place of the type as x and y, or an empty vector when none exists, so a
    // missing place fails the comparison.
    const auto place = [&d](int type) {
        const auto it
            = std::find_if(d.Places.begin(), d.Places.end(), [type](const PlaceRecord& p) { return p.Type == type; });
        return it == d.Places.end() ? std::vector<int> {} : std::vector<int> {it->X, it->Y};
    };
    // Values beyond 2^24 either way are clamped to the edge while values inside stay: 16777316
    // becomes 2^24 but 16777216 is kept, -16777217 becomes -2^24, and small values such as 300,
    // -5, 1 and 2 pass through.
    const Case cases[] = {
        {"Story:CreatePlace(21, 2147483597, -2147483648, 1, 1)", [&] { return place(21); }, {kEdge, -kEdge}},
        {"Story:AddMyOver(150, 16777316, 16777216)", [&] { return place(150); }, {kEdge, kEdge}},
        {"Story:SetOffsetForAuto(21, 2147483647, -2147483648, 1) Story:SetObjectOffsets(21, 1, -16777217, 300)",
            [&] {
                const PlaceType& t = d.PlaceTypes.back();
                return std::vector<int> {t.ServiceDX, t.ServiceDY, t.ObjectOffsetX, t.ObjectOffsetY};
            },
            {kEdge, -kEdge, -kEdge, 300}},
        {"Story:CreateFundament(1, 2147483647, -2147483648, 1, 21)",
            [&] {
                return std::vector<int> {d.Fundaments.back().X, d.Fundaments.back().Y};
            },
            {kEdge, -kEdge}},
        {"Story:AddMyBody(1, 2147483647, -5)",
            [&] {
                return std::vector<int> {d.Boden.back().X, d.Boden.back().Y};
            },
            {kEdge, -5}},
        {"Story:AddSuperOver(1, 7, -2147483648)",
            [&] {
                return std::vector<int> {d.SuperOvers.front().X, d.SuperOvers.front().Y};
            },
            {7, -kEdge}},
        {"Story:SetStackCoordinateAndDirection(4, 2147483647, -2147483648, 1) "
         "Story:SetPathCoordinate(4, 2147483647, -2147483648, 1, 2)",
            [&] {
                const StackRecord& slot = d.Stacks.back();
                return std::vector<int> {slot.X, slot.Y, slot.PathX1, slot.PathY1, slot.PathX2, slot.PathY2};
            },
            {kEdge, -kEdge, kEdge, -kEdge, 1, 2}},
        {"Story:SetAutoBahnPoints(0, 2147483647, -2147483648, 0, 2147483647)",
            [&] {
                const auto& lane = d.AutoBahn[0];
                return std::vector<int> {lane.X1, lane.Y1, lane.X2, lane.Y2};
            },
            {kEdge, -kEdge, 0, kEdge}},
        {"Story:SetOutXY(1, 2147483647, -2147483648) Story:SetOutPathX(1, 2147483647, 1, 2, 3) "
         "Story:SetOutPathY(1, 4, 5, 6, -2147483648)",
            [&] {
                return std::vector<int> {
                    d.OutX[1], d.OutY[1], d.OutPathX[1][0], d.OutPathX[1][3], d.OutPathY[1][0], d.OutPathY[1][3]};
            },
            {kEdge, -kEdge, kEdge, 3, 4, -kEdge}},
        {"Story:CreateEffects(7, 'smoke', 3, 2147483647, -2147483648) "
         "Story:CreateMyEffects(1, 7, 1, 0.1, -2147483648, 2147483647)",
            [&] {
                return std::vector<int> {d.EffectTypes.back().ValueA, d.EffectTypes.back().ValueB, d.MyEffects.back().X,
                    d.MyEffects.back().Y};
            },
            {kEdge, -kEdge, -kEdge, kEdge}},
    };
    for (const Case& c : cases) {
        // Each case is traced with its call, so a failing comparison names the method.
        SCOPED_TRACE(c.call);
        ASSERT_EQ(Lua(c.call), "");
        EXPECT_EQ(c.kept(), c.expected);
    }
    // A plot and its place given at the same far position still meet, as a click on the plot looks for it.
    const FundamentRecord& plot = d.Fundaments.back();
    // The plot and the type-21 place were both given far outside and clamped to the same (2^24,
    // -2^24), so a lookup at the plot's position still finds the place.
    EXPECT_GE(m_story.FindPlace(21, plot.X, plot.Y, plot.Direction), 0);
}

TEST_F(StoryApiTest, CountsBeyondWhatTheScreenShowsAreLuaErrorsThatKeepTheOldLists)
{
    // Lists are filled close to their limits first: 10 drops, 4990 flakes and 250 road vehicles.
    ASSERT_EQ(Lua("Story:StartRain(10) Story:StartSnow(4990) Story:SetAutoBahn(1, 0.5, 3) Story:SetAutobahnDelay(5) "
                  "Story:AddTransportToAutobahn(1, 250)"),
        "");
    // Rain and snow allow 5000; AddSnow's limit is the room left below 5000, 10 after 4990, and
    // AddTransportToAutobahn's is the room left below 256, 6 after 250.
    EXPECT_EQ(Lua("Story:StartRain(2147483647)"), "StartRain: count 2147483647 is above the limit of 5000");
    EXPECT_EQ(Lua("Story:StartSnow(5001)"), "StartSnow: count 5001 is above the limit of 5000");
    EXPECT_EQ(Lua("Story:AddSnow(11)"), "AddSnow: count 11 is above the limit of 10");
    EXPECT_EQ(Lua("Story:AddTransportToAutobahn(1, 2147483647)"),
        "AddTransportToAutobahn: count 2147483647 is above the limit of 6");
    // The refused calls left each list at its former size.
    EXPECT_EQ(m_data.RainDrops.size(), 10u);
    EXPECT_EQ(m_data.SnowFlakes.size(), 4990u);
    EXPECT_EQ(m_data.Transport.size(), 250u);

    // Up to the limit is fine.
    ASSERT_EQ(Lua("Story:StartRain(5000) Story:AddSnow(10) Story:AddTransportToAutobahn(1, 6)"), "");
    EXPECT_EQ(m_data.RainDrops.size(), GameData::kMaxRainDrops);
    EXPECT_EQ(m_data.SnowFlakes.size(), GameData::kMaxSnowFlakes);
    EXPECT_EQ(m_data.Transport.size(), GameData::kMaxRoadVehicles);
    // With 5000 flakes AddSnow has no room left, so even 1 is refused.
    EXPECT_EQ(Lua("Story:AddSnow(1)"), "AddSnow: count 1 is above the limit of 0");

    // The game's own calls stop at the limits; a negative count adds nothing.
    m_data.StartRain(2147483647);
    m_data.AddSnow(2147483647);
    m_data.AddTransportToAutobahn(1, 2147483647);
    EXPECT_EQ(m_data.RainDrops.size(), GameData::kMaxRainDrops);
    EXPECT_EQ(m_data.SnowFlakes.size(), GameData::kMaxSnowFlakes);
    EXPECT_EQ(m_data.Transport.size(), GameData::kMaxRoadVehicles);
    // StartSnow starts the flake list over, so a negative count leaves it empty.
    m_data.StartSnow(-5);
    EXPECT_TRUE(m_data.SnowFlakes.empty());
    // With 256 road vehicles PathInStack cannot add its own and reports the limit.
    EXPECT_EQ(Lua("Story:PathInStack(1, 1, 3)"), "PathInStack: no room for more than 256 road vehicles");

    // Lists a script adds to one entry at a time: full, the next one is an error and the list stays; the
    // game's own additions stop there quietly.
    struct Full {
        const char* fill;
        const char* oneMore;
        const char* error;
        std::function<std::size_t()> size;
        std::size_t limit;
        std::function<void()> gameAdds;
    };
    // Each entry holds the Lua that fills a list to its limit, one more addition, its error, the
    // list's size and limit, and the game's own addition. The flag-event entry fills nothing: the
    // first entry's 1024 flags already queued 1024 events, and "f1" is already a flag, so only the
    // event queue can refuse it.
    const Full lists[] = {
        {"for i = 1, 1024 do Story:SetFlag('f' .. i) end", "Story:SetFlag('one more')",
            "SetFlag: no room for more than 1024 flags", [this] { return m_story.Flags.size(); }, Story::kMaxFlags,
            [this] { m_story.SetFlag("the game's"); }},
        {"", "Story:SetFlag('f1')", "SetFlag: no room for more than 1024 queued flag events",
            [this] { return m_story.FlagEvents.size(); }, Story::kMaxFlagEvents,
            [this] { m_story.SetFlag("new_minute"); }},
        {"Story:AddBody(1, 'sand') for i = 1, 2048 do Story:AddMyBody(1, i, i) end", "Story:AddMyBody(1, 0, 0)",
            "AddMyBody: no room for more than 2048 floor tiles", [this] { return m_data.Boden.size(); },
            GameData::kMaxStationItems, [this] { m_data.AddBodyTile(1, 0, 0); }},
        {"Story:AddOver(2, 'bush') for i = 1, 2048 do Story:AddSuperOver(2, i, -i) end", "Story:AddSuperOver(2, 0, 0)",
            "AddSuperOver: no room for more than 2048 overlays", [this] { return m_data.SuperOvers.size(); },
            GameData::kMaxStationItems, [this] { m_data.AddSuperOverTile(2, 0, 0); }},
        {"for i = 1, 1024 do Story:AddPlace(i, 'benzin', 1, 100, 0) end", "Story:AddPlace(0, 'benzin', 1, 100, 0)",
            "AddPlace: no room for more than 1024 place types", [this] { return m_data.PlaceTypes.size(); },
            GameData::kMaxCatalogueEntries, [this] { m_data.AddPlaceType(0, "benzin", 1, 100, 0); }},
    };
    // Entries run in order on one fixture, which the flag-event entry relies on.
    for (const Full& list : lists) {
        SCOPED_TRACE(list.oneMore);
        ASSERT_EQ(Lua(list.fill), "");
        ASSERT_EQ(list.size(), list.limit);
        EXPECT_EQ(Lua(list.oneMore), list.error);
        // The game's addition must be dropped with no error to report, leaving the size at the
        // limit.
        list.gameAdds();
        EXPECT_EQ(list.size(), list.limit);
    }
    // The overlays were added at y -1 down to -2048, so the sorted list starts at -2048 even after
    // the refused and dropped additions at 0.
    EXPECT_EQ(m_data.SuperOvers.front().Y, -2048);  // still sorted by y
}

TEST_F(StoryApiTest, WrongTypesAndMissingArgumentsAreLuaErrors)
{
    // A string for an int, missing arguments, a number for a string, a call with a dot and so
    // without self, and an unknown method.
    const char* const calls[] = {
        "Story:SetMoney('plenty')",
        "Story:SetMoney()",
        "Story:SetResource(1)",
        "Story:AddPlace(6, 1, 1, 1, 1)",
        "Story:SetFlag()",
        "Story:CreateMyEffects(1, 1, 0)",
        "Story.GetMoney()",
        "Story:NoSuchMethod()",
    };
    for (const char* call : calls)
        EXPECT_NE(Lua(call), "") << call;
    // No refused call changed money or the catalogue, and a proper call afterwards still works.
    EXPECT_EQ(m_data.Money, 0);
    EXPECT_TRUE(m_data.PlaceTypes.empty());
    EXPECT_EQ(Lua("Story:SetMoney(5)"), "");
    EXPECT_EQ(m_data.Money, 5);
}

TEST_F(StoryApiTest, ALevelScriptErrorIsLoggedWithItsLabelAndTheLevelGoesOn)
{
    // ok_work makes a call with a bad resource index and bad_work a valid one; the names do not
    // match what they do.
    m_dir.Write(plat::WideToUtf8(Story::LevelScriptPath(1, 3)),
        "function ok_work() Story:SetResource(120, 1) end\n"
        "function bad_work() Story:SetMoney(Story:GetMoney() + 1) end\n");
    m_data.Modus = 1;
    m_data.Level = 3;
    m_story.StartLevelScript();
    // CallScriptFunction returns false when the function raised an error and true when it ran to
    // its end.
    EXPECT_FALSE(m_story.CallScriptFunction("ok_work"));
    EXPECT_TRUE(m_story.CallScriptFunction("bad_work"));
    EXPECT_EQ(m_data.Money, 1);
    const std::vector<std::wstring> messages = Messages();
    const auto logged = std::find_if(messages.begin(), messages.end(), [](const std::wstring& line) {
        // The logged line starts with "Map: " and the function name and carries the range error's
        // text.
        return line.rfind(L"Map: ok_work", 0) == 0
            && line.find(L"SetResource: resource id 120 is outside 0..99") != std::wstring::npos;
    });
    EXPECT_NE(logged, messages.end());
    // After the failed call the current state is the main state again.
    EXPECT_EQ(Script::CurrentState(), Script::MainState());
}
